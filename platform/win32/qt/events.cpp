// Where toolkit events become the window system's messages: mouse input, the close button,
// moves and resizes by the window system, paints of a window's frame and client area, scroll
// bars worked by the user, keys (held back while a menu command waits) and focus moved by a
// click or by assistive technology. Input becomes posted messages; nothing here calls a window
// procedure except to tell a top-level window that the window system moved or sized it, and
// the focus messages.
#include "win32_widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <iterator>
#include <vector>

namespace win32 {

namespace {
// One entry per live OwnChange, innermost last; an object marked twice is in it twice.
std::vector<const QObject*> g_ownChanges;
} // namespace

WPARAM MouseKeys(const QMouseEvent* e) {
    WPARAM k = 0;
    if (e->buttons() & Qt::LeftButton)
        k |= MK_LBUTTON;
    if (e->buttons() & Qt::RightButton)
        k |= MK_RBUTTON;
    if (e->buttons() & Qt::MiddleButton)
        k |= MK_MBUTTON;
    if (e->modifiers() & Qt::ShiftModifier)
        k |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier)
        k |= MK_CONTROL;
    return k;
}

OwnChange::OwnChange(const QObject* of) : of_(of) {
    g_ownChanges.push_back(of_);
}

OwnChange::~OwnChange() {
    // Scopes end innermost first, so this guard's entry is the last one for its object.
    auto it = std::find(g_ownChanges.rbegin(), g_ownChanges.rend(), of_);
    if (it != g_ownChanges.rend())
        g_ownChanges.erase(std::next(it).base());
}

bool IsOwnChange(const QObject* of) {
    return std::find(g_ownChanges.begin(), g_ownChanges.end(), of) != g_ownChanges.end();
}

void DrawEdge3D(QPainter& p, QRect r, bool sunken, bool thick) {
    const QColor light = SysColor(COLOR_BTNHIGHLIGHT), shadow = SysColor(COLOR_BTNSHADOW);
    const QColor dark(0, 0, 0), face = SysColor(COLOR_BTNFACE);
    auto frame = [&](QRect q, QColor topLeft, QColor bottomRight) {
        p.setPen(topLeft);
        p.drawLine(q.topLeft(), q.topRight());
        p.drawLine(q.topLeft(), q.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(q.bottomLeft(), q.bottomRight());
        p.drawLine(q.topRight(), q.bottomRight());
    };
    if (sunken) {
        frame(r, shadow, light);
        if (thick)
            frame(r.adjusted(1, 1, -1, -1), dark, face);
    } else {
        frame(r, light, dark);
        if (thick)
            frame(r.adjusted(1, 1, -1, -1), face, shadow);
    }
}

// ---- Client area ------------------------------------------------------------------------------

ClientWidget::ClientWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAutoFillBackground(false);
    TagWidget(this, hwnd);
}

void ClientWidget::paintEvent(QPaintEvent* event) {
    Window* w = FromHandle(hwnd_);
    if (!w)
        return;
    // Default erase handling: a dialog is filled with the brush it answers WM_CTLCOLORDLG with,
    // other windows with their class background brush, tiled from the client origin.
    HBRUSH brush = w->cls->wc.hbrBackground;
    if (w->isDialog) {
        brush = AskControlColors(hwnd_, WM_CTLCOLORDLG).brush;
        if (!(w = FromHandle(hwnd_)))
            return;
    }
    QPainter p(this);
    if (brush)
        FillWithBrush(p, event->rect(), brush, QPoint(0, 0));
    if (QtPeer* peer = PeerOf(*w); peer && !peer->overlay.isNull())
        p.drawImage(0, 0, peer->overlay);
}

void ClientWidget::postMouse(UINT msg, QMouseEvent* event) {
    if (!FromHandle(hwnd_))
        return;
    QPoint pos = event->position().toPoint();
    Post(hwnd_, msg, MouseKeys(event), MAKELPARAM(pos.x(), pos.y()));
}

void ClientWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        postMouse(WM_LBUTTONDOWN, event);
    else if (event->button() == Qt::RightButton)
        postMouse(WM_RBUTTONDOWN, event);
}

void ClientWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        postMouse(WM_LBUTTONUP, event);
    else if (event->button() == Qt::RightButton)
        postMouse(WM_RBUTTONUP, event);
}

void ClientWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    Window* w = FromHandle(hwnd_);
    bool dbl = w && (w->cls->wc.style & CS_DBLCLKS);
    if (event->button() == Qt::LeftButton)
        postMouse(dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, event);
}

void ClientWidget::mouseMoveEvent(QMouseEvent* event) {
    postMouse(WM_MOUSEMOVE, event);
}

// ---- Frame ----------------------------------------------------------------------------------

FrameWidget::FrameWidget(HWND hwnd, QWidget* parentClient)
    : QWidget(parentClient), hwnd_(hwnd), client_(new ClientWidget(hwnd, this)) {
    Window* w = FromHandle(hwnd);
    if (!parentClient && w) {
        Qt::WindowFlags flags = Qt::Window;
        if ((w->style & WS_CAPTION) == WS_CAPTION) {
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (w->style & WS_SYSMENU)
                flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (w->style & WS_MINIMIZEBOX)
                flags |= Qt::WindowMinimizeButtonHint;
            if (w->style & WS_MAXIMIZEBOX)
                flags |= Qt::WindowMaximizeButtonHint;
        } else if (w->style & WS_POPUP) {
            flags |= Qt::FramelessWindowHint;
        }
        if (w->owner)
            flags = (flags & ~Qt::Window) | Qt::Dialog;
        if (Window* o = FromHandle(w->owner); o && WidgetOf(*o))
            setParent(WidgetOf(*o)->window(), flags);
        else
            setWindowFlags(flags);
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    setAutoFillBackground(false);
}

namespace {
// The user worked a scroll bar: the window is told, and the bar shows the position the window
// sets.
void ScrollBarAction(HWND hwnd, int bar, int action, int position) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return;
    UINT msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    int code = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
    case QAbstractSlider::SliderMove:
        code = SB_THUMBTRACK;
        w->scroll[bar].nTrackPos = position;
        break;
    default:
        break;
    }
    if (code < 0)
        return;
    Post(hwnd, msg, MAKEWPARAM(code, code == SB_THUMBTRACK ? position : 0), 0);
    if (code == SB_THUMBTRACK)
        Post(hwnd, msg, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
    Post(hwnd, msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    // Until the window answers, the bar shows the position it had.
    QTimer::singleShot(0, [hwnd, bar] {
        if (Window* win = FromHandle(hwnd); win && win->peer)
            win->peer->scrollBarChanged(bar);
    });
}

} // namespace

QScrollBar* FrameWidget::scrollBar(int bar) {
    QScrollBar*& q = bar == SB_VERT ? vscroll_ : hscroll_;
    if (!q) {
        q = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, this);
        q->setFocusPolicy(Qt::NoFocus);
        q->hide();
        HWND hwnd = hwnd_;
        QScrollBar* self = q;
        connect(q, &QAbstractSlider::actionTriggered, this, [hwnd, bar, self](int action) {
            ScrollBarAction(hwnd, bar, action, self->sliderPosition());
        });
    }
    return q;
}

void FrameWidget::syncScrollBar(int bar) {
    Window* w = FromHandle(hwnd_);
    QScrollBar* q = scrollBar(bar);
    if (!w || !q)
        return;
    const SCROLLINFO& si = w->scroll[bar];
    QSignalBlocker block(q);
    int page = std::max(static_cast<int>(si.nPage), 1);
    q->setRange(si.nMin, std::max(si.nMin, si.nMax - page + 1));
    q->setPageStep(page);
    q->setSingleStep(1);
    q->setValue(si.nPos);
}

