#include "rivomat.h"

#include "resource.h"
#include "stack_display.h"

RpnState g_rpn_state;
EntryLine g_entry_line;
Keypad g_keypad;
HWND g_main_window;

namespace {

constexpr int kWindowWidth = 208;
constexpr int kWindowHeight = 429;

// Recompose the display at the next paint. Erasing stays off: the background does not change.
void invalidate(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
}

// Grows the window, where it stands, until its client area is at least width x height pixels.
// The fixed outer size holds the layout at 96 DPI; at a higher DPI the system font, and with it
// every layout unit, is larger, and the window grows with it.
void fit_client_area(HWND window, int width, int height) {
    RECT client{};
    GetClientRect(window, &client);
    const int grow_x = width > client.right ? width - client.right : 0;
    const int grow_y = height > client.bottom ? height - client.bottom : 0;
    if (grow_x == 0 && grow_y == 0)
        return;
    RECT outer{};
    GetWindowRect(window, &outer);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + grow_x,
                 outer.bottom - outer.top + grow_y, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The line of the display a screen reader reads out after the next paint (0: none): the entry
// after typing or deleting, level 1 after Enter, an operator or anything else that changes
// the stack. Lines count from 1, level 8 first.
constexpr int kTopOfStackLine = DISPLAY_LEVELS;
constexpr int kEntryLine = DISPLAY_LEVELS + 1;
int g_line_to_read = 0;

void read_out(int line) {
    g_line_to_read = line;
}

void on_create(HWND window, const CREATESTRUCTA* creation) {
    // The system font's metrics fix the layout units for the whole run.
    TEXTMETRICA tm{};
    HDC dc = GetDC(window);
    GetTextMetricsA(dc, &tm);
    ReleaseDC(window, dc);
    const int cell = tm.tmAveCharWidth;
    const int line = tm.tmHeight;

    entry_clear(g_entry_line);
    CheckMenuItem(GetMenu(window), IDM_DECIMAL, MF_BYCOMMAND | MF_CHECKED);

    // The display is a push button too: clicking it clears the stack (IDC_DISPLAY).
    g_keypad.slots[KEYPAD_DISPLAY_SLOT] = CreateWindowExA(
        WS_EX_CLIENTEDGE, "Button", "",
        WS_CHILD | WS_VISIBLE | WS_BORDER | BS_PUSHBUTTON | BS_LEFT | BS_MULTILINE, 1 * cell,
        1 * line, 27 * cell, 10 * line, window,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_DISPLAY)), creation->hInstance, nullptr);
    keypad_create(window, creation->hInstance, g_keypad, tm);
    // The keypad ends 28 cells from the left and 23.5 lines from the top; the window keeps at
    // least half a cell and a quarter line beyond it, as it has at 96 DPI.
    fit_client_area(window, 28 * cell + cell / 2, static_cast<int>(23.5 * line) + line / 4);
}

void on_paint(HWND window) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    DisplayText text = compose_display(g_rpn_state, g_entry_line.text);
    SetWindowTextA(g_keypad.slots[KEYPAD_DISPLAY_SLOT], text.c_str());
    EndPaint(window, &paint);
    if (g_line_to_read != 0)
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, g_keypad.slots[KEYPAD_DISPLAY_SLOT],
                       OBJID_CLIENT, g_line_to_read);
    g_line_to_read = 0;
}

// A pending entry is executed in the radix still in force; then the radix changes and the check
// mark moves. The radix words typed into the entry change the radix but leave the mark alone.
void change_radix(HWND window, UINT command, int radix) {
    if (g_entry_line.text[0] != '\0') {
        g_rpn_state.rpn_execute(g_entry_line.text);
        entry_clear(g_entry_line);
    }
    g_rpn_state.radix = radix;
    HMENU menu = GetMenu(window);
    for (UINT item = IDM_BINARY; item <= IDM_HEXADECIMAL; ++item)
        CheckMenuItem(menu, item, MF_BYCOMMAND | (item == command ? MF_CHECKED : MF_UNCHECKED));
    invalidate(window);
    read_out(kTopOfStackLine);
    SetFocus(window);
}

