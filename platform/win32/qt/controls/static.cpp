// The "Static" class: texts (left, centred, right; wrapped unless SS_LEFTNOWORDWRAP) and icons.
#include "control.h"

#include <QPainter>
#include <QWidget>

namespace win32 {
namespace {

// A new text renames and repaints the static (an icon static loads the icon it names), and
// renames the fields and lists it labels; a new font repaints it.
struct StaticData : ControlData {
    void textChanged(Window& w) override;
    void fontChanged(Window& w) override;
};

class StaticWidget : public ControlWidget<QWidget> {
public:
    StaticWidget(HWND hwnd, QWidget* parent) : ControlWidget(hwnd, parent) {
        setFocusPolicy(Qt::NoFocus);
        // Mouse events stay delivered to this widget; whether a click lands on the static or on
        // what lies beneath it is decided by the WM_NCHITTEST answer in StaticProc.
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    HICON icon = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!FromHandle(hwnd))
            return;
        // As on the platform, the parent chooses the colours of the text and of what lies
        // behind it.
        const ControlColors colors = AskControlColors(hwnd, WM_CTLCOLORSTATIC);
        // The window is looked up again here rather than reused from the check above, because
        // asking the parent for colours runs the parent's code in between.
        Window* w = FromHandle(hwnd);
        if (!w)
            return;
        QPainter p(this);
        QRect r = rect();
        const DWORD type = w->style & SS_TYPEMASK;
        // Shapes are not filled with the parent's brush: the three rectangles cover their whole
        // area themselves, and a black frame's inside keeps whatever lies behind it.
        const bool shape = type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT ||
                           type == SS_BLACKFRAME;
        if (!shape)
            FillWithBrush(p, r, colors.brush);
        // A client edge is a one-pixel line in the shadow colour, and everything drawn after it is
        // inset by two pixels; a 100×20 static draws its content in the 96×16 rectangle at (2, 2).
        if (w->exStyle & WS_EX_CLIENTEDGE) {
            p.setPen(SysColor(COLOR_BTNSHADOW));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(2, 2, -2, -2);
        }
        // An icon is drawn at its own size from the top-left corner, ignoring the client-edge
        // inset, and an icon static draws no text.
        if (type == SS_ICON) {
            if (Icon* i = IconFromHandle(icon))
                p.drawImage(QPoint(0, 0), ImageOf(*i));
            return;
        }
        if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
            p.fillRect(r, type == SS_BLACKRECT  ? QColor(0, 0, 0)
                          : type == SS_GRAYRECT ? QColor(128, 128, 128)
                                                : QColor(255, 255, 255));
            return;
        }
        if (type == SS_BLACKFRAME) {
            p.setPen(QColor(0, 0, 0));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            return;
        }
        // Only SS_LEFT, SS_CENTER and SS_RIGHT wrap; any other type, such as SS_LEFTNOWORDWRAP, is
        // one left-aligned line per line break.
        int flags = Qt::AlignTop;
        if (type == SS_CENTER)
            flags |= Qt::AlignHCenter | Qt::TextWordWrap;
        else if (type == SS_RIGHT)
            flags |= Qt::AlignRight | Qt::TextWordWrap;
        else if (type == SS_LEFT)
            flags |= Qt::AlignLeft | Qt::TextWordWrap;
        else
            flags |= Qt::AlignLeft;
        // SS_CENTERIMAGE swaps top alignment for vertical centring and keeps the horizontal
        // choice.
        if (w->style & SS_CENTERIMAGE)
            flags = (flags & ~Qt::AlignTop) | Qt::AlignVCenter;
        // Without SS_NOPREFIX, an '&' underlines the next character instead of being shown.
        if (!(w->style & SS_NOPREFIX))
            flags |= Qt::TextShowMnemonic;
        p.setFont(FontOfWindow(*w));
        p.setPen(isEnabled() ? ToQColor(colors.text) : SysColor(COLOR_GRAYTEXT));
        // In opaque mode the glyphs get the parent's background colour behind them; otherwise only
        // the brush fill above shows behind the text.
        if (colors.bkMode == OPAQUE) {
            p.setBackgroundMode(Qt::OpaqueMode);
            p.setBackground(ToQColor(colors.back));
        }
        QString text = FromAnsi(w->text.c_str());
        // Carriage returns are removed so that a "\r\n" pair breaks the line once.
        text.remove('\r');
        p.drawText(r, flags, text);
    }
};

void StaticData::textChanged(Window& w) {
    StaticWidget* s = WidgetOf<StaticWidget>(&w);
    if (!s)
        return;
    // An icon static names its icon in its text: "#2".
    if ((w.style & SS_TYPEMASK) == SS_ICON && !w.text.empty() && w.text[0] == '#')
        s->icon = LoadIconA(w.instance ? w.instance : GetModuleHandleA(nullptr),
                            MAKEINTRESOURCEA(std::atoi(w.text.c_str() + 1)));
    // The accessible name is the text without its mnemonic markers, so "&Name" reads as "Name".
    s->setAccessibleName(WithoutMnemonics(w.text));
    s->update();
    UpdateLabelledNames(w.parent); // the fields and lists this text may name
}

void StaticData::fontChanged(Window& w) {
    if (StaticWidget* s = WidgetOf<StaticWidget>(&w))
        s->update();
}

QWidget* CreateStatic(Window& w, QWidget* parent) {
    auto* s = new StaticWidget(w.hwnd, parent);
    w.control = std::make_unique<StaticData>();
    return s;
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FromHandle(hwnd);
    StaticWidget* s = WidgetOf<StaticWidget>(w);
    switch (msg) {
    // STM_SETICON carries the icon in wParam and STM_SETIMAGE in lParam; both return the icon that
    // was replaced.
    case STM_SETICON:
    case STM_SETIMAGE: {
        if (!s)
            return 0;
        HICON old = s->icon;
        s->icon = reinterpret_cast<HICON>(msg == STM_SETICON ? wParam : lParam);
        s->update();
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
    case STM_GETIMAGE:
        return s ? reinterpret_cast<LRESULT>(s->icon) : 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        // A static without SS_NOTIFY answers -1 so that clicks go through it to the window
        // beneath.
        return (w && (w->style & SS_NOTIFY)) ? HTCLIENT : -1; // HTTRANSPARENT
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void RegisterStaticClass() {
    RegisterSystemClass("Static", StaticProc, CreateStatic);
}

} // namespace win32