void FrameWidget::layoutFromModel() {
    Window* w = FromHandle(hwnd_);
    if (!w)
        return;
    {
        OwnChange own(this);
        NonClient nc = NonClientOf(w->style, w->exStyle, w->menu != nullptr);
        const int outerW = w->rect.right - w->rect.left, outerH = w->rect.bottom - w->rect.top;
        if (w->isTopLevel()) {
            // The window manager draws caption and frame, each its own; the Qt window holds the
            // rest and stands where the classic frame and caption would leave it, so the client
            // area is where the program put it on every desktop.
            const QSize content(std::max(outerW - 2 * nc.frame, 1),
                                std::max(outerH - 2 * nc.frame - nc.caption, 1));
            const QPoint inner(w->rect.left + nc.frame, w->rect.top + nc.frame + nc.caption);
            setMinimumSize(1, 1);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            QWindow* window = windowHandle();
            if (window && QGuiApplication::platformName() == QLatin1String("offscreen")) {
                // The offscreen platform of the tests moves an inner position near the screen's
                // corner inwards, as if to keep a frame on the screen; a frame position it takes
                // as given.
                resize(content);
                window->setFramePosition(
                    inner - QPoint(window->frameMargins().left(), window->frameMargins().top()));
            } else {
                // One request for place and size, so that the window system answers with one
                // geometry.
                setGeometry(QRect(inner, content));
            }
            if (!(w->style & WS_THICKFRAME))
                setFixedSize(content);
        } else {
            setGeometry(w->rect.left, w->rect.top, outerW, outerH);
        }
    }
    layoutInside();
}

void FrameWidget::layoutInside() {
    Window* w = FromHandle(hwnd_);
    if (!w)
        return;
    NonClient nc = NonClientOf(w->style, w->exStyle, w->menu != nullptr);
    RECT client = ClientRectOf(*w);
    int x0 = nc.frame + nc.edge, y0 = nc.frame + nc.edge + nc.caption + nc.menu;
    if (w->isTopLevel()) {
        if (QMenuBar* bar = MenuBarOf(*w))
            bar->setGeometry(0, 0, std::max<int>(w->rect.right - w->rect.left - 2 * nc.frame, 1),
                             nc.menu);
        x0 = nc.edge;
        y0 = nc.menu + nc.edge;
    }
    client_->setGeometry(x0, y0, client.right, client.bottom);
    if ((w->style & WS_VSCROLL) || vscroll_) {
        QScrollBar* v = scrollBar(SB_VERT);
        v->setGeometry(x0 + client.right, y0, 16, client.bottom);
        v->setVisible((w->style & WS_VSCROLL) != 0);
    }
    if ((w->style & WS_HSCROLL) || hscroll_) {
        QScrollBar* h = scrollBar(SB_HORZ);
        h->setGeometry(x0, y0 + client.bottom, client.right, 16);
        h->setVisible((w->style & WS_HSCROLL) != 0);
    }
    QtPeer* peer = PeerOf(*w);
    if (peer && !peer->overlay.isNull() && peer->overlay.size() != client_->size()) {
        QImage grown(client_->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        QPainter p(&grown);
        p.drawImage(0, 0, peer->overlay);
        p.end();
        peer->overlay = grown;
    }
    update();
}

void FrameWidget::paintEvent(QPaintEvent*) {
    Window* w = FromHandle(hwnd_);
    if (!w)
        return;
    NonClient nc = NonClientOf(w->style, w->exStyle, w->menu != nullptr);
    QPainter p(this);
    QRect r = rect();
    if (w->isTopLevel()) {
        p.fillRect(r, SysColor(COLOR_BTNFACE));
        r.setTop(nc.menu);
    } else if (nc.frame) {
        if ((w->style & WS_THICKFRAME) || (w->style & WS_DLGFRAME)) {
            p.fillRect(r, SysColor(COLOR_BTNFACE));
            DrawEdge3D(p, r, false, true);
        } else {
            p.setPen(QColor(0, 0, 0));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        r.adjust(nc.frame, nc.frame, -nc.frame, -nc.frame);
    }
    if (w->exStyle & WS_EX_STATICEDGE) {
        DrawEdge3D(p, r, true, false);
        r.adjust(1, 1, -1, -1);
    }
    if (w->exStyle & WS_EX_CLIENTEDGE)
        DrawEdge3D(p, r, true, true);
    if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) {
        RECT c = ClientRectOf(*w);
        QPoint corner = client_->geometry().topLeft() + QPoint(c.right, c.bottom);
        p.fillRect(QRect(corner, QSize(16, 16)), SysColor(COLOR_BTNFACE));
    }
}

void FrameWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followWindowSystem();
}

void FrameWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    followWindowSystem();
}

void FrameWidget::followWindowSystem() {
    Window* w = FromHandle(hwnd_);
    if (!w || IsOwnChange(this) || !w->isTopLevel() || !isVisible())
        return;
    // The window system's word is final: the window manager answers a placement in its own
    // time, perhaps with several reports of which the earlier ones carry a geometry the
    // program has replaced since, and it moves and sizes the window for the user. Each
    // report is taken as it comes and nothing is sent back, so the last one, which is where
    // the window stands, wins.
    NonClient nc = NonClientOf(w->style, w->exStyle, w->menu != nullptr);
    const QRect inner = geometry();
    const RECT old = w->rect;
    const RECT now{inner.left() - nc.frame, inner.top() - nc.frame - nc.caption,
                   inner.right() + 1 + nc.frame, inner.bottom() + 1 + nc.frame};
    if (EqualRect(&old, &now))
        return;
    w->rect = now;
    layoutInside();
    TellPlacedByWindowSystem(hwnd_, old, isMaximized());
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // The close button goes through the window's own handling (WM_SYSCOMMAND, WM_CLOSE).
    event->ignore();
    if (FromHandle(hwnd_))
        Post(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// ---- Focus --------------------------------------------------------------------------------------

void FollowToolkitFocus(HWND hwnd, const QFocusEvent& event) {
    Window* w = FromHandle(hwnd);
    if (event.reason() == Qt::OtherFocusReason && w && !IsOwnChange(ClientOf(*w)) &&
        FocusHandle() != hwnd)
        MoveFocus(hwnd, true);
}

// ---- Keys and clicks ----------------------------------------------------------------------------

namespace {

// Keys typed while a command chosen from a menu waits in the queue. On the platform, posted
// messages come before input: such keys are read once the command has been carried out, by
// whatever has the keyboard then (the box the command opened, or the menu bar again). The
// toolkit hands them over at once, so they are held here and handed on afterwards
// (HandOnHeldKeys); taken at once, Alt+H, A typed twice opened the menu and chose About
// again before the first About box had come up.
struct HeldKey {
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode, virtualKey, nativeModifiers;
    QString text;
    bool autoRepeat;
};
std::deque<HeldKey> g_heldKeys;
bool g_handingOn = false;

bool HoldingKeys() {
    return MenuCommandWaiting() || (!g_heldKeys.empty() && !g_handingOn);
}

// Alt+letter in a window with a menu bar goes to the bar's mnemonics when its key press comes,
// in the order of the keys typed. Left to the toolkit as it reads keys, the bar would take it
// as soon as the key is read, ahead of the keys before it that still wait to be delivered: when the
// program is busy (a screen reader asking about the frame a closed box gave the keyboard back
// to), Alt's own press came after the letter had opened the drop-down, and closed it again.
bool g_menuKeyNow = false; // such a key is being handed to the toolkit's shortcuts

bool MenuKeyInOrder(QWidget* widget, const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
        return false;
    default:
        break;
    }
    QWidget* top = widget->window();
    const Window* w = FromHandle(HandleOfWidget(top));
    return w && WidgetOf(*w) == top && MenuBarOf(*w);
}

// Keys typed into our windows become WM_KEYDOWN/WM_KEYUP posted to the window that has the
// focus; the controls' own procedures hand them back to their widgets (ReplayKeyToWidget).
class InputFilter : public QObject {
public:
    using QObject::QObject;

private:
    // A control that takes the focus when clicked does so in our records too, whether or not
    // the toolkit thinks its window is active.
    static void takeFocusOnClick(QObject* object) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || IsReplayingInput())
            return;
        HWND hwnd = HandleOfWidget(widget);
        Window* w = FromHandle(hwnd);
        QWidget* own = w ? WidgetOf(*w) : nullptr;
        if (!w || !w->cls->factory || !own || !own->isEnabled() ||
            !(own->focusPolicy() & Qt::ClickFocus))
            return;
        if (FocusHandle() != hwnd)
            MoveFocus(hwnd, false);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            takeFocusOnClick(object);
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
            type != QEvent::ShortcutOverride)
            return false;
        if (IsReplayingInput())
            return false;
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || !widget->property("win32.hwnd").isValid())
            return false;
        HWND hwnd = HandleOfWidget(widget);
        if (!hwnd)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::ShortcutOverride) {
            // Our windows take their keys themselves, Alt+letter for a menu bar too (see
            // MenuKeyInOrder); only Alt alone is left to the menu bar, which enters its menu
            // mode when it is let go alone.
            if (!(key->modifiers() & Qt::AltModifier) || HoldingKeys() ||
                (!g_menuKeyNow && MenuKeyInOrder(widget, *key)))
                event->accept();
            return false;
        }
        if (HoldingKeys()) {
            g_heldKeys.push_back({type, key->key(), key->modifiers(), key->nativeScanCode(),
                                  key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                  key->isAutoRepeat()});
            return true;
        }
        if (type == QEvent::KeyPress && !g_menuKeyNow && (key->modifiers() & Qt::AltModifier) &&
            MenuKeyInOrder(widget, *key)) {
            // Sent again, now: the toolkit tries its shortcuts on a key that it did not read
            // itself before it delivers it, and this time the menu bar's mnemonics are asked.
            QKeyEvent again(type, key->key(), key->modifiers(), key->nativeScanCode(),
                            key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                            key->isAutoRepeat());
            g_menuKeyNow = true;
            QCoreApplication::sendEvent(object, &again);
            g_menuKeyNow = false;
            return true;
        }
        PostKeyEvent(hwnd, *key);
        return true;
    }
};

