// Test hooks of the window-system stand-in: drive a program as a user would, without Qt.
//
// Input injected here takes the same path as real input: a key press becomes the toolkit's
// key event on the focused window and is turned into WM_KEYDOWN/WM_KEYUP by the stand-in's
// key translation; a click is a mouse press and release on the control. Nothing is dispatched
// until messages are pumped (PumpMessages, or the program's own GetMessageA loop).
//
// Tests run on Qt's offscreen platform (QT_QPA_PLATFORM=offscreen in the test's environment).
// Every function must be called on the thread that runs the program.
#pragma once

#include "windows.h"
#include "commctrl.h"

#include <functional>
#include <string>
#include <vector>

namespace win32test {

// ---- Set-up ----------------------------------------------------------------------------------

// Destroys every window, empties the queue, forgets the quit flag, registered classes,
// hooks, timers and paint counts; the desktop goes back to 1024 x 768. Call between tests
// that run a program in the same process.
void Reset();

// The size of the desktop that GetDesktopWindow/GetWindowRect/GetSystemMetrics report and
// that top-level windows are placed on.
void SetDesktopSize(int width, int height);

// ---- Keyboard --------------------------------------------------------------------------------

// Modifier bits for the key functions.
enum KeyModifier : unsigned {
    KEYMOD_NONE = 0,
    KEYMOD_SHIFT = 1,
    KEYMOD_CONTROL = 2,
    KEYMOD_ALT = 4,
    KEYMOD_KEYPAD = 8, // the key is on the numeric keypad
};

// A key as the X server reports it: key code (evdev numbering, e.g. 17 for the 8 key, 87 for
// keypad 1) and modifiers. The virtual key comes from the key code's unshifted symbol, as
// for real input: on an X display from its keymap, elsewhere from a US (pc105) layout table.
// autoRepeat marks a press that the server generated because the key is held.
void X11KeyDown(unsigned keycode, unsigned modifiers, bool autoRepeat = false);
void X11KeyUp(unsigned keycode, unsigned modifiers, bool autoRepeat = false);

// A key by virtual-key code and the character it types (0 for none), e.g. ('8', '*',
// KEYMOD_SHIFT) for Shift+8 or (VK_ADD, '+', KEYMOD_KEYPAD) for the keypad's plus.
void KeyDown(UINT vk, char ch, unsigned modifiers = KEYMOD_NONE, bool autoRepeat = false);
void KeyUp(UINT vk, char ch, unsigned modifiers = KEYMOD_NONE);
// Down then up.
void PressKey(UINT vk, char ch = 0, unsigned modifiers = KEYMOD_NONE);

// Types text on a US keyboard: each character is pressed and released on the key that types
// it (with Shift where needed); '\n' and '\r' press Enter, '\b' Backspace, '\t' Tab.
void TypeText(const char* text);

// ---- Mouse -----------------------------------------------------------------------------------

// Left-button press and release in the middle of a window (a control or any window).
// FALSE when the window does not exist, is hidden or disabled.
bool Click(HWND hwnd);
// The first descendant of `parent` with this control id, or with this window text (exact
// match, '&' included), is clicked.
bool ClickChild(HWND parent, int id);
bool ClickChildByText(HWND parent, const char* text);
// Clicks (or double-clicks) the item at `index` of a list box, as a user selects it.
bool ClickListItem(HWND listBox, int index);
bool DoubleClickListItem(HWND listBox, int index);

// ---- Menus -----------------------------------------------------------------------------------

// Picks a command from the menu bar of a top-level window as a user does: the drop-down that
// holds it opens (WM_INITMENUPOPUP), the item is highlighted (WM_MENUSELECT), the menu closes
// (WM_MENUSELECT 0xFFFF, WM_EXITMENULOOP) and WM_COMMAND is posted. Items that are commands
// on the menu bar itself work too. FALSE if the id is not in the menu or is greyed.
bool ChooseMenuCommand(HWND window, UINT id);
// Opens the drop-down holding `id` and highlights the item, leaving the menu open; with
// id 0 highlights nothing. CloseMenu closes an open menu without choosing.
bool HighlightMenuItem(HWND window, UINT id);
void CloseMenu(HWND window);
// The menu bar handled as a user does without choosing anything, through the toolkit's own
// menu bar. HoverMenuBar moves the mouse onto the bar item at `position`, or off the bar with
// -1. MenuBarKey presses and releases one key while the menu has the keyboard: VK_MENU is
// Alt pressed and released alone (from the focus window, entering or leaving the bar); other
// keys (arrows, Escape, Enter, mnemonic letters) go to the open drop-down, else to the bar.
// HighlightedMenuBarItem: the position of the bar item drawn highlighted, -1 for none.
bool HoverMenuBar(HWND window, int position);
bool MenuBarKey(HWND window, UINT vk);
int HighlightedMenuBarItem(HWND window);
// State of a menu item by command, searching drop-downs: MF_CHECKED / MF_GRAYED bits.
bool IsMenuItemChecked(HWND window, UINT id);
bool IsMenuItemEnabled(HWND window, UINT id);

// ---- Toolbar ---------------------------------------------------------------------------------

// Rests the mouse on the toolbar button with this command; returns the tool tip shown
// (asked from the owner with TTN_NEEDTEXTA), empty if none.
std::string HoverToolbarButton(HWND toolbar, UINT id);
// Left button down on the button / released over it (runs the command) or away from it.
bool PressToolbarButton(HWND toolbar, UINT id);
bool ReleaseToolbarButton(HWND toolbar, bool overButton = true);

// ---- Running ---------------------------------------------------------------------------------

// Processes the toolkit's pending events and dispatches every queued message (with
// TranslateMessage, like a program's loop, and WM_PAINT for invalid windows) until nothing is
// left; never blocks. Returns TRUE if WM_QUIT was taken, its wParam in *exitCode.
bool PumpMessages(int* exitCode = nullptr);

// A filter that sees each message PumpMessages takes before TranslateMessage; returning
// true consumes it (e.g. a framework's key-table and dialog-message handling). Empty clears.
void SetMessageFilter(std::function<bool(MSG&)> filter);

// Runs `action` from inside the program's own message loop: the next time GetMessageA finds
// the queue empty (no paint due either), before it would block. Actions run in order, one
// per idle point. Lets a test call a program's WinMain and act from within its loop.
void RunWhenIdle(std::function<void()> action);

// ---- Reading the screen ----------------------------------------------------------------------

std::string WindowText(HWND hwnd);
// The client area of a window as the stand-in paints it and its children now (drawn afresh
// for the reading): width x height colours, row by row from the top. Empty for no window.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    // Whether a pixel has this colour, or comes within `tolerance` of it in each channel.
    bool contains(COLORREF color, int tolerance = 0) const {
        const auto near = [tolerance](int a, int b) {
            return a - b <= tolerance && b - a <= tolerance;
        };
        for (COLORREF c : pixels)
            if (near(GetRValue(c), GetRValue(color)) && near(GetGValue(c), GetGValue(color)) &&
                near(GetBValue(c), GetBValue(color)))
                return true;
        return false;
    }
};
Picture ClientPicture(HWND hwnd);
// The first top-level window with this class and/or title (null: any).
HWND FindTopLevel(const char* className, const char* title);
// Every descendant of `parent` (null: of every top-level window), in creation order, with
// matching class, text and id (null or -1: any).
std::vector<HWND> FindWindows(HWND parent, const char* className, const char* text, int id = -1);
std::vector<HWND> TopLevelWindows();

