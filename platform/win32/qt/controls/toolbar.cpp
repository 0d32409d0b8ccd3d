// The toolbar ("ToolbarWindow32"): buttons showing images of one bitmap strip. The mouse
// reaches the bar as the platform delivers it, as posted WM_LBUTTONDOWN / WM_MOUSEMOVE /
// WM_LBUTTONUP in the bar's client coordinates, so that a window that subclasses the bar sees
// them before the control acts on them. The control's own procedure pushes the enabled button
// under a left-button press and captures the mouse; the button looks pushed while the mouse is
// over it, and a release over it posts the owner WM_COMMAND. WM_CANCELMODE lets a held button
// go without a command. Tool tips are asked from the owner with WM_NOTIFY/TTN_NEEDTEXTA, and the
// same text is each button's accessible name.
#include "toolbar.h"

#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <climits>
#include <cstring>

namespace win32 {
namespace {

// Asks the toolbar to (re)collect its buttons' tool tips, once the program is idle.
constexpr UINT kCollectTips = WM_USER + 0x2F0;

using Button = ToolbarButton; // a button as toolbar.h declares it

// Each non-separator button gets one of these child widgets. It keeps the command, not a pointer
// to its ToolbarButton, and looks the button up again on every use, because inserting into or
// erasing from the bar's std::vector can move the buttons.
class ButtonWidget : public QWidget {
public:
    ButtonWidget(ToolbarWidget* bar, int command);
    // The key for byCommand; when two buttons share a command, every lookup finds the first one.
    int command;
    ToolbarWidget* bar() const { return bar_; }
    // What a click does, without the pushed look of a mouse click: a check button toggles, and
    // the owner gets the command.
    void click();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    ToolbarWidget* bar_;
};

} // namespace

// Mouse tracking makes moves without a pressed button arrive as well, so they are posted as
// WM_MOUSEMOVE like the others.
ToolbarWidget::ToolbarWidget(HWND hwnd, QWidget* parent) : ControlWidget(hwnd, parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    setMouseTracking(true);
}

// A linear search in bar order that skips separators, whose idCommand is not a button's command,
// and returns the first match.
ToolbarButton* ToolbarWidget::byCommand(int command) {
    for (ToolbarButton& b : buttons)
        if (!(b.tb.fsStyle & TBSTYLE_SEP) && b.tb.idCommand == command)
            return &b;
    return nullptr;
}

// Matches exactly as byCommand does but gives the position in buttons, the index that rectOf and
// hitTest use; -1 when nothing matches.
int ToolbarWidget::indexOf(int command) const {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (!(buttons[i].tb.fsStyle & TBSTYLE_SEP) && buttons[i].tb.idCommand == command)
            return static_cast<int>(i);
    return -1;
}

HWND ToolbarWidget::notifyTarget() const {
    if (owner)
        return owner;
    Window* w = FromHandle(hwnd);
    return w ? w->parent : nullptr;
}

// Lays items out left to right from x = 0: a separator is iBitmap wide, or 8 when iBitmap is not
// positive, and a button is buttonSize wide. Hidden items still get a rect at the current x but do
// not move x on. With 24-wide buttons and a separator of iBitmap 0, items 0, 1 and 2 start at x 0,
// 24 and 32. y is 2, under the divider that paintEvent draws; an index past the end gives an empty
// rect.
QRect ToolbarWidget::rectOf(std::size_t index) const {
    int x = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const TBBUTTON& tb = buttons[i].tb;
        int width =
            (tb.fsStyle & TBSTYLE_SEP) ? (tb.iBitmap > 0 ? tb.iBitmap : 8) : buttonSize.width();
        if (i == index)
            return QRect(x, 2, width, buttonSize.height());
        if (!(tb.fsState & TBSTATE_HIDDEN))
            x += width;
    }
    return {};
}

// A hit returns at once: a button gives its index, a separator minus its index. Otherwise the
// nearest button is the one with the least horizontal gap, with the first one winning ties.
// QRect::right() is the last pixel inside, so a point just past a button has a gap of 1. y is not
// part of the gap, so a point above or below a button has gap 0.
int ToolbarWidget::hitTest(QPoint at) const {
    int nearest = -1, distance = INT_MAX;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].tb.fsState & TBSTATE_HIDDEN)
            continue;
        const QRect r = rectOf(i);
        const int index = static_cast<int>(i);
        if (r.contains(at))
            return (buttons[i].tb.fsStyle & TBSTYLE_SEP) ? -std::max(index, 1) : index;
        const int d = at.x() < r.left() ? r.left() - at.x() : std::max(at.x() - r.right(), 0);
        if (!(buttons[i].tb.fsStyle & TBSTYLE_SEP) && d < distance) {
            distance = d;
            nearest = index;
        }
    }
    return -std::max(nearest, 1);
}

