// Keys as the platform reports them: virtual-key codes from the physical key, WM_CHAR from
// TranslateMessage, held keys repeating WM_KEYDOWN, key state and lock indicators.
#include "win32_internal.h"
#include "win32_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <X11/keysym.h>

#include <cstring>
#include <deque>

namespace win32 {
namespace {

bool g_replaying = false;
bool g_down[256] = {};
char g_typed[256] = {}; // the character the last press of each key typed (0: none)
bool g_hasTyped[256] = {};
// The keyboard's modifiers and locks as of the last key event (on Wayland, the only way the
// compositor tells them to a window).
quint32 g_lastModifiers = 0;

// Whether the toolkit runs on an X server we can ask about its keymap and indicators.
bool OnX11() {
    static const bool x11 = [] {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !X11Connect())
            return false;
        if (auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            X11DetectableAutoRepeat(x->display());
        return true;
    }();
    return x11;
}

// Whether the toolkit runs on a Wayland compositor whose keymap we could read.
bool OnWayland() {
    static const bool wayland =
        QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && WaylandConnect();
    return wayland;
}

// The keypad's symbols (KP_Space to KP_Equal), whatever Num Lock made of the key.
bool IsKeypadKeysym(unsigned long keysym) {
    return keysym >= XK_KP_Space && keysym <= XK_KP_Equal;
}

// The toolkit's key codes and the virtual keys they stand for. `use` says where a row holds:
// for a key of the main block (VirtualKeyFromQtKey), of the numeric keypad (KeypadKey), or
// both. QtKeyFromVirtualKey gives back the toolkit key of a virtual key's first row, or none
// when that row is one-way (the locks, system keys and Clear are not replayed).
enum KeyRowUse : unsigned char {
    kMain = 1,
    kKeypad = 2,
    kOneWay = 4,
};

struct QtKeyRow {
    int qt;
    UINT vk;
    unsigned char use;
};

constexpr QtKeyRow kQtKeys[] = {
    // Shifted symbols come back to the key that types them on a US keyboard (Shift+8 is '8').
    {Qt::Key_Exclam, '1', kMain},
    {Qt::Key_At, '2', kMain},
    {Qt::Key_NumberSign, '3', kMain},
    {Qt::Key_Dollar, '4', kMain},
    {Qt::Key_Percent, '5', kMain},
    {Qt::Key_AsciiCircum, '6', kMain},
    {Qt::Key_Ampersand, '7', kMain},
    {Qt::Key_Asterisk, '8', kMain},
    {Qt::Key_ParenLeft, '9', kMain},
    {Qt::Key_ParenRight, '0', kMain},
    // Punctuation keys: unshifted symbol first, then the shifted one.
    {Qt::Key_Minus, VK_OEM_MINUS, kMain},
    {Qt::Key_Underscore, VK_OEM_MINUS, kMain},
    {Qt::Key_Equal, VK_OEM_PLUS, kMain},
    {Qt::Key_Plus, VK_OEM_PLUS, kMain},
    {Qt::Key_BracketLeft, VK_OEM_4, kMain},
    {Qt::Key_BraceLeft, VK_OEM_4, kMain},
    {Qt::Key_BracketRight, VK_OEM_6, kMain},
    {Qt::Key_BraceRight, VK_OEM_6, kMain},
    {Qt::Key_Semicolon, VK_OEM_1, kMain},
    {Qt::Key_Colon, VK_OEM_1, kMain},
    {Qt::Key_Apostrophe, VK_OEM_7, kMain},
    {Qt::Key_QuoteDbl, VK_OEM_7, kMain},
    {Qt::Key_QuoteLeft, VK_OEM_3, kMain},
    {Qt::Key_AsciiTilde, VK_OEM_3, kMain},
    {Qt::Key_Backslash, VK_OEM_5, kMain},
    {Qt::Key_Bar, VK_OEM_5, kMain},
    {Qt::Key_Comma, VK_OEM_COMMA, kMain},
    {Qt::Key_Less, VK_OEM_COMMA, kMain},
    {Qt::Key_Period, VK_OEM_PERIOD, kMain},
    {Qt::Key_Greater, VK_OEM_PERIOD, kMain},
    {Qt::Key_Slash, VK_OEM_2, kMain},
    {Qt::Key_Question, VK_OEM_2, kMain},
    // The keypad's operators and decimal key (its ',' too, for keypads made for such locales).
    {Qt::Key_Asterisk, VK_MULTIPLY, kKeypad},
    {Qt::Key_Plus, VK_ADD, kKeypad},
    {Qt::Key_Minus, VK_SUBTRACT, kKeypad},
    {Qt::Key_Slash, VK_DIVIDE, kKeypad},
    {Qt::Key_Period, VK_DECIMAL, kKeypad},
    {Qt::Key_Comma, VK_DECIMAL, kKeypad},
    // Enter, and the editing and cursor keys, which the keypad's keys are with Num Lock off.
    {Qt::Key_Return, VK_RETURN, kMain | kKeypad},
    {Qt::Key_Enter, VK_RETURN, kMain | kKeypad},
    {Qt::Key_Insert, VK_INSERT, kMain | kKeypad},
    {Qt::Key_Delete, VK_DELETE, kMain | kKeypad},
    {Qt::Key_Home, VK_HOME, kMain | kKeypad},
    {Qt::Key_End, VK_END, kMain | kKeypad},
    {Qt::Key_PageUp, VK_PRIOR, kMain | kKeypad},
    {Qt::Key_PageDown, VK_NEXT, kMain | kKeypad},
    {Qt::Key_Left, VK_LEFT, kMain | kKeypad},
    {Qt::Key_Right, VK_RIGHT, kMain | kKeypad},
    {Qt::Key_Up, VK_UP, kMain | kKeypad},
    {Qt::Key_Down, VK_DOWN, kMain | kKeypad},
    {Qt::Key_Clear, VK_CLEAR, kMain | kKeypad | kOneWay},
    {Qt::Key_Space, VK_SPACE, kMain},
    {Qt::Key_Backspace, VK_BACK, kMain},
    {Qt::Key_Tab, VK_TAB, kMain},
    {Qt::Key_Backtab, VK_TAB, kMain},
    {Qt::Key_Escape, VK_ESCAPE, kMain},
    // Modifiers, locks and system keys.
    {Qt::Key_Shift, VK_SHIFT, kMain},
    {Qt::Key_Control, VK_CONTROL, kMain},
    {Qt::Key_Alt, VK_MENU, kMain},
    {Qt::Key_AltGr, VK_MENU, kMain},
    {Qt::Key_Meta, VK_LWIN, kMain | kOneWay},
    {Qt::Key_CapsLock, VK_CAPITAL, kMain | kOneWay},
    {Qt::Key_NumLock, VK_NUMLOCK, kMain | kOneWay},
    {Qt::Key_ScrollLock, VK_SCROLL, kMain | kOneWay},
    {Qt::Key_Pause, VK_PAUSE, kMain | kOneWay},
    {Qt::Key_Print, VK_SNAPSHOT, kMain | kOneWay},
    {Qt::Key_Menu, VK_APPS, kMain | kOneWay},
};

// The virtual key of the first row for `key` that holds where the key is (kMain or kKeypad).
UINT VirtualKeyFromRows(int key, unsigned char use) {
    for (const QtKeyRow& row : kQtKeys)
        if (row.qt == key && (row.use & use))
            return row.vk;
    return 0;
}

UINT KeypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return VK_NUMPAD0 + static_cast<UINT>(key - Qt::Key_0);
    return VirtualKeyFromRows(key, kKeypad);
}

} // namespace

