// Menu picks as the user makes them, for the test hooks (menu_pick.cpp).
#pragma once

#include "windows.h"

namespace win32 {

// Opens the drop-downs that lead to command `id` of `hwnd`'s menu bar, with the messages the
// window receives when the user does (WM_INITMENUPOPUP, WM_MENUSELECT), and highlights the
// command. With `choose`, the menu then closes and the command is posted unless the item is
// disabled. `id` 0 only begins the menu mode. False when the window has no menu, no item has
// the command, the window went away meanwhile or the chosen item is disabled.
bool PickMenuItem(HWND hwnd, UINT id, bool choose);

} // namespace win32