// Returns early when the pushed bit already matches, so repeated moves over the same spot neither
// repaint nor send an accessibility event.
void ToolbarWidget::showHeld(bool pushed) {
    ToolbarButton* b = byCommand(held);
    if (!b || ((b->tb.fsState & TBSTATE_PRESSED) != 0) == pushed)
        return;
    if (pushed)
        b->tb.fsState |= TBSTATE_PRESSED;
    else
        b->tb.fsState &= static_cast<BYTE>(~TBSTATE_PRESSED);
    if (QWidget* widget = b->widget) {
        widget->update();
        NotifyAccessibleState(widget, [](QAccessible::State& s) { s.pressed = true; });
    }
}

// held is read before it is cleared because showHeld finds the button through it. held is zero
// before click runs, so the command is posted with no button held.
void ToolbarWidget::letGo(bool run) {
    const int command = held;
    showHeld(false);
    held = 0;
    // The capture is released only when this bar has it, so a capture that another window has
    // taken is left alone.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    ToolbarButton* b = byCommand(command);
    if (run && b && b->widget)
        static_cast<ButtonWidget*>(b->widget.data())->click();
}

// Maps the point from the widget that got the event into bar coordinates, so a press on a button
// widget reaches the procedure as a point in the bar's client area. Nothing is posted once the
// handle no longer maps to a window.
void ToolbarWidget::postMouse(UINT msg, const QMouseEvent* e, const QWidget* from) {
    const QPoint at = from->mapTo(this, e->position().toPoint());
    if (FromHandle(hwnd))
        Post(hwnd, msg, MouseKeys(e), MAKELPARAM(at.x(), at.y()));
}

// A double click becomes another WM_LBUTTONDOWN, and other buttons are dropped. Moves are posted
// whatever the buttons; MouseKeys carries MK_LBUTTON, which the WM_MOUSEMOVE handler checks.
void ToolbarWidget::mouseInput(const QMouseEvent* e, const QWidget* from) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (e->button() == Qt::LeftButton)
            postMouse(WM_LBUTTONDOWN, e, from);
        break;
    case QEvent::MouseButtonRelease:
        if (e->button() == Qt::LeftButton)
            postMouse(WM_LBUTTONUP, e, from);
        break;
    case QEvent::MouseMove:
        postMouse(WM_MOUSEMOVE, e, from);
        break;
    default:
        break;
    }
}

// Presses on the bar outside any button take the same path; hitTest then gives a negative result
// and nothing is held.
void ToolbarWidget::mousePressEvent(QMouseEvent* e) {
    mouseInput(e, this);
}
void ToolbarWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    mouseInput(e, this);
}
void ToolbarWidget::mouseMoveEvent(QMouseEvent* e) {
    mouseInput(e, this);
}
void ToolbarWidget::mouseReleaseEvent(QMouseEvent* e) {
    mouseInput(e, this);
}

// Only buttons have widgets, but rectOf counts separators too, so every button's position follows
// the separators before it.
void ToolbarWidget::layoutButtons() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (QWidget* b = buttons[i].widget) {
            b->setGeometry(rectOf(i));
            b->setVisible(!(buttons[i].tb.fsState & TBSTATE_HIDDEN));
            b->update();
        }
    }
}

