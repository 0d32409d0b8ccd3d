// Key tables and key state of the stand-in's keyboard (keys.h).
#include "keys.h"

#include "backend.h"
#include "hooks.h"
#include "queue.h"

#include <X11/keysym.h>

#include <cstring>
#include <deque>

namespace win32 {
namespace {

// ---- Key symbol to virtual key --------------------------------------------------------------

// Symbols first..last give vk + (symbol - first): a range of letters, digits or function keys,
// or one symbol when first == last.
struct KeysymRow {
    unsigned long first, last;
    UINT vk;
};

constexpr KeysymRow kKeysymRows[] = {
    {XK_a, XK_z, 'A'},
    {XK_A, XK_Z, 'A'},
    {XK_0, XK_9, '0'},
    {XK_KP_0, XK_KP_9, VK_NUMPAD0},
    {XK_F1, XK_F24, VK_F1},
    {XK_BackSpace, XK_BackSpace, VK_BACK},
    {XK_Tab, XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, XK_Return, VK_RETURN},
    {XK_KP_Enter, XK_KP_Enter, VK_RETURN},
    {XK_Escape, XK_Escape, VK_ESCAPE},
    {XK_space, XK_space, VK_SPACE},
    // The editing and cursor keys, which the keypad's keys are with Num Lock off.
    {XK_Delete, XK_Delete, VK_DELETE},
    {XK_KP_Delete, XK_KP_Delete, VK_DELETE},
    {XK_Insert, XK_Insert, VK_INSERT},
    {XK_KP_Insert, XK_KP_Insert, VK_INSERT},
    {XK_Home, XK_Home, VK_HOME},
    {XK_KP_Home, XK_KP_Home, VK_HOME},
    {XK_End, XK_End, VK_END},
    {XK_KP_End, XK_KP_End, VK_END},
    {XK_Prior, XK_Prior, VK_PRIOR},
    {XK_KP_Prior, XK_KP_Prior, VK_PRIOR},
    {XK_Next, XK_Next, VK_NEXT},
    {XK_KP_Next, XK_KP_Next, VK_NEXT},
    {XK_Left, XK_Left, VK_LEFT},
    {XK_KP_Left, XK_KP_Left, VK_LEFT},
    {XK_Right, XK_Right, VK_RIGHT},
    {XK_KP_Right, XK_KP_Right, VK_RIGHT},
    {XK_Up, XK_Up, VK_UP},
    {XK_KP_Up, XK_KP_Up, VK_UP},
    {XK_Down, XK_Down, VK_DOWN},
    {XK_KP_Down, XK_KP_Down, VK_DOWN},
    {XK_KP_Begin, XK_KP_Begin, VK_CLEAR},
    // The keypad's operators and decimal key; its separator is the decimal key of keypads made
    // for a decimal comma (German and others).
    {XK_KP_Multiply, XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, XK_KP_Add, VK_ADD},
    {XK_KP_Separator, XK_KP_Separator, VK_DECIMAL},
    {XK_KP_Subtract, XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, XK_KP_Divide, VK_DIVIDE},
    // Modifiers, locks and system keys.
    {XK_Shift_L, XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, XK_Shift_R, VK_SHIFT},
    {XK_Control_L, XK_Control_L, VK_CONTROL},
    {XK_Control_R, XK_Control_R, VK_CONTROL},
    {XK_Alt_L, XK_Alt_L, VK_MENU},
    {XK_Alt_R, XK_Alt_R, VK_MENU},
    {XK_Meta_L, XK_Meta_L, VK_MENU},
    {XK_Meta_R, XK_Meta_R, VK_MENU},
    {XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, VK_MENU},
    {XK_Caps_Lock, XK_Caps_Lock, VK_CAPITAL},
    {XK_Num_Lock, XK_Num_Lock, VK_NUMLOCK},
    {XK_Scroll_Lock, XK_Scroll_Lock, VK_SCROLL},
    {XK_Pause, XK_Pause, VK_PAUSE},
    {XK_Print, XK_Print, VK_SNAPSHOT},
    {XK_Super_L, XK_Super_L, VK_LWIN},
    {XK_Super_R, XK_Super_R, VK_RWIN},
    {XK_Menu, XK_Menu, VK_APPS},
    // Punctuation keys of the main block, by their unshifted symbol on a US keyboard.
    {XK_minus, XK_minus, VK_OEM_MINUS},
    {XK_equal, XK_equal, VK_OEM_PLUS},
    {XK_bracketleft, XK_bracketleft, VK_OEM_4},
    {XK_bracketright, XK_bracketright, VK_OEM_6},
    {XK_semicolon, XK_semicolon, VK_OEM_1},
    {XK_apostrophe, XK_apostrophe, VK_OEM_7},
    {XK_grave, XK_grave, VK_OEM_3},
    {XK_backslash, XK_backslash, VK_OEM_5},
    {XK_comma, XK_comma, VK_OEM_COMMA},
    {XK_period, XK_period, VK_OEM_PERIOD},
    {XK_slash, XK_slash, VK_OEM_2},
    {XK_less, XK_less, VK_OEM_102},
};

// ---- Virtual key to character ---------------------------------------------------------------

// Keys first..last type plain + (vk - first), with Shift shifted + (vk - first), with Ctrl
// ctrl + (vk - first); a column of 0 types nothing.
struct CharacterRow {
    UINT first, last;
    char plain, shifted, ctrl;
};

constexpr CharacterRow kCharacterRows[] = {
    {'A', 'Z', 'a', 'A', 1},
    {'0', '9', '0', '0', '0'},
    // Produced only while Num Lock is on; with it off the keypad's keys are cursor keys.
    {VK_NUMPAD0, VK_NUMPAD9, '0', '0', '0'},
    {VK_RETURN, VK_RETURN, 13, 13, 10},
    {VK_BACK, VK_BACK, 8, 8, 8},
    {VK_TAB, VK_TAB, 9, 9, 9},
    {VK_ESCAPE, VK_ESCAPE, 27, 27, 27},
    {VK_SPACE, VK_SPACE, ' ', ' ', ' '},
    {VK_MULTIPLY, VK_MULTIPLY, '*', '*', '*'},
    {VK_ADD, VK_ADD, '+', '+', '+'},
    {VK_SUBTRACT, VK_SUBTRACT, '-', '-', '-'},
    {VK_DECIMAL, VK_DECIMAL, '.', '.', '.'},
    {VK_DIVIDE, VK_DIVIDE, '/', '/', '/'},
};

// ---- The US keyboard ------------------------------------------------------------------------

// Evdev key codes of a US (pc105) keyboard and their symbols at levels 0 and 1.
constexpr UsKey kUsKeys[] = {
    {9, XK_Escape, XK_Escape},
    {10, XK_1, XK_exclam},
    {11, XK_2, XK_at},
    {12, XK_3, XK_numbersign},
    {13, XK_4, XK_dollar},
    {14, XK_5, XK_percent},
    {15, XK_6, XK_asciicircum},
    {16, XK_7, XK_ampersand},
    {17, XK_8, XK_asterisk},
    {18, XK_9, XK_parenleft},
    {19, XK_0, XK_parenright},
    {20, XK_minus, XK_underscore},
    {21, XK_equal, XK_plus},
    {22, XK_BackSpace, XK_BackSpace},
    {23, XK_Tab, XK_ISO_Left_Tab},
    {24, XK_q, XK_Q},
    {25, XK_w, XK_W},
    {26, XK_e, XK_E},
    {27, XK_r, XK_R},
    {28, XK_t, XK_T},
    {29, XK_y, XK_Y},
    {30, XK_u, XK_U},
    {31, XK_i, XK_I},
    {32, XK_o, XK_O},
    {33, XK_p, XK_P},
    {34, XK_bracketleft, XK_braceleft},
    {35, XK_bracketright, XK_braceright},
    {36, XK_Return, XK_Return},
    {37, XK_Control_L, XK_Control_L},
    {38, XK_a, XK_A},
    {39, XK_s, XK_S},
    {40, XK_d, XK_D},
    {41, XK_f, XK_F},
    {42, XK_g, XK_G},
    {43, XK_h, XK_H},
    {44, XK_j, XK_J},
    {45, XK_k, XK_K},
    {46, XK_l, XK_L},
    {47, XK_semicolon, XK_colon},
    {48, XK_apostrophe, XK_quotedbl},
    {49, XK_grave, XK_asciitilde},
    {50, XK_Shift_L, XK_Shift_L},
    {51, XK_backslash, XK_bar},
    {52, XK_z, XK_Z},
    {53, XK_x, XK_X},
    {54, XK_c, XK_C},
    {55, XK_v, XK_V},
    {56, XK_b, XK_B},
    {57, XK_n, XK_N},
    {58, XK_m, XK_M},
    {59, XK_comma, XK_less},
    {60, XK_period, XK_greater},
    {61, XK_slash, XK_question},
    {62, XK_Shift_R, XK_Shift_R},
    {63, XK_KP_Multiply, XK_KP_Multiply},
    {64, XK_Alt_L, XK_Meta_L},
    {65, XK_space, XK_space},
    {66, XK_Caps_Lock, XK_Caps_Lock},
    {67, XK_F1, XK_F1},
    {68, XK_F2, XK_F2},
    {69, XK_F3, XK_F3},
    {70, XK_F4, XK_F4},
    {71, XK_F5, XK_F5},
    {72, XK_F6, XK_F6},
    {73, XK_F7, XK_F7},
    {74, XK_F8, XK_F8},
    {75, XK_F9, XK_F9},
    {76, XK_F10, XK_F10},
    {77, XK_Num_Lock, XK_Num_Lock},
    {78, XK_Scroll_Lock, XK_Scroll_Lock},
    {79, XK_KP_Home, XK_KP_7},
    {80, XK_KP_Up, XK_KP_8},
    {81, XK_KP_Prior, XK_KP_9},
    {82, XK_KP_Subtract, XK_KP_Subtract},
    {83, XK_KP_Left, XK_KP_4},
    {84, XK_KP_Begin, XK_KP_5},
    {85, XK_KP_Right, XK_KP_6},
    {86, XK_KP_Add, XK_KP_Add},
    {87, XK_KP_End, XK_KP_1},
    {88, XK_KP_Down, XK_KP_2},
    {89, XK_KP_Next, XK_KP_3},
    {90, XK_KP_Insert, XK_KP_0},
    {91, XK_KP_Delete, XK_KP_Decimal},
    {94, XK_less, XK_greater},
    {95, XK_F11, XK_F11},
    {96, XK_F12, XK_F12},
    {104, XK_KP_Enter, XK_KP_Enter},
    {105, XK_Control_R, XK_Control_R},
    {106, XK_KP_Divide, XK_KP_Divide},
    {108, XK_Alt_R, XK_Meta_R},
    {110, XK_Home, XK_Home},
    {111, XK_Up, XK_Up},
    {112, XK_Prior, XK_Prior},
    {113, XK_Left, XK_Left},
    {114, XK_Right, XK_Right},
    {115, XK_End, XK_End},
    {116, XK_Down, XK_Down},
    {117, XK_Next, XK_Next},
    {118, XK_Insert, XK_Insert},
    {119, XK_Delete, XK_Delete},
    {127, XK_Pause, XK_Pause},
    {133, XK_Super_L, XK_Super_L},
    {134, XK_Super_R, XK_Super_R},
    {135, XK_Menu, XK_Menu},
};

// The row of a table of ranges (rows with `first` and `last`) that holds `key`; null if none.
template <typename Row, std::size_t N> const Row* RowOf(const Row (&rows)[N], unsigned long key) {
    for (const Row& row : rows)
        if (key >= row.first && key <= row.last)
            return &row;
    return nullptr;
}

// The key state (see keys.h).
bool g_down[256] = {};
bool g_postedDown[256] = {}; // as of the last posted message, for the repeat bit
char g_typed[256] = {};      // the character the last press of each key typed (0: none)
bool g_hasTyped[256] = {};

std::deque<KeySnapshot>& Snapshots() {
    static std::deque<KeySnapshot> snapshots;
    return snapshots;
}

} // namespace

UINT VirtualKeyFromKeysym(unsigned long keysym) {
    const KeysymRow* row = RowOf(kKeysymRows, keysym);
    return row ? row->vk + static_cast<UINT>(keysym - row->first) : 0;
}

char CharacterOfVirtualKey(UINT vk, bool shift, bool ctrl) {
    const CharacterRow* row = RowOf(kCharacterRows, vk);
    if (!row)
        return 0;
    const char base = ctrl ? row->ctrl : shift ? row->shifted : row->plain;
    return base ? static_cast<char>(base + (vk - row->first)) : 0;
}

const UsKey* UsKeyByCode(unsigned keycode) {
    for (const UsKey& k : kUsKeys)
        if (k.keycode == keycode)
            return &k;
    return nullptr;
}

const UsKey* UsKeyByKeysym(unsigned long keysym, bool* shifted) {
    for (const UsKey& k : kUsKeys)
        if (k.level0 == keysym) {
            *shifted = false;
            return &k;
        }
    for (const UsKey& k : kUsKeys)
        if (k.level1 == keysym) {
            *shifted = true;
            return &k;
        }
    return nullptr;
}

bool NoteKeyPosted(UINT vk, bool down) {
    if (vk > 255)
        return false;
    const bool wasDown = g_postedDown[vk];
    g_postedDown[vk] = down;
    return wasDown;
}

void KeepKeySnapshot(const KeySnapshot& snapshot) {
    Snapshots().push_back(snapshot);
}

void NoteKeyMessageTaken(const MSG& m) {
    if (m.message < WM_KEYFIRST || m.message > WM_KEYLAST)
        return;
    auto& q = Snapshots();
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (it->hwnd == m.hwnd && it->msg == m.message && it->vk == m.wParam &&
            it->lParam == m.lParam) {
            const KeySnapshot s = *it;
            q.erase(it);
            if (s.vk != VK_SHIFT)
                g_down[VK_SHIFT] = s.shift;
            if (s.vk != VK_CONTROL)
                g_down[VK_CONTROL] = s.ctrl;
            if (s.vk != VK_MENU)
                g_down[VK_MENU] = s.alt;
            g_down[s.vk] = s.msg == WM_KEYDOWN || s.msg == WM_SYSKEYDOWN;
            if (s.hasText) {
                g_hasTyped[s.vk] = true;
                g_typed[s.vk] = s.text;
            }
            return;
        }
    }
    // A key message a program posted itself: only the key's own state follows it.
    if (m.wParam < 256 && (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN))
        g_down[m.wParam] = true;
    else if (m.wParam < 256 && (m.message == WM_KEYUP || m.message == WM_SYSKEYUP))
        g_down[m.wParam] = false;
}

