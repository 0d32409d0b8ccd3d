// The status bar ("msctls_statusbar32"): panes with right edges from SB_SETPARTS (-1: to the
// right end), each with its text and border style; every pane is a child widget whose
// accessible name is its text.
#include "commctrl.h"
#include "win32_internal.h"
#include "win32_widgets.h"

#include <QPainter>

#include <cstring>

namespace win32 {
namespace {

// One pane of the bar; its text and its SBT_ border flags are set by SB_SETTEXTA in StatusProc.
class PaneWidget : public QWidget {
public:
    explicit PaneWidget(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }
    std::string text;
    UINT flags = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QRect r = rect();
        p.fillRect(r, SysColor(COLOR_BTNFACE));
        // A border is drawn unless SBT_NOBORDERS is set; SBT_POPOUT flips the second argument
        // given to DrawEdge3D.
        if (!(flags & SBT_NOBORDERS))
            DrawEdge3D(p, r, !(flags & SBT_POPOUT), false);
        p.setPen(QColor(0, 0, 0));
        p.setFont(font());
        QString t = FromAnsi(text.c_str());
        int align = Qt::AlignLeft;
        // Tabs centre ("\t") or right-align ("\t\t") the rest of the text, as on the platform.
        if (t.startsWith(QLatin1String("\t\t"))) {
            align = Qt::AlignRight;
            t = t.mid(2);
        } else if (t.startsWith('\t')) {
            align = Qt::AlignHCenter;
            t = t.mid(1);
        }
        // The text keeps three pixels of room on each side and one above and below, and never
        // wraps.
        p.drawText(r.adjusted(3, 1, -3, -1), align | Qt::AlignVCenter | Qt::TextSingleLine, t);
    }
};

// rights holds the right edge of each pane as set by SB_SETPARTS, and panes holds one widget per
// entry of rights, in the same order.
class StatusWidget : public QWidget {
public:
    StatusWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd(hwnd) {
        setFocusPolicy(Qt::NoFocus);
        TagWidget(this, hwnd); // so that its panes read as its labels from the start
        // A new bar has one pane that reaches the right end.
        setParts({-1});
    }
    HWND hwnd;
    std::vector<int> rights;
    std::vector<PaneWidget*> panes;
    int minHeight = 0;

    // Existing panes keep their text and flags; new panes are appended with the bar's font, and
    // surplus panes are deleted from the end.
    void setParts(const std::vector<int>& r) {
        rights = r;
        while (panes.size() < rights.size()) {
            auto* pane = new PaneWidget(this);
            pane->setFont(font());
            pane->show();
            panes.push_back(pane);
        }
        while (panes.size() > rights.size()) {
            delete panes.back();
            panes.pop_back();
        }
        layoutPanes();
    }

    // A pane starts two pixels after the previous right edge and sits two pixels below the top;
    // with rights {100, 200, -1} and a 400×22 bar, the panes are x 0–100, 102–200 and 202–400,
    // each 20 pixels high, and a width that would be negative becomes zero.
    QRect paneRect(std::size_t i) const {
        int left = i == 0 ? 0 : rights[i - 1] + 2;
        int right = rights[i] < 0 ? width() : rights[i];
        return QRect(left, 2, std::max(right - left, 0), std::max(height() - 2, 0));
    }

    void layoutPanes() {
        for (std::size_t i = 0; i < panes.size(); ++i)
            panes[i]->setGeometry(paneRect(i));
    }

protected:
    // Panes with a right edge of -1 follow the bar's width, so every resize lays the panes out
    // again.
    void resizeEvent(QResizeEvent*) override { layoutPanes(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), SysColor(COLOR_BTNFACE));
    }
};

// Gives null when the window has no widget or its widget is not a status bar.
StatusWidget* WidgetOf(Window* w) {
    return w ? dynamic_cast<StatusWidget*>(WidgetOf(*w)) : nullptr;
}

QWidget* CreateStatusBar(Window& w, QWidget* parent) {
    auto* s = new StatusWidget(w.hwnd, parent);
    s->setFont(DialogFont());
    struct Data : ControlData {
        StatusWidget* widget = nullptr;
        // Each pane takes the window's font, because panes have their fonts set one by one and do
        // not follow the bar's own font.
        void fontChanged(Window& win) override {
            if (!widget)
                return;
            for (PaneWidget* p : widget->panes)
                p->setFont(FontOfWindow(win));
        }
    };
    auto data = std::make_unique<Data>();
    data->widget = s;
    w.control = std::move(data);
    return s;
}

