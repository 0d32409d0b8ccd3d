// The "Static" class: texts (left, centred, right; wrapped unless SS_LEFTNOWORDWRAP) and icons.
#include "win32_internal.h"
#include "win32_widgets.h"

#include <QPainter>
#include <QWidget>

namespace win32 {
namespace {

QString Plain(const std::string& text) {
    QString s = FromAnsi(text.c_str());
    s.replace(QLatin1String("&&"), QLatin1String("\x01"));
    s.remove('&');
    s.replace('\x01', '&');
    return s;
}

class StaticWidget : public QWidget {
public:
    StaticWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    HICON icon = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        Window* w = FromHandle(hwnd_);
        if (!w)
            return;
        QPainter p(this);
        QRect r = rect();
        const DWORD type = w->style & SS_TYPEMASK;
        if (w->exStyle & WS_EX_CLIENTEDGE) {
            p.setPen(SysColor(COLOR_BTNSHADOW));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(2, 2, -2, -2);
        }
        if (type == SS_ICON) {
            if (Icon* i = IconFromHandle(icon))
                p.drawImage(QPoint(0, 0), i->image);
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
        int flags = Qt::AlignTop;
        if (type == SS_CENTER)
            flags |= Qt::AlignHCenter | Qt::TextWordWrap;
        else if (type == SS_RIGHT)
            flags |= Qt::AlignRight | Qt::TextWordWrap;
        else if (type == SS_LEFT)
            flags |= Qt::AlignLeft | Qt::TextWordWrap;
        else
            flags |= Qt::AlignLeft;
        if (w->style & SS_CENTERIMAGE)
            flags = (flags & ~Qt::AlignTop) | Qt::AlignVCenter;
        if (!(w->style & SS_NOPREFIX))
            flags |= Qt::TextShowMnemonic;
        p.setFont(FontOfWindow(*w));
        p.setPen(isEnabled() ? QColor(0, 0, 0) : SysColor(COLOR_GRAYTEXT));
        QString text = FromAnsi(w->text.c_str());
        text.remove('\r');
        p.drawText(r, flags, text);
    }

private:
    HWND hwnd_;
};

struct StaticData : ControlData {
    StaticWidget* widget = nullptr;
    void textChanged(Window& w) override {
        if (!widget)
            return;
        // An icon static names its icon in its text: "#2".
        if ((w.style & SS_TYPEMASK) == SS_ICON && !w.text.empty() && w.text[0] == '#')
            widget->icon = LoadIconA(w.instance ? w.instance : GetModuleHandleA(nullptr),
                                     MAKEINTRESOURCEA(std::atoi(w.text.c_str() + 1)));
        widget->setAccessibleName(Plain(w.text));
        widget->update();
        UpdateLabelledNames(w.parent); // the fields and lists this text may name
    }
    void fontChanged(Window&) override {
        if (widget)
            widget->update();
    }
};

QWidget* CreateStatic(Window& w, QWidget* parent) {
    auto* s = new StaticWidget(w.hwnd, parent);
    auto data = std::make_unique<StaticData>();
    data->widget = s;
    w.control = std::move(data);
    return s;
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FromHandle(hwnd);
    auto* s = w ? dynamic_cast<StaticWidget*>(WidgetOf(*w)) : nullptr;
    switch (msg) {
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