// lpszText starts out pointing at szText. The owner can fill that buffer in place, point lpszText
// at its own string, or set a resource id, which is loaded from hinst into an 80-byte buffer.
std::string ToolbarWidget::askTip(int command) {
    TOOLTIPTEXTA ttt{};
    ttt.hdr.hwndFrom = hwnd;
    ttt.hdr.idFrom = static_cast<UINT_PTR>(command);
    ttt.hdr.code = TTN_NEEDTEXTA;
    ttt.lpszText = ttt.szText;
    HWND target = notifyTarget();
    // With no window to ask, the result is empty and the accessible name stays as it was.
    if (!target)
        return {};
    SendMessageA(target, WM_NOTIFY, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&ttt));
    std::string text;
    if (ttt.lpszText && IS_INTRESOURCE(ttt.lpszText)) {
        char buffer[80] = {};
        LoadStringA(ttt.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(ttt.lpszText)), buffer,
                    sizeof buffer);
        text = buffer;
    } else if (ttt.lpszText) {
        // strnlen stops at 79 characters, so a string without a terminator is still read only that
        // far.
        text.assign(ttt.lpszText, strnlen(ttt.lpszText, 79));
    }
    // Each time a tip is asked, the accessible name is set to it, including an empty one.
    if (ToolbarButton* b = byCommand(command); b && b->widget)
        b->widget->setAccessibleName(FromAnsi(text.c_str()));
    return text;
}

void ToolbarWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), SysColor(COLOR_BTNFACE));
    Window* w = FromHandle(hwnd);
    // Draws a shadow line at y 0 and a highlight at y 1 unless CCS_NODIVIDER is set; buttons start
    // at y 2 below these lines.
    if (w && !(w->style & CCS_NODIVIDER)) {
        p.setPen(SysColor(COLOR_BTNSHADOW));
        p.drawLine(0, 0, width(), 0);
        p.setPen(SysColor(COLOR_BTNHIGHLIGHT));
        p.drawLine(0, 1, width(), 1);
    }
}

namespace {

ButtonWidget::ButtonWidget(ToolbarWidget* bar, int cmd) : QWidget(bar), command(cmd), bar_(bar) {
    setFocusPolicy(Qt::NoFocus);
    // WA_Hover makes the widget repaint when the mouse enters or leaves it.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

// The state is read from the button each time, so TB_SETSTATE and the check or press messages show
// on the next update.
void ButtonWidget::paintEvent(QPaintEvent*) {
    Button* b = bar_->byCommand(command);
    if (!b)
        return;
    QPainter p(this);
    QRect r = rect();
    const BYTE state = b->tb.fsState;
    const bool enabled = state & TBSTATE_ENABLED;
    // A checked button looks down as well as a pressed one.
    const bool down = (state & (TBSTATE_PRESSED | TBSTATE_CHECKED)) != 0;
    p.fillRect(r, SysColor(COLOR_BTNFACE));
    DrawEdge3D(p, r, down, true);
    int index = b->tb.iBitmap;
    // An iBitmap outside images leaves only the face and the edge.
    if (index >= 0 && static_cast<std::size_t>(index) < bar_->images.size()) {
        const QImage& image = bar_->images[static_cast<std::size_t>(index)];
        // Centres the image: a 16x15 image in a 24x22 button goes to (4, 3), and to (5, 4) when
        // down.
        QPoint at((r.width() - image.width()) / 2, (r.height() - image.height()) / 2);
        if (down)
            at += QPoint(1, 1);
        if (!enabled)
            p.setOpacity(0.35);
        p.drawImage(at, image);
    }
}

// The button does nothing with the mouse by itself; the bar's procedure decides, from the posted
// message, what is held.
void ButtonWidget::mousePressEvent(QMouseEvent* e) {
    bar_->mouseInput(e, this);
}
void ButtonWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    bar_->mouseInput(e, this);
}
void ButtonWidget::mouseMoveEvent(QMouseEvent* e) {
    bar_->mouseInput(e, this);
}
void ButtonWidget::mouseReleaseEvent(QMouseEvent* e) {
    bar_->mouseInput(e, this);
}

// A disabled button, a lost button or a bar with no one to notify does nothing, not even a toggle.
void ButtonWidget::click() {
    Button* b = bar_->byCommand(command);
    HWND target = bar_->notifyTarget();
    if (!b || !target || !(b->tb.fsState & TBSTATE_ENABLED))
        return;
    // The check state flips before the command is posted, so the owner sees the new state when it
    // handles the command.
    if (b->tb.fsStyle & TBSTYLE_CHECK)
        b->tb.fsState ^= TBSTATE_CHECKED;
    update();
    // Posted, not sent, so the owner handles it after the current message; lParam is the bar's
    // handle.
    Post(target, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(bar_->hwnd));
}

// Every tool tip event is consumed, so Qt's own tool tip never shows. Without TBSTYLE_TOOLTIPS
// nothing is shown; otherwise the owner is asked again each time.
bool ButtonWidget::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        Window* w = FromHandle(bar_->hwnd);
        if (w && (w->style & TBSTYLE_TOOLTIPS)) {
            std::string tip = bar_->askTip(command);
            auto* help = static_cast<QHelpEvent*>(e);
            if (tip.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), FromAnsi(tip.c_str()), this);
        }
        return true;
    }
    return QWidget::event(e);
}