// Evdev key codes of a US (pc105) keyboard and their symbols at levels 0 and 1, used where
// there is no X server to ask (the offscreen platform) and by the test hooks.
const UsKey* UsKeyByCode(unsigned keycode) {
    static const UsKey keys[] = {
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
    for (const UsKey& k : keys)
        if (k.keycode == keycode)
            return &k;
    return nullptr;
}

const UsKey* UsKeyByKeysym(unsigned long keysym, bool* shifted) {
    for (unsigned code = 8; code < 256; ++code) {
        const UsKey* k = UsKeyByCode(code);
        if (!k)
            continue;
        if (k->level0 == keysym) {
            *shifted = false;
            return k;
        }
    }
    for (unsigned code = 8; code < 256; ++code) {
        const UsKey* k = UsKeyByCode(code);
        if (k && k->level1 == keysym) {
            *shifted = true;
            return k;
        }
    }
    return nullptr;
}

UINT VirtualKeyFromKeysym(unsigned long ks) {
    if (ks >= XK_a && ks <= XK_z)
        return static_cast<UINT>('A' + (ks - XK_a));
    if (ks >= XK_A && ks <= XK_Z)
        return static_cast<UINT>(ks);
    if (ks >= XK_0 && ks <= XK_9)
        return static_cast<UINT>(ks);
    if (ks >= XK_KP_0 && ks <= XK_KP_9)
        return VK_NUMPAD0 + static_cast<UINT>(ks - XK_KP_0);
    if (ks >= XK_F1 && ks <= XK_F24)
        return VK_F1 + static_cast<UINT>(ks - XK_F1);
    switch (ks) {
    case XK_BackSpace:
        return VK_BACK;
    case XK_Tab:
    case XK_ISO_Left_Tab:
        return VK_TAB;
    case XK_Return:
    case XK_KP_Enter:
        return VK_RETURN;
    case XK_Escape:
        return VK_ESCAPE;
    case XK_space:
        return VK_SPACE;
    case XK_Delete:
    case XK_KP_Delete:
        return VK_DELETE;
    case XK_Insert:
    case XK_KP_Insert:
        return VK_INSERT;
    case XK_Home:
    case XK_KP_Home:
        return VK_HOME;
    case XK_End:
    case XK_KP_End:
        return VK_END;
    case XK_Prior:
    case XK_KP_Prior:
        return VK_PRIOR;
    case XK_Next:
    case XK_KP_Next:
        return VK_NEXT;
    case XK_Left:
    case XK_KP_Left:
        return VK_LEFT;
    case XK_Right:
    case XK_KP_Right:
        return VK_RIGHT;
    case XK_Up:
    case XK_KP_Up:
        return VK_UP;
    case XK_Down:
    case XK_KP_Down:
        return VK_DOWN;
    case XK_KP_Begin:
        return VK_CLEAR;
    case XK_KP_Multiply:
        return VK_MULTIPLY;
    case XK_KP_Add:
        return VK_ADD;
    case XK_KP_Separator:
        // The decimal key of keypads made for a decimal comma (German and others).
        return VK_DECIMAL;
    case XK_KP_Subtract:
        return VK_SUBTRACT;
    case XK_KP_Decimal:
        return VK_DECIMAL;
    case XK_KP_Divide:
        return VK_DIVIDE;
    case XK_Shift_L:
    case XK_Shift_R:
        return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R:
        return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
    case XK_ISO_Level3_Shift:
        return VK_MENU;
    case XK_Caps_Lock:
        return VK_CAPITAL;
    case XK_Num_Lock:
        return VK_NUMLOCK;
    case XK_Scroll_Lock:
        return VK_SCROLL;
    case XK_Pause:
        return VK_PAUSE;
    case XK_Print:
        return VK_SNAPSHOT;
    case XK_Super_L:
        return VK_LWIN;
    case XK_Super_R:
        return VK_RWIN;
    case XK_Menu:
        return VK_APPS;
    case XK_minus:
        return VK_OEM_MINUS;
    case XK_equal:
        return VK_OEM_PLUS;
    case XK_bracketleft:
        return VK_OEM_4;
    case XK_bracketright:
        return VK_OEM_6;
    case XK_semicolon:
        return VK_OEM_1;
    case XK_apostrophe:
        return VK_OEM_7;
    case XK_grave:
        return VK_OEM_3;
    case XK_backslash:
        return VK_OEM_5;
    case XK_comma:
        return VK_OEM_COMMA;
    case XK_period:
        return VK_OEM_PERIOD;
    case XK_slash:
        return VK_OEM_2;
    case XK_less:
        return VK_OEM_102;
    default:
        return 0;
    }
}

// From the toolkit's key code alone (no key code of the server): the key that types it on a
// US keyboard, so that shifted symbols come back to their key (Shift+8 is '8', not '*').
UINT VirtualKeyFromQtKey(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<UINT>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<UINT>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    return VirtualKeyFromRows(key, kMain);
}

// The toolkit's key code for a virtual key (for input replayed into a control's widget).
int QtKeyFromVirtualKey(UINT vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return static_cast<int>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0);
    if (vk >= VK_F1 && vk <= VK_F12)
        return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    for (const QtKeyRow& row : kQtKeys)
        if (row.vk == vk)
            return (row.use & kOneWay) ? 0 : row.qt;
    return 0;
}