void on_command(HWND window, WPARAM command) {
    // The whole wParam is compared: menu items and button clicks carry notification code 0.
    switch (command) {
    case IDM_BINARY:
        change_radix(window, IDM_BINARY, 2);
        break;
    case IDM_OCTAL:
        change_radix(window, IDM_OCTAL, 8);
        break;
    case IDM_DECIMAL:
        change_radix(window, IDM_DECIMAL, 10);
        break;
    case IDM_HEXADECIMAL:
        change_radix(window, IDM_HEXADECIMAL, 16);
        break;
    case IDM_ABOUT:
        MessageBoxA(window,
                    "Rivomat  ver. 1.00 \nA pocket RPN calculator by the Rivomat developers.",
                    "Rivomat", MB_OK | MB_ICONINFORMATION);
        break;
    case IDM_EXIT:
        // Ends the loop through WM_DESTROY's quit message; the pending entry is not executed.
        SendMessageA(window, WM_DESTROY, 0, 0);
        break;
    case IDM_HELP:
        WinHelpA(window, "rivomat.hlp", HELP_CONTENTS, 0);
        break;
    case IDC_DISPLAY:
        // Clears everything without executing the pending entry; the radix stays.
        g_rpn_state.rpn_execute("clear");
        entry_clear(g_entry_line);
        invalidate(window);
        read_out(kTopOfStackLine);
        SetFocus(window);
        break;
    case IDC_KEY_DEL:
        keypad_command(g_rpn_state, g_entry_line, window, IDC_KEY_DEL);
        read_out(kEntryLine);
        break;
    case IDC_KEY_ENTER:
    case IDC_KEY_ADD:
    case IDC_KEY_SUBTRACT:
    case IDC_KEY_MULTIPLY:
    case IDC_KEY_DIVIDE:
        keypad_command(g_rpn_state, g_entry_line, window, static_cast<UINT>(command));
        read_out(kTopOfStackLine);
        break;
    default:
        if (command <= 0xFFFF)
            keypad_command(g_rpn_state, g_entry_line, window, static_cast<UINT>(command));
        break;
    }
}

void on_char(HWND window, WPARAM character) {
    // Operators and Enter go through the buttons' commands, as if the button had been clicked.
    switch (character) {
    case '+':
        SendMessageA(window, WM_COMMAND, IDC_KEY_ADD, 0);
        return;
    case '-':
        SendMessageA(window, WM_COMMAND, IDC_KEY_SUBTRACT, 0);
        return;
    case '*':
        SendMessageA(window, WM_COMMAND, IDC_KEY_MULTIPLY, 0);
        return;
    case '/':
        SendMessageA(window, WM_COMMAND, IDC_KEY_DIVIDE, 0);
        return;
    case '\r':
        SendMessageA(window, WM_COMMAND, IDC_KEY_ENTER, 0);
        return;
    default:
        break;
    }
    if (entry_accepts(character) && entry_append(g_entry_line, static_cast<char>(character))) {
        invalidate(window);
        read_out(kEntryLine);
    }
}

void on_key_down(HWND window, WPARAM virtual_key) {
    if (virtual_key == VK_BACK) {
        entry_backspace(g_entry_line);
        invalidate(window);
        read_out(kEntryLine);
    } else if (virtual_key == VK_DELETE) {
        entry_clear(g_entry_line);
        invalidate(window);
        read_out(kEntryLine);
        keypad_show_pushed(g_keypad, IDC_KEY_DEL, TRUE);
    } else {
        keypad_press(g_keypad, virtual_key);
    }
}

void on_key_up(WPARAM virtual_key) {
    if (virtual_key == VK_DELETE)
        keypad_show_pushed(g_keypad, IDC_KEY_DEL, FALSE);
    else
        keypad_release(g_keypad, virtual_key);
}

} // namespace

LRESULT CALLBACK rivomat_window_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        on_create(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_PAINT:
        on_paint(window);
        return 0;
    case WM_COMMAND:
        on_command(window, wParam);
        return 0;
    case WM_CHAR:
        on_char(window, wParam);
        return 0;
    case WM_KEYDOWN:
        on_key_down(window, wParam);
        return 0;
    case WM_KEYUP:
        on_key_up(wParam);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool rivomat_register_class(HINSTANCE instance) {
    HBITMAP tile = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_BACKGROUND));
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = rivomat_window_proc;
    window_class.cbClsExtra = 0;
    window_class.cbWndExtra = 0;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_RIVOMAT));
    window_class.hIconSm = window_class.hIcon;
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    window_class.hbrBackground = CreatePatternBrush(tile);
    window_class.lpszMenuName = MAKEINTRESOURCEA(IDR_MAINMENU);
    window_class.lpszClassName = "Rivomat";
    return RegisterClassExA(&window_class) != 0;
}

HWND rivomat_create_window(HINSTANCE instance, int show_command) {
    // Caption, system menu and minimise box only: a fixed size, no sizing border, no maximise.
    g_main_window =
        CreateWindowExA(WS_EX_STATICEDGE, "Rivomat", "Rivomat",
                        WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT, CW_USEDEFAULT,
                        kWindowWidth, kWindowHeight, nullptr, nullptr, instance, nullptr);
    if (g_main_window == nullptr)
        return nullptr;
    ShowWindow(g_main_window, show_command);
    UpdateWindow(g_main_window);
    return g_main_window;
}

bool rivomat_translate_message(const MSG& message) {
    // The numeric keypad's decimal key types the layout's decimal separator (',' on a German
    // keyboard), which the entry does not take: it enters the point on every layout.
    if (message.message == WM_KEYDOWN && message.wParam == VK_DECIMAL) {
        PostMessageA(message.hwnd, WM_CHAR, '.', message.lParam);
        return true;
    }
    return TranslateMessage(&message) != FALSE;
}

int rivomat_message_loop() {
    MSG message{};
    // GetMessageA's error result (-1) ends the loop too instead of spinning on it.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        rivomat_translate_message(message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
