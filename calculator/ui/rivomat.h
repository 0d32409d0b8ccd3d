// Rivomat's window side: start-up, the main window, the menu commands, the keypad, the keyboard
// and the pending entry. Plain functions over single-instance state that lives for the whole
// run; nothing here allocates on the heap. Everything runs on the one user-interface thread.
//
// The pieces meet in the window procedure: a keypad button sends the main window the character
// it stands for, a typed operator or Enter sends the main window the button's command, so every
// action has one implementation whichever way the user asks for it.
#pragma once

#include "windows.h"

#include "rpn_state.h"

// ---------------------------------------------------------------------------------------------
// The pending entry

constexpr int ENTRY_LINE_SIZE = 36; // 35 characters and the terminator

// What the user has typed since the last execution: letters, digits and '.', exactly as typed
// (case kept), NUL-terminated. E.g. after typing 1, a, . it holds "1a." and the terminator sits
// in text[3]; Backspace moves the terminator one place back.
struct EntryLine {
    char text[ENTRY_LINE_SIZE];
};

// Empties the entry.
void entry_clear(EntryLine& entry);
// Appends c when there is room; a character arriving while 35 are held is dropped. Returns
// whether it was appended.
bool entry_append(EntryLine& entry, char c);
// Removes the last character; an empty entry stays empty.
void entry_backspace(EntryLine& entry);
// True for the characters that may enter the entry: A-Z, a-z, 0-9 and '.'.
bool entry_accepts(WPARAM character);

// ---------------------------------------------------------------------------------------------
// The keypad

constexpr int KEYPAD_SLOTS = 24;
constexpr int KEYPAD_BUTTONS = 23;
constexpr int KEYPAD_POINT_SLOT = 16; // the slot no button id gives (there is no id 316)
constexpr int KEYPAD_DISPLAY_SLOT = 23;

// Child windows of the main window: slots 0..22 the keypad buttons (keypad_slot of their
// command), slot 23 the display control.
struct Keypad {
    HWND slots[KEYPAD_SLOTS];
};

// The slot of a keypad button's command: the id minus 300, except the point button (id 323),
// whose slot is 16. E.g. "0" (300) is slot 0, "del" (317) slot 17, "." (323) slot 16.
int keypad_slot(UINT command);

// Creates the 23 buttons, 6 cells wide, in their grid under the display, and stores each in its
// slot. A cell is tm.tmAveCharWidth and a line tm.tmHeight pixels; heights of 1.5 and 3.5 lines
// are truncated to whole pixels. Called once, from WM_CREATE, after the display exists.
void keypad_create(HWND main_window, HINSTANCE instance, Keypad& keypad, const TEXTMETRICA& tm);

// Carries out a keypad command (ids 300..323); other ids are ignored. Digit, letter and point
// buttons send the main window the WM_CHAR they stand for (letters in lower case); "del"
// empties the entry; Enter executes the entry; an operator executes the entry and then itself.
// Every command ends by giving the keyboard focus back to the main window.
void keypad_command(RpnState& state, EntryLine& entry, HWND main_window, UINT id);

// Shows the button that stands for the virtual key pushed (keypad_press) or released
// (keypad_release). Keys with a button: Enter, the digit keys of the main keyboard and of the
// numeric keypad, A..F, and the numeric keypad's * + - . /. Other keys are ignored.
void keypad_press(const Keypad& keypad, WPARAM virtual_key);
void keypad_release(const Keypad& keypad, WPARAM virtual_key);

// Shows the button of a keypad command pushed or released, as a key would (BM_SETSTATE);
// commands without a button are ignored.
void keypad_show_pushed(const Keypad& keypad, UINT command, BOOL pushed);

// ---------------------------------------------------------------------------------------------
// The program's single-instance state

extern RpnState g_rpn_state;   // the engine: radix 10 and an empty stack at start
extern EntryLine g_entry_line; // emptied when the main window is created
extern Keypad g_keypad;        // filled while the main window is created
extern HWND g_main_window;     // kept once created

// The window procedure of class "Rivomat". Handles WM_CREATE, WM_DESTROY, WM_PAINT,
// WM_COMMAND, WM_CHAR, WM_KEYDOWN and WM_KEYUP, returning 0 for each; passes everything else
// to DefWindowProcA.
LRESULT CALLBACK rivomat_window_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Start-up in two steps, so that tests can create the window without running the loop.
// Registers class "Rivomat" (background tiled with bitmap 104, icon 105, menu 7333). Returns
// false when the class cannot be registered (e.g. it already is).
bool rivomat_register_class(HINSTANCE instance);
// Creates the 208 x 429 main window (larger where the system font needs more room for the
// keypad, as at a high DPI), keeps it in g_main_window, shows and paints it. Returns NULL when
// it cannot be created.
HWND rivomat_create_window(HINSTANCE instance, int show_command);
// The loop's TranslateMessage: the same, except that the numeric keypad's decimal key types '.'
// whatever the keyboard layout makes it type. Returns whether a character was posted.
bool rivomat_translate_message(const MSG& message);
// Runs the message loop until the quit message and returns its wParam (the exit code).
int rivomat_message_loop();
