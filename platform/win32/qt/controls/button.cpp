// The "Button" class: push buttons drawn in the classic style, so that BS_LEFT, BS_MULTILINE
// and the pushed look (BM_SETSTATE) show as on the platform.
#include "control.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace win32 {
namespace {

// A new text renames and repaints the button; a new font repaints it.
struct ButtonData : ControlData {
    void textChanged(Window& w) override;
    void fontChanged(Window& w) override;
};

class ButtonWidget : public ControlWidget<QPushButton> {
public:
    ButtonWidget(HWND hwnd, QWidget* parent) : ControlWidget(hwnd, parent) {
        // Focus by click only: the toolkit must not give it to a button when a window activates.
        setFocusPolicy(Qt::ClickFocus);
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this,
                [this] { PostNotification(this->hwnd, BN_CLICKED); });
    }

    bool pushed = false; // BM_SETSTATE
    bool checked = false;

protected:
    void paintEvent(QPaintEvent*) override;

    // The mouse takes over the pushed state as the platform's button does: pressed while the
    // button is held, released when it is let go (clicked or not). A look left from
    // BM_SETSTATE (its key released while another window had the focus) ends with the click.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && pushed) {
            pushed = false;
            update();
        }
        QPushButton::mousePressEvent(e);
    }
};

void ButtonWidget::paintEvent(QPaintEvent*) {
    if (!FromHandle(hwnd))
        return;
    // The parent is asked, as on the platform; a push button's face covers all of it and keeps
    // the system's colours whatever the answer.
    AskControlColors(hwnd, WM_CTLCOLORBTN);
    Window* w = FromHandle(hwnd);
    if (!w)
        return;
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, SysColor(COLOR_BTNFACE));
    if (w->style & WS_BORDER) {
        p.setPen(QColor(0, 0, 0));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (w->exStyle & WS_EX_CLIENTEDGE) {
        DrawEdge3D(p, r, true, true);
        r.adjust(2, 2, -2, -2);
    }
    if (w->exStyle & WS_EX_STATICEDGE) {
        DrawEdge3D(p, r, true, false);
        r.adjust(1, 1, -1, -1);
    }
    const bool down = pushed || isDown();
    if ((w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        p.setPen(QColor(0, 0, 0));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (down) {
        p.setPen(SysColor(COLOR_BTNSHADOW));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        DrawEdge3D(p, r, false, true);
    }
    r.adjust(2, 2, -2, -2);
    if (down)
        r.translate(1, 1);

    p.setFont(FontOfWindow(*w));
    p.setPen(isEnabled() ? SysColor(COLOR_BTNTEXT) : SysColor(COLOR_GRAYTEXT));
    p.setClipRect(r);

    int h = Qt::AlignHCenter;
    if ((w->style & BS_CENTER) == BS_LEFT)
        h = Qt::AlignLeft;
    else if ((w->style & BS_CENTER) == BS_RIGHT)
        h = Qt::AlignRight;
    int v = Qt::AlignVCenter;
    if ((w->style & BS_VCENTER) == BS_TOP)
        v = Qt::AlignTop;
    else if ((w->style & BS_VCENTER) == BS_BOTTOM)
        v = Qt::AlignBottom;

    QString text = FromAnsi(w->text.c_str());
    text.remove('\r');
    QFontMetrics m(p.font());
    if ((w->style & BS_MULTILINE) && text.contains('\n')) {
        // Each line as given, cut at the right edge: never wrapped onto the next line.
        QStringList lines = text.split('\n');
        int total = static_cast<int>(lines.size()) * m.height();
        int y = r.top();
        if (v == Qt::AlignVCenter)
            y = r.top() + (r.height() - total) / 2;
        else if (v == Qt::AlignBottom)
            y = r.bottom() + 1 - total;
        for (const QString& line : lines) {
            QRect lr(r.left(), y, r.width(), m.height());
            p.drawText(lr, h | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, line);
            y += m.height();
        }
    } else if (w->style & BS_MULTILINE) {
        // One paragraph, wrapped at blanks to the width of the button.
        p.drawText(r, h | v | Qt::TextWordWrap | Qt::TextShowMnemonic, text);
    } else {
        p.drawText(r, h | v | Qt::TextSingleLine | Qt::TextShowMnemonic, text);
    }
    if (hasFocus() && !(w->style & BS_MULTILINE && (w->style & BS_CENTER) == BS_LEFT)) {
        p.setClipping(false);
        QPen pen(QColor(0, 0, 0));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void ButtonData::textChanged(Window& w) {
    ButtonWidget* b = WidgetOf<ButtonWidget>(&w);
    if (!b)
        return;
    b->setAccessibleName(WithoutMnemonics(w.text));
    b->update();
}

void ButtonData::fontChanged(Window& w) {
    if (ButtonWidget* b = WidgetOf<ButtonWidget>(&w))
        b->update();
}

QWidget* CreateButton(Window& w, QWidget* parent) {
    auto* b = new ButtonWidget(w.hwnd, parent);
    w.control = std::make_unique<ButtonData>();
    b->setFont(FontOfWindow(w));
    return b;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FromHandle(hwnd);
    ButtonWidget* b = WidgetOf<ButtonWidget>(w);
    switch (msg) {
    case BM_GETSTATE: {
        LRESULT state = 0;
        if (b && (b->pushed || b->isDown()))
            state |= BST_PUSHED;
        if (b && b->hasFocus())
            state |= BST_FOCUS;
        if (b && b->checked)
            state |= BST_CHECKED;
        return state;
    }
    case BM_SETSTATE:
        if (b) {
            b->pushed = wParam != 0;
            b->update();
            NotifyAccessibleState(b, [](QAccessible::State& s) { s.pressed = true; });
        }
        return 0;
    case BM_GETCHECK:
        return b && b->checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        if (b) {
            b->checked = wParam == BST_CHECKED;
            b->update();
        }
        return 0;
    case BM_SETSTYLE:
        if (w) {
            w->style = (w->style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF);
            if (b && lParam)
                b->update();
        }
        return 0;
    case BM_CLICK:
        if (w && IsWindowEnabled(hwnd))
            NotifyParent(*w, BN_CLICKED);
        return 0;
    case WM_GETDLGCODE:
        if (!w)
            return 0;
        return DLGC_BUTTON | ((w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON
                                                                           : DLGC_UNDEFPUSHBUTTON);
    case WM_KEYDOWN:
        if (b && wParam == VK_SPACE)
            b->setDown(true);
        return 0;
    case WM_KEYUP:
        if (b && wParam == VK_SPACE && b->isDown()) {
            b->setDown(false);
            SendMessageA(hwnd, BM_CLICK, 0, 0);
        }
        return 0;
    case WM_ENABLE:
        if (b)
            b->update();
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void RegisterButtonClass() {
    RegisterSystemClass("Button", ButtonProc, CreateButton);
}

} // namespace win32
