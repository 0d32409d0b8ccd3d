// The compositor's keymap on Wayland. The toolkit keeps the keymap it is sent to itself, and its
// key events carry only the key code and the symbol typed; the virtual key needs the key's
// unshifted symbol, so the stand-in asks the compositor for the keymap on a connection of its
// own, as it does with the X server (x11.cpp), and reads it with libxkbcommon.
#include "win32_keys.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace win32 {
namespace {

struct Compositor {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    wl_keyboard* keyboard = nullptr;
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr; // the last one the compositor sent
};

Compositor g_compositor;

void OnKeymap(void*, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    Compositor& c = g_compositor;
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0 && c.context) {
        void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            const char* chars = static_cast<const char*>(text);
            // The text may end with its terminating zero, which the parser must not see.
            xkb_keymap* keymap =
                xkb_keymap_new_from_buffer(c.context, chars, strnlen(chars, size),
                                           XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
            munmap(text, size);
            if (keymap) {
                xkb_keymap_unref(c.keymap);
                c.keymap = keymap;
            }
        }
    }
    close(fd);
}

// The keys themselves go to the toolkit's connection: this one has no surface to focus.
void OnEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
void OnLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
void OnKey(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void OnModifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
void OnRepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}

const wl_keyboard_listener kKeyboardListener = {OnKeymap, OnEnter,     OnLeave,
                                                OnKey,    OnModifiers, OnRepeatInfo};

void OnCapabilities(void*, wl_seat* seat, uint32_t capabilities) {
    Compositor& c = g_compositor;
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !c.keyboard) {
        c.keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(c.keyboard, &kKeyboardListener, nullptr);
    }
}
void OnSeatName(void*, wl_seat*, const char*) {}

const wl_seat_listener kSeatListener = {OnCapabilities, OnSeatName};

void OnGlobal(void*, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    Compositor& c = g_compositor;
    if (!c.seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        c.seat = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 4u)));
        wl_seat_add_listener(c.seat, &kSeatListener, nullptr);
    }
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// Handles whatever the compositor has sent since the last call (a new keymap when the user
// switched layouts) without waiting for more.
void ReadPending(wl_display* display) {
    if (wl_display_get_error(display))
        return; // the compositor went away: the last keymap stays
    while (wl_display_prepare_read(display) != 0)
        if (wl_display_dispatch_pending(display) < 0)
            return;
    wl_display_flush(display);
    pollfd p{wl_display_get_fd(display), POLLIN, 0};
    if (poll(&p, 1, 0) > 0)
        wl_display_read_events(display);
    else
        wl_display_cancel_read(display);
    wl_display_dispatch_pending(display);
}

} // namespace

bool WaylandConnect() {
    Compositor& c = g_compositor;
    if (c.display)
        return c.keymap != nullptr;
    c.display = wl_display_connect(nullptr);
    if (!c.display)
        return false;
    c.context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    c.registry = wl_display_get_registry(c.display);
    wl_registry_add_listener(c.registry, &kRegistryListener, nullptr);
    // The globals (the seat), then its capabilities (the keyboard), then the keymap.
    for (int i = 0; i < 3 && !c.keymap; ++i)
        if (wl_display_roundtrip(c.display) < 0)
            break;
    return c.keymap != nullptr;
}

unsigned long WaylandUnshiftedKeysym(unsigned keycode) {
    Compositor& c = g_compositor;
    if (!c.display)
        return 0;
    ReadPending(c.display);
    if (!c.keymap)
        return 0;
    const xkb_keysym_t* symbols = nullptr;
    const int n = xkb_keymap_key_get_syms_by_level(c.keymap, keycode, 0, 0, &symbols);
    return n > 0 ? symbols[0] : 0;
}

int WaylandLockIndicator(int which, unsigned modifiers) {
    static const char* const names[] = {XKB_MOD_NAME_CAPS, XKB_MOD_NAME_NUM, "ScrollLock"};
    const Compositor& c = g_compositor;
    if (!c.keymap || which < 0 || which > 2)
        return 0;
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(c.keymap, names[which]);
    if (index == XKB_MOD_INVALID || index >= 32)
        return 0;
    return (modifiers >> index) & 1u;
}

} // namespace win32