bool IsKeyDown(UINT vk) {
    return vk < 256 && g_down[vk];
}

char CharacterTypedBy(UINT vk) {
    if (vk > 255)
        return 0;
    if (g_hasTyped[vk])
        return g_typed[vk];
    return CharacterOfVirtualKey(vk, g_down[VK_SHIFT], g_down[VK_CONTROL]);
}

void ResetKeyState() {
    std::memset(g_down, 0, sizeof g_down);
    std::memset(g_postedDown, 0, sizeof g_postedDown);
    std::memset(g_typed, 0, sizeof g_typed);
    std::memset(g_hasTyped, 0, sizeof g_hasTyped);
    Snapshots().clear();
}

} // namespace win32

using namespace win32;

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    UINT vk = static_cast<UINT>(msg->wParam);
    if (vk > 255)
        return FALSE;
    // The Delete key types no character, whatever the toolkit said it typed.
    if (vk == VK_DELETE)
        return FALSE;
    char c = CharacterTypedBy(vk);
    if (c == 0 || c == 127)
        return FALSE;
    // Fix for keyboards whose keypad has ',' for the locale: both programs read numbers with
    // '.', so the keypad's decimal key always enters the point.
    if (vk == VK_DECIMAL)
        c = '.';
    PostFront(msg->hwnd, msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR,
              static_cast<unsigned char>(c), msg->lParam);
    return TRUE;
}

SHORT WINAPI GetKeyState(int vk) {
    int lock = -1;
    switch (vk) {
    case VK_CAPITAL:
        lock = 0;
        break;
    case VK_NUMLOCK:
        lock = 1;
        break;
    case VK_SCROLL:
        lock = 2;
        break;
    default:
        if (vk < 0 || vk > 255)
            return 0;
        return IsKeyDown(static_cast<UINT>(vk)) ? static_cast<SHORT>(0x8000) : 0;
    }
    const int forced = Hooks().locks[lock];
    return static_cast<SHORT>(forced >= 0 ? forced : LockIndicator(lock));
}

BOOL WINAPI MessageBeep(UINT) {
    return TRUE;
}