// The accessible name and the accessible text (value) that assistive technology reads.
std::string AccessibleName(HWND hwnd);
std::string AccessibleText(HWND hwnd);
// The names of the accessible parts of a control, in order: a list's items, a toolbar's
// buttons (their tool-tip texts), a status bar's panes.
std::vector<std::string> AccessibleItems(HWND hwnd);

// How many WM_PAINT messages reached the window's procedure since its creation.
int PaintCount(HWND hwnd);

// Whether an edit field's caret is blinking (a timer runs). It stops after a few seconds
// without input.
bool IsCaretBlinking(HWND hwnd);

// ---- Modal boxes -----------------------------------------------------------------------------

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
// Answers MessageBoxA: the hook returns IDOK, IDYES, IDNO... and no box is shown. Every call
// the hook answers is also recorded in MessageBoxLog(), until ClearMessageBoxLog() or Reset().
// An empty hook lets boxes be shown, and they are not recorded: a program running without a
// test keeps no log.
void SetMessageBoxHook(std::function<int(const MessageBoxCall&)> hook);
const std::vector<MessageBoxCall>& MessageBoxLog();
void ClearMessageBoxLog();

// Answers GetOpenFileNameA/GetSaveFileNameA: the hook gets the request (save = Save As) and
// returns the chosen path, or an empty string for Cancel. The stand-in then applies the
// flags (overwrite question, file must exist ...) as with a real choice.
void SetFileDialogHook(std::function<std::string(bool save, const OPENFILENAMEA&)> hook);

// Called by the private-profile writer once the new text is in its temporary file (the path is
// given), before that file is flushed and renamed over the profile: once per replacement of a
// profile file. A nonzero result fails the write with that errno value (ENOSPC: the disk is
// full); the hook may also end the process, as a kill in the middle of a save would. Empty
// clears; Reset() clears it too.
void SetProfileWriteHook(std::function<int(const char* temporaryPath)> hook);

// A modal box or dialog still open after `milliseconds` (without a hook to answer it) is
// closed with Cancel/No/OK and `onExpire` is called with a description, so that a forgotten
// box fails the test instead of hanging it. 0 disables the watchdog.
void SetModalWatchdog(int milliseconds, std::function<void(const std::string&)> onExpire);

// ---- Help viewer -----------------------------------------------------------------------------

// The text the help window shows (empty when none is open).
std::string HelpViewerText();
bool IsHelpViewerOpen();

// Where WinHelpA would find the help file `name` if the program ran as `executable` (a full
// path) and had been configured with the data folder `dataDir`; empty when it would find
// none. Nothing is shown. `searched`, when given, receives the folders in the order tried.
std::string FindHelpFile(const char* name, const char* executable, const char* dataDir,
                         std::vector<std::string>* searched = nullptr);

// ---- Key state -------------------------------------------------------------------------------

// Overrides the lock indicators GetKeyState reports: 1 on, 0 off, -1 read from the system.
void SetLockIndicators(int capsLock, int numLock, int scrollLock);

} // namespace win32test
