#include "rivomat.h"

#include "resource.h"

namespace {

// One keypad button. Position and height are in layout units: a cell is the system font's
// average character width, a line its height.
struct KeypadButton {
    const char* label;
    UINT id;
    int slot;
    int left_cells;
    int top_lines;
    double height_lines;
};

// In creation order. On screen, top to bottom:
//   D E F /      A B C *      7 8 9 -      4 5 6 +      1 2 3 Ent      0 . del (Ent)
// The tall "Ent  --->" button ends where the bottom row ends (20 + 3.5 = 22 + 1.5 lines).
constexpr KeypadButton kButtons[KEYPAD_BUTTONS] = {
    {"D", 313, 13, 1, 12, 1.5},          {"E", 314, 14, 8, 12, 1.5},  {"F", 315, 15, 15, 12, 1.5},
    {"A", 310, 10, 1, 14, 1.5},          {"B", 311, 11, 8, 14, 1.5},  {"C", 312, 12, 15, 14, 1.5},
    {"7", 307, 7, 1, 16, 1.5},           {"8", 308, 8, 8, 16, 1.5},   {"9", 309, 9, 15, 16, 1.5},
    {"4", 304, 4, 1, 18, 1.5},           {"5", 305, 5, 8, 18, 1.5},   {"6", 306, 6, 15, 18, 1.5},
    {"1", 301, 1, 1, 20, 1.5},           {"2", 302, 2, 8, 20, 1.5},   {"3", 303, 3, 15, 20, 1.5},
    {"0", 300, 0, 1, 22, 1.5},           {".", 323, 16, 8, 22, 1.5},  {"del", 317, 17, 15, 22, 1.5},
    {"Ent  --->", 318, 18, 22, 20, 3.5}, {"+", 319, 19, 22, 18, 1.5}, {"-", 320, 20, 22, 16, 1.5},
    {"*", 321, 21, 22, 14, 1.5},         {"/", 322, 22, 22, 12, 1.5},
};

constexpr int kButtonWidthCells = 6;

void invalidate(HWND main_window) {
    InvalidateRect(main_window, nullptr, FALSE);
}

void send_char(HWND main_window, char c) {
    SendMessageA(main_window, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 0);
}

void show_pushed(const Keypad& keypad, WPARAM virtual_key, BOOL pushed) {
    int slot = keypad_slot_for_key(virtual_key);
    if (slot >= 0)
        SendMessageA(keypad.slots[slot], BM_SETSTATE, pushed, 0);
}

} // namespace

void keypad_create(HWND main_window, HINSTANCE instance, Keypad& keypad, const TEXTMETRICA& tm) {
    const int cell = tm.tmAveCharWidth;
    const int line = tm.tmHeight;
    for (const KeypadButton& button : kButtons) {
        // Multiplied in floating point and truncated: a line of 13 pixels gives 19, not 20.
        const int height = static_cast<int>(button.height_lines * line);
        keypad.slots[button.slot] = CreateWindowExA(
            0, "Button", button.label,
            WS_CHILD | WS_VISIBLE | WS_BORDER | BS_PUSHBUTTON | BS_CENTER | BS_MULTILINE,
            button.left_cells * cell, button.top_lines * line, kButtonWidthCells * cell, height,
            main_window, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.id)), instance,
            nullptr);
    }
}

void keypad_command(RpnState& state, EntryLine& entry, HWND main_window, UINT id) {
    if (id >= IDC_KEY_0 && id <= IDC_KEY_9) {
        send_char(main_window, static_cast<char>('0' + (id - IDC_KEY_0)));
    } else if (id >= IDC_KEY_A && id <= IDC_KEY_F) {
        // Lower case on purpose: in radix 16, D E C Enter is the radix word "dec".
        send_char(main_window, static_cast<char>('a' + (id - IDC_KEY_A)));
    } else if (id == IDC_KEY_POINT) {
        send_char(main_window, '.');
    } else if (id == IDC_KEY_DEL) {
        entry_clear(entry);
        invalidate(main_window);
    } else if (id == IDC_KEY_ENTER) {
        // Also with an empty entry, which the engine ignores.
        state.rpn_execute(entry.text);
        entry_clear(entry);
        invalidate(main_window);
    } else if (id == IDC_KEY_ADD) {
        state.rpn_execute(entry.text);
        state.rpn_execute("+");
        entry_clear(entry);
        invalidate(main_window);
    } else if (id >= IDC_KEY_SUBTRACT && id <= IDC_KEY_DIVIDE) {
        static const char* const operators[] = {"-", "*", "/"};
        state.rpn_execute(entry.text);
        entry_clear(entry);
        state.rpn_execute(operators[id - IDC_KEY_SUBTRACT]);
        invalidate(main_window);
    } else {
        return;
    }
    // Take the focus back from the clicked button, so the keyboard keeps working.
    SetFocus(main_window);
}

int keypad_slot_for_key(WPARAM virtual_key) {
    if (virtual_key == VK_RETURN)
        return 18;
    if (virtual_key >= '0' && virtual_key <= '9')
        return static_cast<int>(virtual_key - '0');
    if (virtual_key >= VK_NUMPAD0 && virtual_key <= VK_NUMPAD9)
        return static_cast<int>(virtual_key - VK_NUMPAD0);
    if (virtual_key >= 'A' && virtual_key <= 'F')
        return static_cast<int>(10 + virtual_key - 'A');
    switch (virtual_key) {
    case VK_MULTIPLY:
        return 21;
    case VK_ADD:
        return 19;
    case VK_SUBTRACT:
        return 20;
    case VK_DECIMAL:
        return 16;
    case VK_DIVIDE:
        return 22;
    default:
        return -1;
    }
}

void keypad_press(const Keypad& keypad, WPARAM virtual_key) {
    show_pushed(keypad, virtual_key, TRUE);
}

void keypad_release(const Keypad& keypad, WPARAM virtual_key) {
    show_pushed(keypad, virtual_key, FALSE);
}
