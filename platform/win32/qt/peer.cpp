// The Qt backend of the window model: the peer that shows a window with Qt widgets, and the
// event loop, the screen and the pointer as the model asks for them.
#include "win32_internal.h"
#include "win32_widgets.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <chrono>

namespace win32 {

// ---- The peer -------------------------------------------------------------------------------

QtPeer::QtPeer(Window& window) : window_(window) {
    Window& w = window_;
    // Standard controls make their own widget; every other class gets the generic frame.
    Window* parentWindow = w.isTopLevel() ? nullptr : FromHandle(w.parent);
    QWidget* parentClient = parentWindow ? ClientOf(*parentWindow) : nullptr;
    if (w.cls->factory) {
        QWidget* made = reinterpret_cast<WidgetFactory>(w.cls->factory)(w, parentClient);
        widget = made;
        client = made;
    } else {
        auto* frame = new FrameWidget(w.hwnd, parentClient);
        widget = frame;
        client = frame->client();
    }
    TagWidget(widget, w.hwnd);
    if (!w.isTopLevel())
        widget->hide(); // until ShowWindow; a shown parent must not show it
}

QtPeer::~QtPeer() {
    QWidget* gone = widget;
    widget = nullptr;
    client = nullptr;
    menuBar = nullptr;
    if (gone) {
        gone->hide();
        gone->setProperty("win32.hwnd", QVariant());
        // A window can be destroyed from inside one of its widget's own event handlers.
        gone->deleteLater();
    }
}

void QtPeer::attached() {
    Window& w = window_;
    if (w.isTopLevel() && w.menu)
        AttachMenuBar(w);
    // The class cursor over the client area, the class icon on the frame.
    Cursor* cursor = CursorFromHandle(w.cls->wc.hCursor);
    if (cursor && !w.cls->factory && client)
        client->setCursor(CursorShapeOf(*cursor));
    if (w.isTopLevel())
        iconChanged(w.cls->wc.hIcon ? w.cls->wc.hIcon : w.cls->wc.hIconSm);
    applyGeometry();
}

void QtPeer::menuChanged() {
    AttachMenuBar(window_);
}

void QtPeer::makeModal() {
    if (widget)
        widget->setWindowModality(Qt::ApplicationModal);
}

void QtPeer::show(int cmd) {
    if (!widget)
        return;
    if (cmd == SW_HIDE) {
        widget->hide();
    } else if (window_.isTopLevel()) {
        if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE)
            widget->showMinimized();
        else if (cmd == SW_MAXIMIZE && (window_.style & WS_MAXIMIZEBOX))
            widget->showMaximized();
        else
            widget->showNormal();
        if (cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE) {
            widget->raise();
            widget->activateWindow();
        }
    } else {
        widget->show();
    }
}

bool QtPeer::hidden() const {
    return !widget || widget->isHidden();
}

bool QtPeer::minimized() const {
    return widget && widget->isMinimized();
}

bool QtPeer::maximized() const {
    return widget && widget->isMaximized();
}