UINT VirtualKeyOf(const QKeyEvent& e) {
    // Keypad keys have codes of their own, told by the symbol the key typed, which already
    // reflects Num Lock (keypad 7 is VK_NUMPAD7 or VK_HOME). On X11 the toolkit also marks
    // them with its keypad modifier; on Wayland the symbol is all there is.
    const unsigned long typed = e.nativeVirtualKey();
    if (IsKeypadKeysym(typed))
        if (UINT vk = VirtualKeyFromKeysym(typed))
            return vk;
    if (e.modifiers() & Qt::KeypadModifier)
        if (UINT vk = KeypadKey(e.key()))
            return vk;
    // The physical key: the unshifted symbol (level 0 of the first group) of the key code on
    // the display's keymap; a US table where no keymap can be read (the offscreen platform).
    if (quint32 code = e.nativeScanCode()) {
        unsigned long keysym = 0;
        if (OnX11())
            keysym = X11UnshiftedKeysym(code);
        else if (OnWayland())
            keysym = WaylandUnshiftedKeysym(code);
        if (!keysym && !OnX11())
            if (const UsKey* k = UsKeyByCode(code))
                keysym = k->level0;
        if (UINT vk = VirtualKeyFromKeysym(keysym))
            return vk;
    }
    if (UINT vk = VirtualKeyFromQtKey(e.key()))
        return vk;
    // A key unknown to the US layout: its character, if it is a letter or digit.
    QString t = e.text().toUpper();
    if (t.size() == 1 && t[0].unicode() < 128 && t[0].isLetterOrNumber())
        return t[0].unicode();
    return 0;
}

