#include "rivomat.h"

#include "resource.h"

namespace {

// The keys of the main keyboard and of the numeric keypad that show a button pushed. At most
// two per button; 0 ends a list early.
constexpr int kMaxKeysPerButton = 2;

// One keypad button: its label, the name a screen reader speaks for it, its command, where it
// stands, what a click sends the main window as a typed character (0: none) and the keys that show
// it pushed. Position and height are in layout units: a cell is the system font's average character
// width, a line its height.
struct KeypadButton {
    const char* label;
    const char* spoken;
    UINT command;
    int left_cells;
    int top_lines;
    double height_lines;
    char typed;
    WPARAM keys[kMaxKeysPerButton];
};

// In creation order. On screen, top to bottom:
//   D E F /      A B C *      7 8 9 -      4 5 6 +      1 2 3 Ent      0 . del (Ent)
// The tall "Ent  --->" button ends where the bottom row ends (20 + 3.5 = 22 + 1.5 lines). Its
// label breaks where its blanks are, "Ent" over "--->", by a line feed of its own: a system that
// breaks lines after hyphens as well would otherwise show "Ent  ---" over ">".
// Letters are typed in lower case on purpose: in radix 16, D E C Enter is the radix word "dec".
// Only the numeric keypad's operator and point keys light a button; the main keyboard's type
// the same characters but light none (Shift+8 lights "8" while it multiplies).
constexpr KeypadButton kButtons[KEYPAD_BUTTONS] = {
    {"D", "D", IDC_KEY_D, 1, 12, 1.5, 'd', {'D'}},
    {"E", "E", IDC_KEY_E, 8, 12, 1.5, 'e', {'E'}},
    {"F", "F", IDC_KEY_F, 15, 12, 1.5, 'f', {'F'}},
    {"A", "A", IDC_KEY_A, 1, 14, 1.5, 'a', {'A'}},
    {"B", "B", IDC_KEY_B, 8, 14, 1.5, 'b', {'B'}},
    {"C", "C", IDC_KEY_C, 15, 14, 1.5, 'c', {'C'}},
    {"7", "7", IDC_KEY_7, 1, 16, 1.5, '7', {'7', VK_NUMPAD7}},
    {"8", "8", IDC_KEY_8, 8, 16, 1.5, '8', {'8', VK_NUMPAD8}},
    {"9", "9", IDC_KEY_9, 15, 16, 1.5, '9', {'9', VK_NUMPAD9}},
    {"4", "4", IDC_KEY_4, 1, 18, 1.5, '4', {'4', VK_NUMPAD4}},
    {"5", "5", IDC_KEY_5, 8, 18, 1.5, '5', {'5', VK_NUMPAD5}},
    {"6", "6", IDC_KEY_6, 15, 18, 1.5, '6', {'6', VK_NUMPAD6}},
    {"1", "1", IDC_KEY_1, 1, 20, 1.5, '1', {'1', VK_NUMPAD1}},
    {"2", "2", IDC_KEY_2, 8, 20, 1.5, '2', {'2', VK_NUMPAD2}},
    {"3", "3", IDC_KEY_3, 15, 20, 1.5, '3', {'3', VK_NUMPAD3}},
    {"0", "0", IDC_KEY_0, 1, 22, 1.5, '0', {'0', VK_NUMPAD0}},
    {".", "point", IDC_KEY_POINT, 8, 22, 1.5, '.', {VK_DECIMAL}},
    {"del", "delete", IDC_KEY_DEL, 15, 22, 1.5, 0, {}},
    {"Ent\n--->", "Enter", IDC_KEY_ENTER, 22, 20, 3.5, 0, {VK_RETURN}},
    {"+", "plus", IDC_KEY_ADD, 22, 18, 1.5, 0, {VK_ADD}},
    {"-", "minus", IDC_KEY_SUBTRACT, 22, 16, 1.5, 0, {VK_SUBTRACT}},
    {"*", "times", IDC_KEY_MULTIPLY, 22, 14, 1.5, 0, {VK_MULTIPLY}},
    {"/", "divide", IDC_KEY_DIVIDE, 22, 12, 1.5, 0, {VK_DIVIDE}},
};

constexpr int kButtonWidthCells = 6;

const KeypadButton* button_of_command(UINT command) {
    for (const KeypadButton& button : kButtons)
        if (button.command == command)
            return &button;
    return nullptr;
}

const KeypadButton* button_of_key(WPARAM virtual_key) {
    for (const KeypadButton& button : kButtons)
        for (WPARAM key : button.keys)
            if (key != 0 && key == virtual_key)
                return &button;
    return nullptr;
}

void invalidate(HWND main_window) {
    InvalidateRect(main_window, nullptr, FALSE);
}

void send_char(HWND main_window, char c) {
    SendMessageA(main_window, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 0);
}

void show_pushed(const Keypad& keypad, const KeypadButton* button, BOOL pushed) {
    if (button)
        SendMessageA(keypad.slots[keypad_slot(button->command)], BM_SETSTATE, pushed, 0);
}

} // namespace

int keypad_slot(UINT command) {
    if (command == IDC_KEY_POINT)
        return KEYPAD_POINT_SLOT;
    return static_cast<int>(command) - IDC_KEY_0;
}

void keypad_create(HWND main_window, HINSTANCE instance, Keypad& keypad, const TEXTMETRICA& tm) {
    const int cell = tm.tmAveCharWidth;
    const int line = tm.tmHeight;
    for (const KeypadButton& button : kButtons) {
        // Multiplied in floating point and truncated: a line of 13 pixels gives 19, not 20.
        const int height = static_cast<int>(button.height_lines * line);
        HWND window = CreateWindowExA(
            0, "Button", button.label,
            WS_CHILD | WS_VISIBLE | WS_BORDER | BS_PUSHBUTTON | BS_CENTER | BS_MULTILINE,
            button.left_cells * cell, button.top_lines * line, kButtonWidthCells * cell, height,
            main_window, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.command)), instance,
            nullptr);
        keypad.slots[keypad_slot(button.command)] = window;
        // Screen readers speak what the button does; its label stays as drawn.
        SetPropA(window, "AccName", const_cast<char*>(button.spoken));
    }
}

void keypad_command(RpnState& state, EntryLine& entry, HWND main_window, UINT id) {
    const KeypadButton* button = button_of_command(id);
    if (!button)
        return;
    if (button->typed != 0) {
        send_char(main_window, button->typed);
    } else if (id == IDC_KEY_DEL) {
        entry_clear(entry);
        invalidate(main_window);
    } else if (id == IDC_KEY_ENTER) {
        // Also with an empty entry, which the engine ignores.
        state.rpn_execute(entry.text);
        entry_clear(entry);
        invalidate(main_window);
    } else {
        // An operator: the pending entry first, even when empty, then the operator itself,
        // whose token is the button's label.
        state.rpn_execute(entry.text);
        entry_clear(entry);
        state.rpn_execute(button->label);
        invalidate(main_window);
    }
    // Take the focus back from the clicked button, so the keyboard keeps working.
    SetFocus(main_window);
}

void keypad_show_pushed(const Keypad& keypad, UINT command, BOOL pushed) {
    show_pushed(keypad, button_of_command(command), pushed);
}

void keypad_press(const Keypad& keypad, WPARAM virtual_key) {
    show_pushed(keypad, button_of_key(virtual_key), TRUE);
}

void keypad_release(const Keypad& keypad, WPARAM virtual_key) {
    show_pushed(keypad, button_of_key(virtual_key), FALSE);
}