// A button reads as a push button named by its tool tip, pressed while shown pushed or
// checked (a check button is also checkable); its action clicks it.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(ButtonWidget* button)
        : QAccessibleWidget(button, QAccessible::PushButton), button_(button) {}

    // Starts from the widget's own state and overrides pressed, checkable, checked and disabled
    // from the button; once the button is gone, the base state is returned.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (const Button* b = button()) {
            s.pressed = (b->tb.fsState & (TBSTATE_PRESSED | TBSTATE_CHECKED)) != 0;
            s.checkable = (b->tb.fsStyle & TBSTYLE_CHECK) != 0;
            s.checked = (b->tb.fsState & TBSTATE_CHECKED) != 0;
            s.disabled = !(b->tb.fsState & TBSTATE_ENABLED);
        }
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // Only the press action is carried out, and only while the widget exists and
    // TakesAccessibleAction agrees for its handle.
    void doAction(const QString& name) override {
        if (name == pressAction() && button_ && TakesAccessibleAction(HandleOfWidget(button_)))
            button_->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The QPointer goes null once the widget is destroyed, for example after deleteLater in
    // TB_DELETEBUTTON; then there is no button.
    Button* button() const {
        return button_ ? button_->bar()->byCommand(button_->command) : nullptr;
    }
    QPointer<ButtonWidget> button_;
};

// The accessible name is set after TagWidget.
QWidget* CreateToolbar(Window& w, QWidget* parent) {
    auto* t = new ToolbarWidget(w.hwnd, parent);
    TagWidget(t, w.hwnd); // before the name: assistive technology may ask about it at once
    t->setAccessibleName(QStringLiteral("Toolbar"));
    return t;
}

// A negative at appends. Otherwise item i goes to at + i, capped at the current size, so the new
// items stay in order: with 5 buttons, at 2 puts the item at 2, and at 10 appends it at 5.
void AddButtons(ToolbarWidget* t, const TBBUTTON* add, int count, int at) {
    for (int i = 0; i < count; ++i) {
        Button b;
        b.tb = add[i];
        if (!(b.tb.fsStyle & TBSTYLE_SEP)) {
            auto* widget = new ButtonWidget(t, b.tb.idCommand);
            widget->show();
            b.widget = widget;
        }
        std::size_t pos =
            at < 0 ? t->buttons.size()
                   : std::min<std::size_t>(static_cast<std::size_t>(at) + i, t->buttons.size());
        t->buttons.insert(t->buttons.begin() + static_cast<long>(pos), b);
    }
    t->layoutButtons();
    // Posted, so the owner is asked for tips after the current message has returned.
    PostMessageA(t->hwnd, kCollectTips, 0, 0);
}