// Where a key typed now goes: an open menu, else the modal box that blocks the rest, else the
// focus.
QWidget* KeyboardOwner() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    QWidget* focus = QApplication::focusWidget();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && (!focus || focus->window() != modal->window()))
        return modal->focusWidget() ? modal->focusWidget() : modal;
    return focus;
}

} // namespace

void ForgetHeldKeys() {
    g_heldKeys.clear();
}

void HandOnHeldKeys() {
    if (g_handingOn)
        return;
    g_handingOn = true;
    // A key that chooses a command again holds the rest until that one has been carried out.
    while (!g_heldKeys.empty() && !MenuCommandWaiting()) {
        const HeldKey k = g_heldKeys.front();
        g_heldKeys.pop_front();
        QWidget* target = KeyboardOwner();
        if (!target)
            continue;
        // Alt itself is not handed on: the menu bar would see it pressed and let go alone,
        // with the Alt+letter between taken here, and enter its menu mode.
        if (k.key == Qt::Key_Alt)
            continue;
        if ((k.modifiers & Qt::AltModifier) && !QApplication::activePopupWidget()) {
            if (k.type == QEvent::KeyPress && ChooseFromMenuBar(target, k.key))
                continue;
            // A message box has no mnemonics; handed to it, the owner's menu bar, which
            // watches for Alt, would take the key instead.
            if (!target->window()->property("win32.hwnd").isValid())
                continue;
        }
        QKeyEvent e(k.type, k.key, k.modifiers, k.scanCode, k.virtualKey, k.nativeModifiers, k.text,
                    k.autoRepeat);
        QCoreApplication::sendEvent(target, &e);
    }
    g_handingOn = false;
}

namespace {

// A window kept from input by a modal box that is activated anyway (a click on it, which the
// window manager answers by activating it) hands the activation to the box, as on the
// platform: the box comes to the front and has the keyboard again.
void PassActivationToModalBox(QWindow* activated) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!activated || !modal || !modal->isVisible() || modal->window()->windowHandle() == activated)
        return;
    QPointer<QWidget> box(modal->window());
    QTimer::singleShot(0, box, [box] {
        if (box && box->isVisible() && box == QApplication::activeModalWidget() &&
            !box->isActiveWindow()) {
            box->raise();
            box->activateWindow();
        }
    });
}

} // namespace

void InstallInputFilter() {
    qApp->installEventFilter(new InputFilter(qApp));
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, PassActivationToModalBox);
}

} // namespace win32
