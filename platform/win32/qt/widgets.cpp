// Widgets of windows of registered classes. Input becomes posted messages; nothing here calls
// a window procedure except WM_SIZE after the user resized a frame.
#include "commctrl.h"
#include "win32_widgets.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <vector>

#include <strings.h>

namespace win32 {

namespace {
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

// One entry per live OwnChange, innermost last; an object marked twice is in it twice.
std::vector<const QObject*> g_ownChanges;
} // namespace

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
    QPainter p(this);
    // Default erase handling: the class background brush, tiled from the client origin.
    if (HBRUSH brush = w->cls->wc.hbrBackground)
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
    const bool moved = now.left != old.left || now.top != old.top;
    const bool sized = (now.right - now.left) != (old.right - old.left) ||
                       (now.bottom - now.top) != (old.bottom - old.top);
    // What the platform tells a window that the user moved or sized.
    HWND hwnd = hwnd_;
    WINDOWPOS pos{hwnd,
                  nullptr,
                  now.left,
                  now.top,
                  now.right - now.left,
                  now.bottom - now.top,
                  static_cast<UINT>(SWP_NOZORDER | SWP_NOACTIVATE | (moved ? 0 : SWP_NOMOVE) |
                                    (sized ? 0 : SWP_NOSIZE))};
    SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (moved && (w = FromHandle(hwnd))) {
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    if (sized && (w = FromHandle(hwnd))) {
        RECT c = ClientRectOf(*w);
        WPARAM kind = isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessageA(hwnd, WM_SIZE, kind, MAKELPARAM(c.right, c.bottom));
        if ((w = FromHandle(hwnd)) && (w->cls->wc.style & (CS_HREDRAW | CS_VREDRAW)))
            Invalidate(*w, true);
    }
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // The close button goes through the window's own handling (WM_SYSCOMMAND, WM_CLOSE).
    event->ignore();
    if (FromHandle(hwnd_))
        Post(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// ---- Accessibility ----------------------------------------------------------------------------

namespace {

bool IsClass(const Window& w, const char* name) {
    return strcasecmp(w.cls->name.c_str(), name) == 0;
}

bool IsTextStatic(const Window& w) {
    if (!IsClass(w, "Static"))
        return false;
    const DWORD type = w.style & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
           type == SS_LEFTNOWORDWRAP;
}

QString WithoutMnemonics(const std::string& text) {
    QString s = FromAnsi(text.c_str());
    s.replace(QLatin1String("&&"), QLatin1String("\x01"));
    s.remove('&');
    s.replace('\x01', '&');
    return s;
}

// Runs `action` from the message loop, after the accessibility request that asked for it has
// been answered: the program's handlers may open a modal box.
void Later(std::function<void()> action) {
    QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

// Windows of ours: frames and dialogs, child windows, push buttons, statics, the status bar
// and its panes, the tool bar. The focus is the stand-in's, not the toolkit's.
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget* widget, HWND hwnd, QAccessible::Role role)
        : QAccessibleWidget(widget, role), hwnd_(hwnd) {}

    QString text(QAccessible::Text t) const override {
        Window* w = FromHandle(hwnd_);
        if (t == QAccessible::Name && w && IsClass(*w, "Static") &&
            (w->style & SS_TYPEMASK) == SS_ICON)
            return {}; // the text of an icon static names its resource, not a thing to read
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        Window* w = FromHandle(hwnd_);
        if (!w)
            return s;
        s.focused = FocusHandle() == hwnd_ && s.focusable;
        if (role() == QAccessible::PushButton) {
            const LRESULT button = SendMessageA(hwnd_, BM_GETSTATE, 0, 0);
            s.pressed = (button & BST_PUSHED) != 0;
            s.defaultButton = (w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        }
        if (role() == QAccessible::Dialog)
            s.modal = w->owner && !IsWindowEnabled(w->owner);
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (role() == QAccessible::PushButton)
            names << pressAction();
        if (state().focusable)
            names << setFocusAction();
        return names;
    }

    void doAction(const QString& name) override {
        HWND hwnd = hwnd_;
        if (name == pressAction() && role() == QAccessible::PushButton) {
            if (IsWindowEnabled(hwnd))
                PostMessageA(hwnd, BM_CLICK, 0, 0);
        } else if (name == setFocusAction()) {
            Later([hwnd] {
                if (FromHandle(hwnd))
                    SetFocus(hwnd);
            });
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    HWND hwnd_;
};

QAccessible::Role RoleOf(const Window& w) {
    if (!w.cls->factory) {
        if (w.isTopLevel())
            return w.isDialog || (w.exStyle & WS_EX_DLGMODALFRAME) ? QAccessible::Dialog
                                                                   : QAccessible::Window;
        return QAccessible::Pane;
    }
    if (IsClass(w, "Button")) {
        switch (w.style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
            return QAccessible::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return QAccessible::RadioButton;
        case BS_GROUPBOX:
            return QAccessible::Grouping;
        default:
            return QAccessible::PushButton;
        }
    }
    if (IsClass(w, "Static"))
        return (w.style & SS_TYPEMASK) == SS_ICON ? QAccessible::Graphic : QAccessible::StaticText;
    if (IsClass(w, TOOLBARCLASSNAMEA))
        return QAccessible::ToolBar;
    if (IsClass(w, STATUSCLASSNAMEA))
        return QAccessible::StatusBar;
    return QAccessible::NoRole;
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || dynamic_cast<ClientWidget*>(widget))
        return nullptr; // a client area stays the toolkit's filler
    if (QAccessibleInterface* button = ToolbarButtonAccessible(object))
        return button;
    // A window's own widget carries its handle (from the moment the control makes it: the
    // toolkit may ask while the window is still being created, and keeps what it got).
    const QVariant tag = widget->property("win32.hwnd");
    if (!tag.isValid()) {
        // The panes of a status bar read as labels; other parts (scroll bars, a list's
        // viewport) are the toolkit's.
        QWidget* parent = widget->parentWidget();
        const QVariant parentTag = parent ? parent->property("win32.hwnd") : QVariant();
        Window* bar = FromHandle(reinterpret_cast<HWND>(parentTag.value<quintptr>()));
        if (parentTag.isValid() && bar && IsClass(*bar, STATUSCLASSNAMEA))
            return new WindowAccessible(widget, bar->hwnd, QAccessible::StaticText);
        return nullptr;
    }
    HWND hwnd = reinterpret_cast<HWND>(tag.value<quintptr>());
    Window* w = FromHandle(hwnd);
    if (!w)
        return nullptr;
    if (IsClass(*w, "Edit") || IsClass(*w, "ListBox")) {
        // The toolkit's own interface, named after the control's label.
        if (WidgetOf(*w))
            NameAfterLabel(hwnd);
        return nullptr;
    }
    QAccessible::Role role = RoleOf(*w);
    return role == QAccessible::NoRole ? nullptr : new WindowAccessible(widget, hwnd, role);
}

} // namespace

void InstallAccessibility() {
    QAccessible::installFactory(Factory);
}

QString LabelOfControl(HWND control) {
    Window* c = FromHandle(control);
    Window* parent = c ? FromHandle(c->parent) : nullptr;
    if (!parent)
        return {};
    const RECT& r = c->rect;
    const Window* best = nullptr;
    int bestGap = 0;
    for (HWND h : parent->children) {
        Window* s = FromHandle(h);
        if (!s || h == control || !IsTextStatic(*s) || s->text.empty() || !(s->style & WS_VISIBLE))
            continue;
        const RECT& l = s->rect;
        const int height = std::max<int>(l.bottom - l.top, 1);
        const bool overlapsColumn = l.left < r.right && l.right > r.left;
        const bool overlapsLine = l.top < r.bottom && l.bottom > r.top;
        int gap = 0;
        if (overlapsColumn && l.bottom <= r.top + 2)
            gap = r.top - l.bottom; // above
        else if (overlapsLine && l.right <= r.left + 2)
            gap = r.left - l.right; // to the left
        else
            continue;
        if (gap > 2 * height)
            continue;
        if (!best || gap < bestGap) {
            best = s;
            bestGap = gap;
        }
    }
    return best ? WithoutMnemonics(best->text) : QString();
}

void NameAfterLabel(HWND control) {
    Window* c = FromHandle(control);
    QWidget* widget = c ? WidgetOf(*c) : nullptr;
    if (!widget)
        return;
    QString label = LabelOfControl(control);
    // A field without a label is known by its text.
    if (label.isEmpty() && IsClass(*c, "Edit"))
        label = FromAnsi(c->text.c_str());
    if (widget->accessibleName() != label)
        widget->setAccessibleName(label);
}

void UpdateLabelledNames(HWND parent) {
    Window* p = FromHandle(parent);
    if (!p)
        return;
    for (HWND h : std::vector<HWND>(p->children))
        if (Window* c = FromHandle(h); c && (IsClass(*c, "Edit") || IsClass(*c, "ListBox")))
            NameAfterLabel(h);
}

void FollowToolkitFocus(HWND hwnd, const QFocusEvent& event) {
    Window* w = FromHandle(hwnd);
    if (event.reason() == Qt::OtherFocusReason && w && !IsOwnChange(ClientOf(*w)) &&
        FocusHandle() != hwnd)
        MoveFocus(hwnd, true);
}

void NotifyAccessibleState(QWidget* widget, void (*mark)(QAccessible::State&)) {
    if (!widget || !QAccessible::isActive())
        return;
    QAccessible::State changed;
    mark(changed);
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace win32
