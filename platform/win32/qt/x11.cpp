// The X server's keymap and keyboard indicators, through libX11's keyboard extension. Kept
// apart from the toolkit's headers, whose names clash with Xlib's macros.
#include "win32_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace win32 {
namespace {
Display* g_display = nullptr;
}

bool X11Connect() {
    if (!g_display)
        g_display = XOpenDisplay(nullptr);
    return g_display != nullptr;
}

unsigned long X11UnshiftedKeysym(unsigned keycode) {
    if (!g_display || keycode > 255)
        return 0;
    // Nothing else reads this connection, so the server's notices of a changed keymap (the
    // user switching layouts) wait unread and libX11 would go on answering from the keymap it
    // fetched first. Reading them lets it fetch the new one before the lookup.
    while (XPending(g_display) > 0) {
        XEvent event;
        XNextEvent(g_display, &event);
    }
    return XkbKeycodeToKeysym(g_display, static_cast<KeyCode>(keycode), 0, 0);
}

void X11DetectableAutoRepeat(Display* toolkitDisplay) {
    Bool supported = False;
    if (toolkitDisplay)
        XkbSetDetectableAutoRepeat(toolkitDisplay, True, &supported);
}

int X11LockIndicator(int which) {
    static const char* const names[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
    if (!g_display || which < 0 || which > 2)
        return 0;
    Atom atom = XInternAtom(g_display, names[which], True);
    if (atom == None)
        return 0;
    Bool on = False;
    if (!XkbGetNamedIndicator(g_display, atom, nullptr, &on, nullptr, nullptr))
        return 0;
    return on ? 1 : 0;
}

} // namespace win32
