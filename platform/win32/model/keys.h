// The keyboard as the window system reports it, without a toolkit: which physical key a key
// symbol names (virtual-key codes), what TranslateMessage types for a key, the US layout used
// where no keymap can be read, the key state behind GetKeyState and TranslateMessage, and
// matching key messages against a program's key tables. Internal to the stand-in and its
// tests. One thread only (the user-interface thread).
#pragma once

#include "windows.h"
#include "winres.h"

namespace win32 {

// ---- Tables ---------------------------------------------------------------------------------

// The virtual key of a key symbol (X11 and xkbcommon numbering, which are the same), or 0 for
// a symbol without one. Called with the key's unshifted symbol, so that the code names the
// physical key: 'a' and 'A' are both 'A', keypad symbols have codes of their own (KP_7 is
// VK_NUMPAD7, KP_Home VK_HOME), and the keypad's comma of decimal-comma layouts is VK_DECIMAL.
UINT VirtualKeyFromKeysym(unsigned long keysym);

// What a key types when nothing told the stand-in the character (keys a program posted
// itself), by the modifiers held: Ctrl first, then Shift. 0 when the key types nothing. E.g.
// 'A' types 'a', with Shift 'A', with Ctrl 1; VK_RETURN 13, with Ctrl 10; VK_NUMPAD7 (only
// produced while Num Lock is on) '7'; VK_DELETE and the cursor keys nothing.
char CharacterOfVirtualKey(UINT vk, bool shift, bool ctrl);

// One key of a US (pc105) keyboard, by its evdev+8 key code, with its symbols without Shift
// and with Shift (or, on the keypad, with Num Lock).
struct UsKey {
    unsigned keycode;
    unsigned long level0;
    unsigned long level1;
};

// The US key of a key code; null when the US keyboard has no such key. Used where no keymap
// can be read (the offscreen platform) and by the test hooks. The pointer stays valid for the
// life of the process.
const UsKey* UsKeyByCode(unsigned keycode);
// The US key that types `keysym`, preferring one that types it without Shift; *shifted tells
// whether Shift is needed. Null when no key types it.
const UsKey* UsKeyByKeysym(unsigned long keysym, bool* shifted);

// ---- Key state ------------------------------------------------------------------------------

// The keyboard as one key message saw it when the backend posted it. The state is applied when
// the program takes that message from the queue (NoteKeyMessageTaken), so that GetKeyState and
// TranslateMessage answer for the message being processed even when several were queued.
struct KeySnapshot {
    HWND hwnd = nullptr;
    UINT msg = 0; // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP
    UINT vk = 0;  // 1..255
    LPARAM lParam = 0;
    bool shift = false, ctrl = false, alt = false; // the modifiers held
    bool hasText = false; // the toolkit told what the key typed: `text` (0: nothing)
    char text = 0;
};

// Whether `vk` is down as of the last posted key message, and marks it down or up for the
// next: the backend sets the previous-state bit of a WM_KEYDOWN that repeats a held key.
bool NoteKeyPosted(UINT vk, bool down);
// Keeps a posted key message's snapshot until the message is taken.
void KeepKeySnapshot(const KeySnapshot& snapshot);
// Called for each message taken from the queue: a key message applies its snapshot (the
// modifiers, the key, what it typed); one a program posted itself moves only its own key.
void NoteKeyMessageTaken(const MSG& msg);
// Whether a key is down as of the message being processed.
bool IsKeyDown(UINT vk);
// The character WM_KEYDOWN of `vk` types as of the message being processed: what the toolkit
// reported for its last press, else CharacterOfVirtualKey with the modifiers held. 0: none.
char CharacterTypedBy(UINT vk);
// Forgets every key (a fresh start between tests).
void ResetKeyState();

// ---- Key tables (accelerators) ---------------------------------------------------------------

// The command of the first entry of `table` that `msg` matches, or -1 when none does. A
// virtual-key entry matches WM_KEYDOWN or WM_SYSKEYDOWN of its key with exactly its modifiers
// (Shift, Ctrl, Alt as held for the message, Alt also by the message's context bit); a
// character entry matches WM_CHAR of its character, or WM_SYSCHAR when it asks for Alt.
// E.g. {FVIRTKEY | FCONTROL, 'N'} matches Ctrl+N but not Ctrl+Shift+N or N alone.
int MatchAccelerator(const RES_ACCELTABLE& table, const MSG& msg);

} // namespace win32
