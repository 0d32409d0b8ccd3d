// The menu loop of a window's menu bar (menubar.cpp): the messages a window receives while its
// menu is used. Shared with the test hooks, which make menu picks as the user makes them.
#pragma once

#include "windows.h"

namespace win32 {

// The menu mode of `hwnd` begins (WM_ENTERMENULOOP, WM_INITMENU with its menu), unless it is
// already running for that window.
void BeginMenuMode(HWND hwnd);
// The menu mode of `hwnd` ends (WM_MENUSELECT 0xFFFF with no menu, WM_EXITMENULOOP); nothing
// when it is not running for that window or the window is gone.
void EndMenuMode(HWND hwnd);
// Sends WM_MENUSELECT for a command (id) or a drop-down (its position) of `menu`.
void SendMenuSelect(HWND hwnd, UINT idOrIndex, UINT flags, HMENU menu);
// Sends WM_INITMENUPOPUP for drop-down `popup` at position `index` of its menu, then shows the
// states the program set in answer. The window may be gone afterwards.
void InitMenuPopup(HWND hwnd, HMENU popup, int index);

} // namespace win32