// Unless CCS_NORESIZE or CCS_NOPARENTALIGN is set, the bar spans the full width of the bottom of
// its parent's client area; its height is the dialog font's height plus 8, with a minimum of 20,
// so a 13-pixel font gives 21.
void Reposition(Window& w) {
    if (w.style & (CCS_NORESIZE | CCS_NOPARENTALIGN))
        return;
    Window* p = FromHandle(w.parent);
    if (!p)
        return;
    RECT c = ClientRectOf(*p);
    int height = std::max(QFontMetrics(DialogFont()).height() + 8, 20);
    SetWindowPos(w.hwnd, nullptr, 0, c.bottom - height, c.right, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK StatusProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FromHandle(hwnd);
    StatusWidget* s = WidgetOf(w);
    if (!s)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    // The pane index is the low byte of wParam; for SB_SETTEXTA the byte above it holds the SBT_
    // style bits.
    const std::size_t part = static_cast<std::size_t>(LOBYTE(LOWORD(wParam)));
    switch (msg) {
    case SB_SETPARTS: {
        // wParam counts the right edges in the array at lParam; a count from 1 to 256 is accepted.
        int n = static_cast<int>(wParam);
        if (n <= 0 || n > 256 || !lParam)
            return FALSE;
        const int* r = reinterpret_cast<const int*>(lParam);
        s->setParts(std::vector<int>(r, r + n));
        return TRUE;
    }
    case SB_GETPARTS: {
        // At most wParam edges are copied, but the total number of panes is always returned.
        int n = static_cast<int>(s->rights.size());
        if (lParam)
            for (int i = 0; i < std::min(n, static_cast<int>(wParam)); ++i)
                reinterpret_cast<int*>(lParam)[i] = s->rights[static_cast<std::size_t>(i)];
        return n;
    }
    case SB_SETTEXTA: {
        if (part >= s->panes.size())
            return FALSE;
        PaneWidget* p = s->panes[part];
        p->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // Only the style byte is kept, so SBT_POPOUT | 1 gives pane 1 with the flags SBT_POPOUT.
        p->flags = static_cast<UINT>(wParam) & 0xFF00;
        // Tabs used for alignment are removed from the accessible name.
        p->setAccessibleName(FromAnsi(p->text.c_str()).remove('\t'));
        p->update();
        // The first pane's text also becomes the window's text.
        if (part == 0)
            w->text = p->text;
        return TRUE;
    }
    case SB_GETTEXTA:
    case SB_GETTEXTLENGTHA: {
        if (part >= s->panes.size())
            return 0;
        PaneWidget* p = s->panes[part];
        if (msg == SB_GETTEXTA && lParam)
            std::memcpy(reinterpret_cast<char*>(lParam), p->text.c_str(), p->text.size() + 1);
        // The low word is the text length and the high word the pane's SBT_ flags.
        return MAKELRESULT(p->text.size(), p->flags);
    }
    case SB_GETRECT: {
        if (part >= s->panes.size() || !lParam)
            return FALSE;
        QRect r = s->paneRect(part);
        *reinterpret_cast<RECT*>(lParam) = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return TRUE;
    }
    // The horizontal border is 0, the vertical border 2 and the gap between panes 2, matching the
    // two-pixel top and gap used by paneRect.
    case SB_GETBORDERS:
        if (lParam) {
            auto* b = reinterpret_cast<int*>(lParam);
            b[0] = 0;
            b[1] = 2;
            b[2] = 2;
        }
        return TRUE;
    case SB_SETMINHEIGHT:
        s->minHeight = static_cast<int>(wParam);
        return 0;
    case SB_SIMPLE:
        return 0;
    // The default handling stores the new window text, which is then copied into the first pane;
    // this is the reverse of what SB_SETTEXTA does for pane 0.
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        if (!s->panes.empty()) {
            s->panes[0]->text = w->text;
            s->panes[0]->setAccessibleName(FromAnsi(w->text.c_str()));
            s->panes[0]->update();
        }
        return r;
    }
    // The size sent with the message is not used: the bar recomputes its place from its parent's
    // client area.
    case WM_SIZE:
        Reposition(*w);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void RegisterStatusBarClass() {
    RegisterSystemClass(STATUSCLASSNAMEA, StatusProc, CreateStatusBar);
}

} // namespace win32
