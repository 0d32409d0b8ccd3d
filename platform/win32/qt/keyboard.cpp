// The toolkit's key events as the platform reports keys: the virtual key of the physical key
// (from the desktop's keymap), the posted key messages with a snapshot for TranslateMessage,
// held keys repeating WM_KEYDOWN alone, keys replayed into a control's own widget, and the lock
// indicators. TranslateMessage and the key state are the model's (keys.cpp).
#include "win32_internal.h"
#include "win32_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <X11/keysym.h>

namespace win32 {
namespace {

bool g_replaying = false;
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

// The virtual key of a toolkit key event (physical key, keypad aware).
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

} // namespace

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
    KeySnapshot snap;
    snap.hwnd = hwnd;
    snap.vk = vk;
    snap.shift = (mods & Qt::ShiftModifier) != 0;
    snap.ctrl = ctrl;
    snap.alt = (mods & Qt::AltModifier) != 0;
    if (press) {
        if (NoteKeyPosted(vk, true))
            lParam |= 1L << 30; // the key was already down: a repeat
        const QString text = e.text();
        snap.hasText = true;
        snap.text =
            text.size() == 1 && text[0].unicode() < 256 ? static_cast<char>(text[0].unicode()) : 0;
        snap.msg = sys ? WM_SYSKEYDOWN : WM_KEYDOWN;
    } else {
        NoteKeyPosted(vk, false);
        lParam |= (1L << 30) | (1L << 31);
        snap.msg = sys ? WM_SYSKEYUP : WM_KEYUP;
    }
    snap.lParam = lParam;
    KeepKeySnapshot(snap);
    Post(hwnd, snap.msg, vk, lParam);
}

bool IsReplayingInput() {
    return g_replaying;
}

void ReplayKeyToWidget(QWidget* widget, UINT msg, WPARAM wParam, LPARAM) {
    if (!widget)
        return;
    Qt::KeyboardModifiers mods;
    if (IsKeyDown(VK_SHIFT))
        mods |= Qt::ShiftModifier;
    if (IsKeyDown(VK_CONTROL))
        mods |= Qt::ControlModifier;
    if (IsKeyDown(VK_MENU))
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

int LockIndicator(int which) {
    if (OnX11())
        return X11LockIndicator(which);
    if (OnWayland())
        return WaylandLockIndicator(which, g_lastModifiers);
    return 0;
}

} // namespace win32