void QtPeer::applyGeometry() {
    if (!widget)
        return;
    if (auto* frame = dynamic_cast<FrameWidget*>(widget.data())) {
        frame->layoutFromModel();
        return;
    }
    // Standard controls: the widget is the whole window.
    const RECT& r = window_.rect;
    widget->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void QtPeer::reparented() {
    Window* parent = FromHandle(window_.parent);
    if (!widget || !parent)
        return;
    bool visible = !widget->isHidden();
    widget->setParent(ClientOf(*parent));
    applyGeometry();
    widget->setVisible(visible);
}

void QtPeer::raise() {
    if (widget)
        widget->raise();
}

void QtPeer::lower() {
    if (widget)
        widget->lower();
}

void QtPeer::setEnabled(bool enabled) {
    if (widget)
        widget->setEnabled(enabled);
}

void QtPeer::textChanged() {
    if (!widget)
        return;
    if (window_.isTopLevel())
        widget->setWindowTitle(FromAnsi(window_.text.c_str()));
    widget->setAccessibleName(FromAnsi(window_.text.c_str()));
}

void QtPeer::fontChanged() {
    if (widget)
        widget->setFont(FontOfWindow(window_));
}

void QtPeer::iconChanged(HICON handle) {
    if (widget)
        if (Icon* icon = IconFromHandle(handle))
            widget->setWindowIcon(FrameIcon(*icon));
}

void QtPeer::scrollBarChanged(int bar) {
    if (auto* frame = dynamic_cast<FrameWidget*>(widget.data()))
        frame->syncScrollBar(bar);
}

void QtPeer::update() {
    if (widget)
        widget->update();
}

void QtPeer::updateClient() {
    if (client)
        client->update();
}

void QtPeer::takeFocus() {
    if (!client)
        return;
    OwnChange own(client);
    client->setFocus(Qt::OtherFocusReason);
}

void QtPeer::activate() {
    if (widget)
        widget->activateWindow();
}

void QtPeer::enterMenuBar() {
    EnterMenuBar(window_);
}

void QtPeer::accessibilityEvent(DWORD event, LONG object, LONG child) {
    AccessibilityEvent(window_, event, object, child);
}

QtPeer* PeerOf(const Window& w) {
    return static_cast<QtPeer*>(w.peer.get());
}

QWidget* WidgetOf(const Window& w) {
    QtPeer* peer = PeerOf(w);
    return peer ? peer->widget.data() : nullptr;
}

QWidget* ClientOf(const Window& w) {
    QtPeer* peer = PeerOf(w);
    return peer ? peer->client.data() : nullptr;
}

QMenuBar* MenuBarOf(const Window& w) {
    QtPeer* peer = PeerOf(w);
    return peer ? peer->menuBar.data() : nullptr;
}

std::unique_ptr<WindowPeer> NewPeer(Window& window) {
    return std::make_unique<QtPeer>(window);
}

void TagWidget(QWidget* widget, HWND hwnd) {
    widget->setProperty("win32.hwnd", QVariant::fromValue(reinterpret_cast<quintptr>(hwnd)));
}

HWND HandleOfWidget(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QVariant v = w->property("win32.hwnd");
        if (v.isValid()) {
            HWND h = reinterpret_cast<HWND>(v.value<quintptr>());
            return FromHandle(h) ? h : nullptr;
        }
    }
    return nullptr;
}

QFont FontOfWindow(const Window& w) {
    return w.font ? FontFromHandle(w.font) : SystemFont();
}

void RegisterSystemClass(const char* name, WNDPROC proc, WidgetFactory factory, UINT style,
                         int cursor) {
    if (FindClass(name))
        return;
    AddSystemClass(name, proc, reinterpret_cast<ControlFactory>(factory), style,
                   LoadCursorA(nullptr, MAKEINTRESOURCEA(cursor ? cursor : 32512)));
}

// ---- The event loop ---------------------------------------------------------------------------

void StartToolkit() {
    EnsureApplication();
}

void ProcessToolkitEvents(bool outerLevel) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The widgets of destroyed windows are deleted later (a window may be destroyed from inside
    // one of its own widgets' handlers). The toolkit deletes them only when an event loop it
    // runs itself returns, which ours never does, so the program's loop deletes them: only at
    // its outer level, where no window procedure, and so no widget handler that called one, is
    // on the stack.
    if (outerLevel)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HandOnHeldKeys();
}

void WaitForToolkitEvents(const Deadline* deadline) {
    QTimer alarm;
    if (deadline) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            *deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        // Not early, as a coarse timer may be: the loop would only wait again.
        alarm.setTimerType(Qt::PreciseTimer);
        alarm.setSingleShot(true);
        alarm.start(left);
    }
    QEventLoop loop;
    loop.processEvents(QEventLoop::WaitForMoreEvents);
}

void WakeUp() {
    if (auto* d = QAbstractEventDispatcher::instance())
        d->wakeUp();
}

// ---- Fonts ------------------------------------------------------------------------------------

SIZE DialogBaseUnitsOfFont(HFONT font) {
    return DialogBaseUnitsOf(font ? FontFromHandle(font) : SystemFont());
}

// ---- The screen -------------------------------------------------------------------------------

SIZE ScreenSize() {
    if (QScreen* s = QGuiApplication::primaryScreen())
        return SIZE{s->geometry().width(), s->geometry().height()};
    return SIZE{0, 0};
}

POINT CursorPosition() {
    const QPoint p = QCursor::pos();
    return POINT{p.x(), p.y()};
}

} // namespace win32