// The keyboard as each posted key message saw it. Applied when the message is taken from the
// queue, so that GetKeyState and TranslateMessage answer for the message being processed even
// when several keys were queued at once.
struct KeySnapshot {
    HWND hwnd;
    UINT msg;
    WPARAM vk;
    LPARAM lParam;
    bool shift, ctrl, alt;
    bool down;
    bool hasText;
    char text;
};

std::deque<KeySnapshot>& Snapshots() {
    static std::deque<KeySnapshot> snapshots;
    return snapshots;
}

bool g_postedDown[256] = {}; // as of the last posted message, for the repeat bit

void PostKeyEvent(HWND hwnd, const QKeyEvent& e) {
    const bool press = e.type() == QEvent::KeyPress;
    g_lastModifiers = e.nativeModifiers();
    // The toolkit reports a held key as release/press pairs marked as repeats (on Wayland,
    // where it repeats keys itself); the platform repeats WM_KEYDOWN alone.
    if (!press && e.isAutoRepeat())
        return;
    UINT vk = VirtualKeyOf(e);
    if (vk == 0 || vk > 255)
        return;
    const Qt::KeyboardModifiers mods = e.modifiers();
    const bool alt = (mods & Qt::AltModifier) || (vk == VK_MENU && press);
    const bool ctrl = (mods & Qt::ControlModifier) != 0;
    const bool sys = (alt && !ctrl) || vk == VK_F10;

    LPARAM lParam = 1 | (static_cast<LPARAM>(e.nativeScanCode() & 0xFF) << 16);
    if (alt)
        lParam |= 1L << 29;
    KeySnapshot snap{
        hwnd,  0,     vk, 0, (mods & Qt::ShiftModifier) != 0, ctrl, (mods & Qt::AltModifier) != 0,
        press, false, 0};
    if (press) {
        if (g_postedDown[vk])
            lParam |= 1L << 30; // the key was already down: a repeat
        g_postedDown[vk] = true;
        const QString text = e.text();
        snap.hasText = true;
        snap.text =
            text.size() == 1 && text[0].unicode() < 256 ? static_cast<char>(text[0].unicode()) : 0;
        snap.msg = sys ? WM_SYSKEYDOWN : WM_KEYDOWN;
    } else {
        g_postedDown[vk] = false;
        lParam |= (1L << 30) | (1L << 31);
        snap.msg = sys ? WM_SYSKEYUP : WM_KEYUP;
    }
    snap.lParam = lParam;
    Snapshots().push_back(snap);
    Post(hwnd, snap.msg, vk, lParam);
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
            g_down[s.vk] = s.down;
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

bool IsReplayingInput() {
    return g_replaying;
}

void ReplayKeyToWidget(QWidget* widget, UINT msg, WPARAM wParam, LPARAM) {
    if (!widget)
        return;
    Qt::KeyboardModifiers mods;
    if (g_down[VK_SHIFT])
        mods |= Qt::ShiftModifier;
    if (g_down[VK_CONTROL])
        mods |= Qt::ControlModifier;
    if (g_down[VK_MENU])
        mods |= Qt::AltModifier;
    g_replaying = true;
    if (msg == WM_KEYDOWN || msg == WM_KEYUP) {
        int key = QtKeyFromVirtualKey(static_cast<UINT>(wParam));
        if (key) {
            QKeyEvent e(msg == WM_KEYDOWN ? QEvent::KeyPress : QEvent::KeyRelease, key, mods);
            QCoreApplication::sendEvent(widget, &e);
        }
    } else if (msg == WM_CHAR) {
        char c = static_cast<char>(wParam);
        if (static_cast<unsigned char>(c) >= 32 && c != 127) {
            QString text = QString::fromLatin1(&c, 1);
            QKeyEvent e(QEvent::KeyPress, 0, mods & ~Qt::ControlModifier, text);
            QCoreApplication::sendEvent(widget, &e);
        }
    }
    g_replaying = false;
}

// The character a key types when no toolkit event said so (keys posted by a program).
char CharOfVirtualKey(UINT vk) {
    const bool shift = g_down[VK_SHIFT], ctrl = g_down[VK_CONTROL];
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl)
            return static_cast<char>(vk - 'A' + 1);
        return static_cast<char>(shift ? vk : vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9')
        return static_cast<char>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return static_cast<char>('0' + (vk - VK_NUMPAD0));
    switch (vk) {
    case VK_RETURN:
        return ctrl ? 10 : 13;
    case VK_BACK:
        return 8;
    case VK_TAB:
        return 9;
    case VK_ESCAPE:
        return 27;
    case VK_SPACE:
        return ' ';
    case VK_MULTIPLY:
        return '*';
    case VK_ADD:
        return '+';
    case VK_SUBTRACT:
        return '-';
    case VK_DECIMAL:
        return '.';
    case VK_DIVIDE:
        return '/';
    default:
        return 0;
    }
}

int LockIndicator(int which) {
    int forced = Hooks().locks[which];
    if (forced >= 0)
        return forced;
    if (OnX11())
        return X11LockIndicator(which);
    if (OnWayland())
        return WaylandLockIndicator(which, g_lastModifiers);
    return 0;
}

void ResetKeyboard() {
    std::memset(g_down, 0, sizeof g_down);
    std::memset(g_postedDown, 0, sizeof g_postedDown);
    Snapshots().clear();
    std::memset(g_typed, 0, sizeof g_typed);
    std::memset(g_hasTyped, 0, sizeof g_hasTyped);
}

} // namespace win32

using namespace win32;

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    UINT vk = static_cast<UINT>(msg->wParam);
    if (vk > 255)
        return FALSE;
    // The Delete key types no character (127 would collide with nothing, but the platform
    // sends none).
    if (vk == VK_DELETE)
        return FALSE;
    char c = g_hasTyped[vk] ? g_typed[vk] : CharOfVirtualKey(vk);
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
    switch (vk) {
    case VK_CAPITAL:
        return static_cast<SHORT>(LockIndicator(0));
    case VK_NUMLOCK:
        return static_cast<SHORT>(LockIndicator(1));
    case VK_SCROLL:
        return static_cast<SHORT>(LockIndicator(2));
    default:
        if (vk < 0 || vk > 255)
            return 0;
        return g_down[vk] ? static_cast<SHORT>(0x8000) : 0;
    }
}

BOOL WINAPI MessageBeep(UINT) {
    return TRUE;
}
