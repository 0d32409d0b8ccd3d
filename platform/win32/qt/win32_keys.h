// The toolkit's and the desktop's side of the stand-in's key translation (keyboard.cpp, x11.cpp,
// wayland.cpp), shared with the test hooks. The tables themselves are the model's (keys.h).
#pragma once

#include "keys.h"
#include "windows.h"

struct _XDisplay;

namespace win32 {

// The toolkit's key code for a virtual key (for input replayed into a control's widget); 0 for
// keys that are not replayed (the locks, system keys and Clear).
int QtKeyFromVirtualKey(UINT vk);

// The X server's side (x11.cpp), kept apart from the toolkit's headers.
bool X11Connect();
// Asks the server to repeat a held key with presses alone on the toolkit's connection. By
// default it sends a release and a press for each repeat, which the toolkit recognises as a
// repeat only when both have arrived together; on a busy machine they may not, and the
// program would see the key go up and down again.
void X11DetectableAutoRepeat(_XDisplay* toolkitDisplay);
unsigned long X11UnshiftedKeysym(unsigned keycode); // level 0 of group 0
int X11LockIndicator(int which);                    // 0 Caps, 1 Num, 2 Scroll Lock

// The compositor's side on Wayland (wayland.cpp): its keymap, read through a connection of our
// own to the compositor the toolkit uses (WAYLAND_DISPLAY). WaylandConnect is called once, on
// the first key; false when there is no compositor or it gives no keymap.
bool WaylandConnect();
// Level 0 of the first layout of an evdev+8 key code on the compositor's current keymap (a
// keymap sent anew since the last call is taken first); 0 for a key without a symbol.
unsigned long WaylandUnshiftedKeysym(unsigned keycode);
// Whether Caps (0), Num (1) or Scroll Lock (2) is on in a modifier mask of the compositor's
// keymap; the compositor tells the mask with each key only, so this is the state as of the
// last key pressed or released in one of our windows.
int WaylandLockIndicator(int which, unsigned modifiers);

} // namespace win32