// The point of a mouse message (client coordinates, signed).
QPoint PointOf(LPARAM lParam) {
    // The casts to short keep negative coordinates: while captured, a point 5 pixels left of the
    // bar arrives as 0xFFFB and becomes -5.
    return QPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FromHandle(hwnd);
    ToolbarWidget* t = WidgetOf<ToolbarWidget>(w);
    // Before the widget exists, every message gets the default handling.
    if (!t)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    // Depending on the message, wParam is a command, an index or a count.
    const int command = static_cast<int>(wParam);
    switch (msg) {
    case TB_BUTTONSTRUCTSIZE:
        return 0;
    // Only later TB_ADDBITMAP calls use the new size; images cut earlier keep theirs.
    case TB_SETBITMAPSIZE:
        t->bitmapSize = QSize(LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case TB_SETBUTTONSIZE:
        t->buttonSize = QSize(LOWORD(lParam), HIWORD(lParam));
        t->layoutButtons();
        return TRUE;
    case TB_GETBUTTONSIZE:
        return MAKELRESULT(t->buttonSize.width(), t->buttonSize.height());
    // A non-zero hInst loads bitmap resource nID; otherwise nID is taken as the bitmap handle. A
    // count of zero or less is worked out from the strip: 160 wide with 16-wide images gives 10.
    // New images go after the old ones, and the result is the index of the first one, which is
    // what a button's iBitmap refers to.
    case TB_ADDBITMAP: {
        auto* ab = reinterpret_cast<const TBADDBITMAP*>(lParam);
        if (!ab)
            return -1;
        HBITMAP hbm = ab->hInst ? LoadBitmapA(ab->hInst, MAKEINTRESOURCEA(ab->nID))
                                : reinterpret_cast<HBITMAP>(ab->nID);
        Bitmap* bitmap = BitmapFromHandle(hbm);
        if (!bitmap)
            return -1;
        const QImage& strip = ImageOf(*bitmap);
        int first = static_cast<int>(t->images.size());
        int n = static_cast<int>(wParam);
        if (n <= 0)
            n = strip.width() / std::max(t->bitmapSize.width(), 1);
        for (int i = 0; i < n; ++i)
            t->images.push_back(strip.copy(i * t->bitmapSize.width(), 0, t->bitmapSize.width(),
                                           t->bitmapSize.height()));
        return first;
    }
    // wParam is the number of TBBUTTONs in the array.
    case TB_ADDBUTTONSA:
        if (!lParam)
            return FALSE;
        AddButtons(t, reinterpret_cast<const TBBUTTON*>(lParam), command, -1);
        return TRUE;
    // wParam is the index to insert at.
    case TB_INSERTBUTTONA:
        if (!lParam)
            return FALSE;
        AddButtons(t, reinterpret_cast<const TBBUTTON*>(lParam), 1, command);
        return TRUE;
    // wParam is an index here, so separators can be removed too. deleteLater keeps the widget
    // alive until control returns to the event loop.
    case TB_DELETEBUTTON:
        if (command < 0 || static_cast<std::size_t>(command) >= t->buttons.size())
            return FALSE;
        if (QWidget* b = t->buttons[static_cast<std::size_t>(command)].widget)
            b->deleteLater();
        t->buttons.erase(t->buttons.begin() + command);
        t->layoutButtons();
        return TRUE;
    case TB_BUTTONCOUNT:
        return static_cast<LRESULT>(t->buttons.size());
    case TB_COMMANDTOINDEX:
        return t->indexOf(command);
    case TB_GETBUTTON:
        if (command < 0 || static_cast<std::size_t>(command) >= t->buttons.size() || !lParam)
            return FALSE;
        *reinterpret_cast<TBBUTTON*>(lParam) = t->buttons[static_cast<std::size_t>(command)].tb;
        return TRUE;
    // RECT's right and bottom lie one past the last pixel, while QRect's are the last pixel
    // inside: a 24-wide button at x 24 has right 47, which becomes 48.
    case TB_GETITEMRECT: {
        if (command < 0 || static_cast<std::size_t>(command) >= t->buttons.size() || !lParam)
            return FALSE;
        QRect r = t->rectOf(static_cast<std::size_t>(command));
        *reinterpret_cast<RECT*>(lParam) = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return TRUE;
    }
    // Sets the flag when LOWORD(lParam) is non-zero, otherwise clears it. The widget's enabled
    // state always follows TBSTATE_ENABLED, and the relayout applies a changed hidden bit.
    case TB_ENABLEBUTTON:
    case TB_CHECKBUTTON:
    case TB_PRESSBUTTON:
    case TB_HIDEBUTTON: {
        Button* b = t->byCommand(command);
        if (!b)
            return FALSE;
        BYTE flag = msg == TB_ENABLEBUTTON  ? TBSTATE_ENABLED
                    : msg == TB_CHECKBUTTON ? TBSTATE_CHECKED
                    : msg == TB_PRESSBUTTON ? TBSTATE_PRESSED
                                            : TBSTATE_HIDDEN;
        if (LOWORD(lParam))
            b->tb.fsState |= flag;
        else
            b->tb.fsState &= static_cast<BYTE>(~flag);
        if (b->widget)
            b->widget->setEnabled(b->tb.fsState & TBSTATE_ENABLED);
        t->layoutButtons();
        return TRUE;
    }
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED:
    case TB_ISBUTTONPRESSED:
    case TB_ISBUTTONHIDDEN: {
        Button* b = t->byCommand(command);
        if (!b)
            return 0;
        BYTE flag = msg == TB_ISBUTTONENABLED   ? TBSTATE_ENABLED
                    : msg == TB_ISBUTTONCHECKED ? TBSTATE_CHECKED
                    : msg == TB_ISBUTTONPRESSED ? TBSTATE_PRESSED
                                                : TBSTATE_HIDDEN;
        return (b->tb.fsState & flag) != 0;
    }
    // -1 marks a command that has no button.
    case TB_GETSTATE: {
        Button* b = t->byCommand(command);
        return b ? b->tb.fsState : -1;
    }
    // Replaces the whole state, then syncs the widget and the layout as the single-flag messages
    // do.
    case TB_SETSTATE: {
        Button* b = t->byCommand(command);
        if (!b)
            return FALSE;
        b->tb.fsState = static_cast<BYTE>(LOWORD(lParam));
        if (b->widget)
            b->widget->setEnabled(b->tb.fsState & TBSTATE_ENABLED);
        t->layoutButtons();
        return TRUE;
    }
    case TB_HITTEST: {
        auto* pt = reinterpret_cast<const POINT*>(lParam);
        return pt ? t->hitTest(QPoint(pt->x, pt->y)) : -1;
    }
    // A button still held from a release the bar never got is let go first, without a command.
    // Separators and points beside the buttons give negative values, so nothing is held; a
    // disabled button is not held either.
    case WM_LBUTTONDOWN: {
        const int index = t->hitTest(PointOf(lParam));
        if (t->held) // a release the bar never saw
            t->letGo(false);
        if (index < 0)
            return 0;
        const TBBUTTON& tb = t->buttons[static_cast<std::size_t>(index)].tb;
        if (!(tb.fsState & TBSTATE_ENABLED))
            return 0;
        t->held = tb.idCommand;
        SetCapture(hwnd);
        t->showHeld(true);
        return 0;
    }
    // While the left button is down, the held button looks pushed only while the pointer is over
    // it. Moves without MK_LBUTTON leave the look as it is.
    case WM_MOUSEMOVE:
        if (t->held && (wParam & MK_LBUTTON))
            t->showHeld(t->hitTest(PointOf(lParam)) == t->indexOf(t->held));
        return 0;
    // Releasing over the held button runs its command; releasing anywhere else only lets it go.
    case WM_LBUTTONUP:
        if (t->held)
            t->letGo(t->hitTest(PointOf(lParam)) == t->indexOf(t->held));
        return 0;
    case WM_CANCELMODE:
        if (t->held)
            t->letGo(false);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    // Returns the target in effect before the change, which is the parent when no owner was set; a
    // null wParam makes the parent the target again.
    case TB_SETPARENT: {
        HWND old = t->notifyTarget();
        t->owner = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(old);
    }
    // There is no separate tool tip window; tips come through askTip.
    case TB_GETTOOLTIPS:
    case TB_SETTOOLTIPS:
        return 0;
    // Without CCS_NORESIZE, the bar takes the width of the parent's client area and the height
    // buttonSize + 6. CCS_BOTTOM includes the CCS_TOP bit, so only the full pattern counts as
    // bottom: buttons 22 high in a client area 400 high give height 28 at y 372.
    case TB_AUTOSIZE:
        if (!(w->style & CCS_NORESIZE)) {
            Window* p = FromHandle(w->parent);
            if (p) {
                RECT c = ClientRectOf(*p);
                int height = t->buttonSize.height() + 6;
                int y = ((w->style & CCS_BOTTOM) == CCS_BOTTOM) ? c.bottom - height : 0;
                SetWindowPos(hwnd, nullptr, 0, y, c.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        t->layoutButtons();
        return 0;
    case kCollectTips:
        // Iterates over a copy because askTip sends WM_NOTIFY, and the owner may add or delete
        // buttons while it answers.
        for (const Button& b : std::vector<Button>(t->buttons))
            if (!(b.tb.fsStyle & TBSTYLE_SEP))
                t->askTip(b.tb.idCommand);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void RegisterToolbarClass() {
    RegisterSystemClass(TOOLBARCLASSNAMEA, ToolbarProc, CreateToolbar);
}

// Gives no interface for objects that are not toolbar buttons.
QAccessibleInterface* ToolbarButtonAccessible(QObject* object) {
    auto* button = dynamic_cast<ButtonWidget*>(object);
    return button ? new ButtonAccessible(button) : nullptr;
}

} // namespace win32
