// The test hooks of win32_test.h: input injected through the same paths as real input, and
// the answers to modal boxes plugged into the stand-in's hook state (hooks.h).
#include "win32_test.h"

#include "edit.h"
#include "menu_pick.h"
#include "menubar.h"
#include "profile_fault.h"
#include "toolbar.h"
#include "win32_internal.h"
#include "win32_keys.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>

#include <X11/keysym.h>

#include <strings.h>

#include <functional>

using namespace win32;

namespace win32test {
namespace {

// Forgets the classes the program registered; the stand-in's own classes stay. Called once no
// window is left.
void ForgetProgramClasses() {
    for (const std::string& name : ProgramClassNames())
        UnregisterClassA(name.c_str(), nullptr);
}

// Each KEYMOD bit maps on its own to its Qt flag, and unknown bits are dropped. For example,
// KEYMOD_SHIFT | KEYMOD_KEYPAD (9) gives ShiftModifier | KeypadModifier.
Qt::KeyboardModifiers QtModifiers(unsigned m) {
    Qt::KeyboardModifiers q;
    if (m & KEYMOD_SHIFT)
        q |= Qt::ShiftModifier;
    if (m & KEYMOD_CONTROL)
        q |= Qt::ControlModifier;
    if (m & KEYMOD_ALT)
        q |= Qt::AltModifier;
    if (m & KEYMOD_KEYPAD)
        q |= Qt::KeypadModifier;
    return q;
}

// The widget that receives keys: the one of the focus window, else of the active window.
QWidget* KeyTarget() {
    // Falls back from the focus window to the active window, then to the last handle
    // TopLevelHandles lists. This way keys still land somewhere when the program has set neither.
    HWND h = GetFocus();
    if (!h)
        h = GetActiveWindow();
    if (!h) {
        auto tops = TopLevelHandles();
        if (!tops.empty())
            h = tops.back();
    }
    Window* w = FromHandle(h);
    if (!w)
        return nullptr;
    // A window that has a client widget takes keys there rather than on its outer widget.
    return ClientOf(*w) ? ClientOf(*w) : WidgetOf(*w);
}

void SendKey(bool press, int qtKey, unsigned mods, quint32 scanCode, const QString& text,
             bool autoRepeat) {
    // A toolkit application has to exist before any widget can be looked up or sent an event.
    EnsureApplication();
    QWidget* target = KeyTarget();
    if (!target)
        return;
    // The native virtual key and native modifiers are left 0. The scan code carries the X key code
    // for X11Key, and 0 for VirtualKey.
    QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, QtModifiers(mods), scanCode,
                0, 0, text, autoRepeat);
    // sendEvent delivers at once, so the target has handled the key before this returns. When
    // there is no target, the key is dropped without a trace.
    QCoreApplication::sendEvent(target, &e);
}

// The toolkit's key code and text for an X keysym, as X11 input would give them.
void QtKeyOfKeysym(unsigned long ks, unsigned mods, int* key, QString* text) {
    *text = QString();
    // Printable ASCII keysyms equal their character codes. Letters get the upper-case key code:
    // 'a' (0x61) gives key 0x41, Qt::Key_A, with text "a". With Control a letter's text becomes
    // its control character: 'c' & 0x1f = 3.
    if (ks >= 0x20 && ks <= 0x7e) {
        char c = static_cast<char>(ks);
        *key = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
        if ((mods & KEYMOD_CONTROL) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            *text = QString(QChar((c & 0x1f)));
        else
            *text = QString(QLatin1Char(c));
        return;
    }
    // Keypad digits become the plain digit keys with their digit as text; KP_7 gives Qt::Key_7 and
    // "7". The keypad flag is added by the caller.
    if (ks >= XK_KP_0 && ks <= XK_KP_9) {
        *key = Qt::Key_0 + static_cast<int>(ks - XK_KP_0);
        *text = QString(QLatin1Char(static_cast<char>('0' + (ks - XK_KP_0))));
        return;
    }
    // The keypad operators and the editing keys get a fixed key and text. ISO_Left_Tab (Shift+Tab)
    // gives Backtab with no text.
    switch (ks) {
    case XK_KP_Multiply:
        *key = Qt::Key_Asterisk, *text = QStringLiteral("*");
        return;
    case XK_KP_Add:
        *key = Qt::Key_Plus, *text = QStringLiteral("+");
        return;
    case XK_KP_Subtract:
        *key = Qt::Key_Minus, *text = QStringLiteral("-");
        return;
    case XK_KP_Divide:
        *key = Qt::Key_Slash, *text = QStringLiteral("/");
        return;
    case XK_KP_Decimal:
        *key = Qt::Key_Period, *text = QStringLiteral(".");
        return;
    case XK_KP_Enter:
        *key = Qt::Key_Enter, *text = QStringLiteral("\r");
        return;
    case XK_Return:
        *key = Qt::Key_Return, *text = QStringLiteral("\r");
        return;
    case XK_BackSpace:
        *key = Qt::Key_Backspace, *text = QStringLiteral("\b");
        return;
    case XK_Tab:
        *key = Qt::Key_Tab, *text = QStringLiteral("\t");
        return;
    case XK_ISO_Left_Tab:
        *key = Qt::Key_Backtab;
        return;
    case XK_Escape:
        *key = Qt::Key_Escape, *text = QString(QChar(27));
        return;
    case XK_Delete:
        *key = Qt::Key_Delete, *text = QString(QChar(127));
        return;
    default:
        *key = QtKeyFromVirtualKey(VirtualKeyFromKeysym(ks));
        return;
    }
}

bool IsKeypadCode(unsigned code) {
    // These key codes count as the keypad. X11Key uses them to choose the keypad's level and flag,
    // and TypeText refuses keys among them.
    return code == 63 || (code >= 79 && code <= 91) || code == 104 || code == 106;
}

void X11Key(bool press, unsigned keycode, unsigned mods, bool autoRepeat) {
    // Key codes missing from the US table are ignored, so neither a press nor a release is sent.
    const UsKey* k = UsKeyByCode(keycode);
    if (!k)
        return;
    bool keypad = IsKeypadCode(keycode);
    // The keypad as with Num Lock on: its digits and point.
    unsigned long ks = (keypad || (mods & KEYMOD_SHIFT)) ? k->level1 : k->level0;
    int key = 0;
    QString text;
    QtKeyOfKeysym(ks, mods, &key, &text);
    // Keypad keys also get KEYMOD_KEYPAD. The key code itself is passed as the scan code.
    SendKey(press, key, keypad ? (mods | KEYMOD_KEYPAD) : mods, keycode, text, autoRepeat);
}

QWidget* MouseTarget(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    // A hidden or disabled window, or an unknown handle, takes no clicks. This matches what Click
    // reports.
    if (!w || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd))
        return nullptr;
    // A window whose class has a factory is clicked on its own widget; any other window is clicked
    // on its client widget.
    return w->cls->factory ? WidgetOf(*w) : ClientOf(*w);
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    // Press and release name the left button; a move names none. `buttons` is the state after the
    // event: held during the press and empty after the release. The global position comes from the
    // widget's own mapping.
    QMouseEvent e(type, QPointF(pos), QPointF(target->mapToGlobal(pos)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// Searches depth first. Each child is tested before its own descendants and before its next
// sibling, which gives the creation order the header promises. The parent itself is never tested.
void Collect(HWND parent, const char* cls, const char* text, int id, std::vector<HWND>& out) {
    Window* p = FromHandle(parent);
    if (!p)
        return;
    for (HWND c : p->children) {
        Window* w = FromHandle(c);
        // A child handle that no longer resolves is skipped together with everything below it.
        if (!w)
            continue;
        // Class names compare without regard to case. The text must match exactly, and an id of -1
        // matches any id.
        bool ok = (!cls || strcasecmp(w->cls->name.c_str(), cls) == 0) &&
                  (!text || w->text == text) && (id == -1 || w->id == id);
        if (ok)
            out.push_back(c);
        Collect(c, cls, text, id, out);
    }
}

// The hook a test set and the boxes it answered; the stand-in only sees a forwarding hook.
std::function<int(const MessageBoxCall&)>& MessageBoxAnswer() {
    // Function-local statics, so both exist on first use. Reset empties them explicitly.
    static std::function<int(const MessageBoxCall&)> answer;
    return answer;
}
std::vector<MessageBoxCall>& AnsweredBoxes() {
    static std::vector<MessageBoxCall> log;
    return log;
}

} // namespace

void Reset() {
    EnsureApplication();
    // Windows go first. Emptying the queue afterwards drops whatever their destruction posted, and
    // classes can only be forgotten once no window uses them.
    for (HWND h : TopLevelHandles())
        DestroySilently(h);
    ResetQueue();
    ForgetHeldKeys();
    ResetMenus();
    ResetKeyState();
    ForgetProgramClasses();
    CloseHelp();
    // A default HookState undoes the desktop size, message filter, box and file hooks, watchdog
    // and lock overrides in one step.
    Hooks() = HookState{};
    win32::ProfileWriteFault() = nullptr;
    MessageBoxAnswer() = nullptr;
    AnsweredBoxes().clear();
    // Flushes widgets that were scheduled for deferred deletion, so none survives into the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SetDesktopSize(int width, int height) {
    Hooks().desktopWidth = width;
    Hooks().desktopHeight = height;
    // The flag marks the size as set by a test; Reset clears it again.
    Hooks().desktopSet = true;
}

void X11KeyDown(unsigned keycode, unsigned modifiers, bool autoRepeat) {
    X11Key(true, keycode, modifiers, autoRepeat);
}

void X11KeyUp(unsigned keycode, unsigned modifiers, bool autoRepeat) {
    X11Key(false, keycode, modifiers, autoRepeat);
}

namespace {
void VirtualKey(bool press, UINT vk, char ch, unsigned mods, bool autoRepeat) {
    int key = 0;
    QString text;
    unsigned char c = static_cast<unsigned char>(ch);
    // On the keypad the key comes from the virtual key, with keypad Enter turned into Key_Enter.
    // For example, (VK_RETURN, '\r', KEYMOD_KEYPAD) gives Qt::Key_Enter with text "\r".
    if (mods & KEYMOD_KEYPAD) {
        key = QtKeyFromVirtualKey(vk);
        if (vk == VK_RETURN)
            key = Qt::Key_Enter;
    } else if (c >= 0x20 && c < 0x7f) {
        key = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; // shifted symbols keep their code
    } else {
        key = QtKeyFromVirtualKey(vk);
    }
    // The text is the character whenever one is given, even on the keypad. A character of 0 types
    // nothing.
    if (c)
        text = QString(QChar(c));
    SendKey(press, key, mods, 0, text, autoRepeat);
}
} // namespace

void KeyDown(UINT vk, char ch, unsigned modifiers, bool autoRepeat) {
    VirtualKey(true, vk, ch, modifiers, autoRepeat);
}

void KeyUp(UINT vk, char ch, unsigned modifiers) {
    // A release is never marked as auto-repeat.
    VirtualKey(false, vk, ch, modifiers, false);
}

void PressKey(UINT vk, char ch, unsigned modifiers) {
    // Nothing is pumped between the two, so both key events reach the widget before any message is
    // dispatched.
    KeyDown(vk, ch, modifiers);
    KeyUp(vk, ch, modifiers);
}

void TypeText(const char* text) {
    // A null text types nothing, and the loop stops at the terminator.
    for (const char* p = text; p && *p; ++p) {
        unsigned long ks;
        switch (*p) {
        case '\n':
        case '\r':
            ks = XK_Return;
            break;
        case '\b':
            ks = XK_BackSpace;
            break;
        case '\t':
            ks = XK_Tab;
            break;
        default:
            // Other bytes are used as keysyms directly; Latin-1 keysyms equal their codes.
            ks = static_cast<unsigned char>(*p);
            break;
        }
        bool shifted = false;
        const UsKey* k = UsKeyByKeysym(ks, &shifted);
        // Characters the US table has no key for, or finds on a keypad key, are dropped without a
        // key press.
        if (!k || IsKeypadCode(k->keycode))
            continue;
        // Only Shift is ever added; `shifted` says the table found the character on the key's
        // shifted level.
        unsigned mods = shifted ? KEYMOD_SHIFT : KEYMOD_NONE;
        X11KeyDown(k->keycode, mods);
        X11KeyUp(k->keycode, mods);
    }
}

bool Click(HWND hwnd) {
    QWidget* t = MouseTarget(hwnd);
    if (!t)
        return false;
    QPoint c = t->rect().center();
    // The press alone may destroy, hide or disable the window, for example a button that closes
    // its dialog. The release is then not sent, but the click still counts as made.
    SendMouse(t, QEvent::MouseButtonPress, c, Qt::LeftButton);
    if (!MouseTarget(hwnd))
        return true;
    // The release goes to the widget that took the press, at the same point.
    SendMouse(t, QEvent::MouseButtonRelease, c, Qt::NoButton);
    return true;
}

bool ClickChild(HWND parent, int id) {
    auto found = FindWindows(parent, nullptr, nullptr, id);
    // Only the first match in depth-first order is clicked. Click can still fail if that match is
    // hidden or disabled.
    return !found.empty() && Click(found.front());
}

bool ClickChildByText(HWND parent, const char* text) {
    auto found = FindWindows(parent, nullptr, text, -1);
    return !found.empty() && Click(found.front());
}

namespace {
// A user's click (or double click) on an item, on the list's viewport where the item shows.
bool ClickListBoxItem(HWND hwnd, int index, bool twice) {
    auto* l = WidgetOf<QListWidget>(hwnd);
    if (!l || index < 0 || index >= l->count() || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd))
        return false;
    // Scrolling first puts the item inside the viewport, so its visual rectangle is a point the
    // viewport can be clicked at.
    l->scrollToItem(l->item(index));
    QWidget* viewport = l->viewport();
    QPoint p = l->visualItemRect(l->item(index)).center();
    SendMouse(viewport, QEvent::MouseButtonPress, p, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, p, Qt::NoButton);
    // A double click arrives as press, release, double-click press and release, the order the
    // toolkit delivers a real one in.
    if (twice) {
        SendMouse(viewport, QEvent::MouseButtonDblClick, p, Qt::LeftButton);
        SendMouse(viewport, QEvent::MouseButtonRelease, p, Qt::NoButton);
    }
    return true;
}
} // namespace

bool ClickListItem(HWND listBox, int index) {
    return ClickListBoxItem(listBox, index, false);
}
bool DoubleClickListItem(HWND listBox, int index) {
    return ClickListBoxItem(listBox, index, true);
}

std::string HoverToolbarButton(HWND toolbar, UINT id) {
    auto* t = WidgetOf<ToolbarWidget>(toolbar);
    // No mouse event is sent; the tip is asked for directly. The result is empty when no button
    // has this command.
    if (!t || !t->byCommand(static_cast<int>(id)))
        return {};
    return t->askTip(static_cast<int>(id));
}

namespace {
// A guarded pointer becomes null if the button is destroyed while held. Release then returns false
// instead of using a deleted widget.
QPointer<QWidget> g_heldButton;
}

bool PressToolbarButton(HWND toolbar, UINT id) {
    auto* t = WidgetOf<ToolbarWidget>(toolbar);
    ToolbarButton* button = t ? t->byCommand(static_cast<int>(id)) : nullptr;
    QWidget* b = button ? button->widget.data() : nullptr;
    // A disabled button or a hidden toolbar refuses the press, and nothing is held.
    if (!b || !b->isEnabled() || !IsWindowVisible(toolbar))
        return false;
    // Only one button is held. A second press replaces the first without releasing it.
    g_heldButton = b;
    SendMouse(b, QEvent::MouseButtonPress, b->rect().center(), Qt::LeftButton);
    return true;
}

bool ReleaseToolbarButton(HWND, bool overButton) {
    // The toolbar argument is ignored; the release goes to whichever button the last press held,
    // and the hold is cleared even when it fails.
    QWidget* b = g_heldButton;
    g_heldButton = nullptr;
    if (!b)
        return false;
    // A point outside the button's rectangle, as when the user drags off before letting go.
    QPoint at = overButton ? b->rect().center() : QPoint(-10, -10);
    SendMouse(b, QEvent::MouseButtonRelease, at, Qt::NoButton);
    return true;
}

bool IsCaretBlinking(HWND hwnd) {
    auto* e = WidgetOf<EditWidget>(hwnd);
    return e && e->blinking;
}

bool ChooseMenuCommand(HWND window, UINT id) {
    // Id 0 is refused here, because PickMenuItem would only begin menu mode for it and still
    // report success.
    return id != 0 && PickMenuItem(window, id, true);
}
bool HighlightMenuItem(HWND window, UINT id) {
    // With id 0 this enters menu mode with nothing highlighted, and the menu stays open until
    // CloseMenu.
    return PickMenuItem(window, id, false);
}
void CloseMenu(HWND window) {
    EndMenuMode(window);
}

bool HoverMenuBar(HWND window, int position) {
    Window* w = FromHandle(window);
    QMenuBar* bar = w ? MenuBarOf(*w) : nullptr;
    if (!bar || !bar->isVisible())
        return false;
    // Any negative position sends Leave, which carries no coordinates.
    if (position < 0) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(bar, &leave);
        return true;
    }
    const QList<QAction*> actions = bar->actions();
    // A position past the bar's last action fails, and no event is sent.
    if (position >= actions.size())
        return false;
    // The mouse moves to the centre of the action's rectangle, with no button held.
    SendMouse(bar, QEvent::MouseMove, bar->actionGeometry(actions[position]).center(),
              Qt::NoButton);
    return true;
}

bool MenuBarKey(HWND window, UINT vk) {
    Window* w = FromHandle(window);
    QMenuBar* bar = w ? MenuBarOf(*w) : nullptr;
    if (!bar)
        return false;
    if (vk == VK_MENU) {
        // As the toolkit delivers Alt: the shortcut check first, then press and release.
        QWidget* target = KeyTarget();
        if (!target)
            return false;
        QKeyEvent check(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(target, &check);
        SendKey(true, Qt::Key_Alt, KEYMOD_ALT, 64, QString(), false);
        SendKey(false, Qt::Key_Alt, KEYMOD_NONE, 64, QString(), false);
        return true;
    }
    int key = QtKeyFromVirtualKey(vk);
    // Virtual keys with no toolkit key fail before anything is sent.
    if (!key)
        return false;
    // An open drop-down has the keyboard; otherwise the bar takes the key.
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = bar;
    // Letters are sent with lower-case text so that they match mnemonics; 'F' gives text "f".
    // Other keys carry no text.
    QString text = (vk >= 'A' && vk <= 'Z') ? QString(QChar(vk - 'A' + 'a')) : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
    return true;
}

int HighlightedMenuBarItem(HWND window) {
    Window* w = FromHandle(window);
    QMenuBar* bar = w ? MenuBarOf(*w) : nullptr;
    if (!bar || !bar->activeAction())
        return -1;
    // The index counts every action on the bar, so it matches HoverMenuBar's positions.
    return static_cast<int>(bar->actions().indexOf(bar->activeAction()));
}

bool IsMenuItemChecked(HWND window, UINT id) {
    UINT state = GetMenuState(GetMenu(window), id, MF_BYCOMMAND);
    // GetMenuState returns (UINT)-1 when no item has the command, so a missing item is neither
    // checked nor enabled.
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED);
}

bool IsMenuItemEnabled(HWND window, UINT id) {
    UINT state = GetMenuState(GetMenu(window), id, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

// Each message is removed before it is handled. The pump returns false as soon as the queue is
// empty, and true on WM_QUIT, which is not dispatched.
bool PumpMessages(int* exitCode) {
    EnsureApplication();
    // A procedure that never validates its window would be painted forever; stop then.
    for (int guard = 0; guard < 100000; ++guard) {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            return false;
        if (msg.message == WM_QUIT) {
            if (exitCode)
                *exitCode = static_cast<int>(msg.wParam);
            return true;
        }
        // The filter sees the message before TranslateMessage. When it consumes the message,
        // neither translation nor dispatch happens.
        if (Hooks().messageFilter && Hooks().messageFilter(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return false;
}

void SetMessageFilter(std::function<bool(MSG&)> filter) {
    Hooks().messageFilter = std::move(filter);
}

void RunWhenIdle(std::function<void()> action) {
    AddIdleAction(std::move(action));
}

Picture ClientPicture(HWND hwnd) {
    Picture picture;
    Window* w = FromHandle(hwnd);
    QWidget* widget = !w ? nullptr : ClientOf(*w) ? ClientOf(*w) : WidgetOf(*w);
    // An unknown window or one without widgets gives a 0 x 0 picture with no pixels.
    if (!widget)
        return picture;
    // grab renders the widget now. Converting to RGB32 makes pixel() return opaque red, green and
    // blue whatever the widget's own format.
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
    // Rows go on the outside, so the pixel at (x, y) lands at y * width + x, the index Picture::at
    // reads.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const QRgb c = image.pixel(x, y);
            picture.pixels.push_back(RGB(qRed(c), qGreen(c), qBlue(c)));
        }
    return picture;
}

std::string WindowText(HWND hwnd) {
    int n = GetWindowTextLengthA(hwnd);
    // One extra byte holds the terminator GetWindowTextA writes.
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    int got = GetWindowTextA(hwnd, s.data(), n + 1);
    // Resizes to what was actually copied. For "OK": n = 2, a buffer of 3 and got = 2 give "OK"
    // without the terminator.
    s.resize(static_cast<std::size_t>(got));
    return s;
}

HWND FindTopLevel(const char* className, const char* title) {
    return FindWindowA(className, title);
}

std::vector<HWND> FindWindows(HWND parent, const char* className, const char* text, int id) {
    std::vector<HWND> out;
    if (parent) {
        Collect(parent, className, text, id, out);
    } else {
        for (HWND h : TopLevelHandles())
            Collect(h, className, text, id, out);
    }
    return out;
}

std::vector<HWND> TopLevelWindows() {
    return TopLevelHandles();
}

std::string AccessibleName(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    if (!w || !WidgetOf(*w))
        return {};
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(WidgetOf(*w));
    // The result is empty when the widget has no accessible interface.
    return a ? ToAnsi(a->text(QAccessible::Name)) : std::string();
}

std::string AccessibleText(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    if (!w || !WidgetOf(*w))
        return {};
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(WidgetOf(*w));
    if (!a)
        return {};
    // A text interface gives the whole text, from 0 to its character count. Otherwise the Value is
    // used, and the Name when the Value is empty.
    if (QAccessibleTextInterface* t = a->textInterface())
        return ToAnsi(t->text(0, t->characterCount()));
    QString value = a->text(QAccessible::Value);
    return ToAnsi(value.isEmpty() ? a->text(QAccessible::Name) : value);
}

std::vector<std::string> AccessibleItems(HWND hwnd) {
    std::vector<std::string> names;
    Window* w = FromHandle(hwnd);
    if (!w || !WidgetOf(*w))
        return names;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(WidgetOf(*w));
    if (!a)
        return names;
    // Parts without a name of their own are looked into (a list's viewport, for example).
    std::function<void(QAccessibleInterface*, int)> collect = [&](QAccessibleInterface* node,
                                                                  int depth) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* c = node->child(i);
            if (!c)
                continue;
            QAccessible::Role role = c->role();
            // Scroll bars are left out, since they are not among a control's items.
            if (role == QAccessible::ScrollBar)
                continue;
            QString name = c->text(QAccessible::Name);
            // Only depths 0 to 2 descend, so nodes four levels below the control are the deepest
            // read. An unnamed node with children at that depth is skipped. An unnamed node
            // without children is listed as an empty string.
            if (name.isEmpty() && c->childCount() > 0) {
                if (depth < 3)
                    collect(c, depth + 1);
                continue;
            }
            names.push_back(ToAnsi(name));
        }
    };
    collect(a, 0);
    return names;
}

int PaintCount(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    // An unknown window reports 0 paints.
    return w ? w->paintCount : 0;
}

void SetMessageBoxHook(std::function<int(const MessageBoxCall&)> hook) {
    MessageBoxAnswer() = std::move(hook);
    if (!MessageBoxAnswer()) {
        Hooks().messageBox = nullptr;
        return;
    }
    Hooks().messageBox = [](HWND owner, const std::string& text, const std::string& caption,
                            UINT type) {
        MessageBoxCall call{owner, text, caption, type};
        // The call is logged before it is answered, so a box opened from inside the answer appears
        // after it in the log.
        AnsweredBoxes().push_back(call);
        // A copy: the answer may set another hook while it runs.
        auto answer = MessageBoxAnswer();
        return answer(call);
    };
}

const std::vector<MessageBoxCall>& MessageBoxLog() {
    return AnsweredBoxes();
}
void ClearMessageBoxLog() {
    AnsweredBoxes().clear();
}

void SetFileDialogHook(std::function<std::string(bool, const OPENFILENAMEA&)> hook) {
    Hooks().fileDialog = std::move(hook);
}

void SetProfileWriteHook(std::function<int(const char*)> hook) {
    win32::ProfileWriteFault() = std::move(hook);
}

void SetModalWatchdog(int milliseconds, std::function<void(const std::string&)> onExpire) {
    Hooks().watchdogMs = milliseconds;
    Hooks().watchdogExpired = std::move(onExpire);
}

std::string HelpViewerText() {
    return HelpText();
}
bool IsHelpViewerOpen() {
    return HelpOpen();
}
std::string FindHelpFile(const char* name, const char* executable, const char* dataDir,
                         std::vector<std::string>* searched) {
    QStringList folders;
    QString found =
        win32::FindHelpFile(QString::fromLocal8Bit(name), QString::fromLocal8Bit(executable),
                            QString::fromLocal8Bit(dataDir), &folders);
    if (searched) {
        // The list is cleared first, so it holds only this search's folders, in the order tried.
        searched->clear();
        for (const QString& folder : folders)
            searched->push_back(folder.toLocal8Bit().toStdString());
    }
    return found.toLocal8Bit().toStdString();
}

void SetLockIndicators(int capsLock, int numLock, int scrollLock) {
    // The index order (Caps, Num, Scroll) matches the names X11LockIndicator asks the X server
    // about.
    Hooks().locks[0] = capsLock;
    Hooks().locks[1] = numLock;
    Hooks().locks[2] = scrollLock;
}

} // namespace win32test
