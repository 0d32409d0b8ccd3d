// Device contexts, fonts and their metrics, brushes, bitmaps, icons and cursors.
#include "win32_internal.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <cstring>
#include <utility>

namespace win32 {
namespace {

// A device context made by NewDC and freed by ReleaseDC; a null font means the system font, and a
// null brush is reported by SelectObject as the white stock brush.
struct DC : GdiObject {
    HWND hwnd = nullptr;
    HFONT font = nullptr;
    COLORREF text = RGB(0, 0, 0);
    COLORREF back = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    HGDIOBJ brush = nullptr;
    DC() : GdiObject(GdiKind::DC) {}
};

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Every handle here is a GdiObject pointer, so the kind tag is what tells a device context from a
// font or brush; null or any other kind gives null.
DC* DCFromHandle(HDC hdc) {
    auto* o = reinterpret_cast<GdiObject*>(hdc);
    return o && o->kind == GdiKind::DC ? static_cast<DC*>(o) : nullptr;
}

// Sets one attribute of a device context and returns its previous value, or `invalid` when
// `hdc` is not a device context.
template <typename T> T ReplaceAttribute(HDC hdc, T DC::*attribute, T value, T invalid) {
    DC* dc = DCFromHandle(hdc);
    return dc ? std::exchange(dc->*attribute, value) : invalid;
}

Font* FontObject(HFONT font) {
    auto* o = reinterpret_cast<GdiObject*>(font);
    return o && o->kind == GdiKind::Font ? static_cast<Font*>(o) : nullptr;
}

// The new context starts with its window's font; a null or unknown window leaves the font null,
// and such a context cannot draw because WithPainter needs a window with a client.
HDC NewDC(HWND hwnd) {
    auto* dc = new DC;
    dc->hwnd = hwnd;
    if (Window* w = FromHandle(hwnd))
        dc->font = w->font;
    return reinterpret_cast<HDC>(static_cast<GdiObject*>(dc));
}

QFont FontOf(const DC& dc) {
    return dc.font ? FontFromHandle(dc.font) : SystemFont();
}

// A painter on the window's drawing layer (kept over the class background).
bool WithPainter(HDC hdc, const std::function<void(QPainter&, DC&)>& draw) {
    // Drawing goes into the window's overlay image rather than straight to the widget; the call
    // returns false, drawing nothing, when the context or its window is missing.
    DC* dc = DCFromHandle(hdc);
    if (!dc)
        return false;
    Window* w = FromHandle(dc->hwnd);
    if (!w || !w->client)
        return false;
    // The overlay follows the client size, at least 1 x 1; on a resize the old drawing is kept at
    // the top left and new area starts transparent.
    QSize size = w->client->size().expandedTo(QSize(1, 1));
    if (w->overlay.size() != size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        if (!w->overlay.isNull()) {
            QPainter copy(&image);
            copy.drawImage(0, 0, w->overlay);
        }
        w->overlay = image;
    }
    {
        // The painter is ended by this scope before the client is asked to repaint.
        QPainter p(&w->overlay);
        p.setFont(FontOf(*dc));
        draw(p, *dc);
    }
    w->client->update();
    return true;
}

Font* MakeFont(const QFont& f, bool stock) {
    auto* font = new Font;
    font->font = f;
    font->stock = stock;
    return font;
}

Brush* MakeBrush(QColor c, bool stock, bool null = false) {
    auto* b = new Brush;
    b->color = c;
    b->stock = stock;
    b->null = null;
    return b;
}

} // namespace

// ---- Fonts ------------------------------------------------------------------------------------

// The narrow sans-serif face the stand-in fonts use: DejaVu Sans Condensed (fonts-dejavu-extra),
// else Liberation Sans Narrow (fonts-liberation), else DejaVu Sans.
QString NarrowFamily() {
    // The family is chosen once, on the first call, and reused for the rest of the process.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name : {"DejaVu Sans Condensed", "Liberation Sans Narrow"})
            if (installed.contains(QLatin1String(name)))
                return QString::fromLatin1(name);
        return QStringLiteral("DejaVu Sans");
    }();
    return family;
}

// The system font: tmAveCharWidth 7 and tmHeight 16, narrow enough that a 36-character level
// line of the calculator fits in its 27-cell display.
QFont SystemFont() {
    QFont f(NarrowFamily());
    f.setPixelSize(14);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

// "MS Sans Serif" 8 pt: dialog base units 6 x 13.
QFont DialogFont() {
    QFont f(NarrowFamily());
    f.setPixelSize(11);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

HFONT SystemFontHandle() {
    // Created on first call and never freed, since DeleteObject leaves stock objects alive.
    static Font* font = MakeFont(SystemFont(), true);
    return reinterpret_cast<HFONT>(static_cast<GdiObject*>(font));
}

HFONT DialogFontHandle() {
    static Font* font = MakeFont(DialogFont(), true);
    return reinterpret_cast<HFONT>(static_cast<GdiObject*>(font));
}

QFont FontFromHandle(HFONT font) {
    // A null handle or one that is not a font falls back to the system font.
    if (Font* f = FontObject(font))
        return f->font;
    return SystemFont();
}

TEXTMETRICA MetricsOf(const QFont& font) {
    QFontMetrics m(font);
    TEXTMETRICA tm{};
    tm.tmHeight = m.height();
    tm.tmAscent = m.ascent();
    tm.tmDescent = m.descent();
    // Internal leading is the line height beyond the requested pixel size, never below zero; a
    // height of 16 for a 14-pixel font gives 2.
    tm.tmInternalLeading = std::max(0, m.height() - font.pixelSize());
    tm.tmExternalLeading = m.leading();
    // The platform defines the average width as that of the letter x.
    tm.tmAveCharWidth = m.horizontalAdvance(QLatin1Char('x'));
    tm.tmMaxCharWidth = m.maxWidth();
    tm.tmWeight = font.bold() ? FW_BOLD : FW_NORMAL;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 32;
    tm.tmLastChar = 255;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmItalic = font.italic();
    tm.tmPitchAndFamily = 0x20 | 0x02; // variable pitch, TrueType-like
    return tm;
}

SIZE DialogBaseUnitsOf(const QFont& font) {
    // As the platform measures it: the average width of the 52 letters, rounded, and the
    // character height.
    QFontMetrics m(font);
    int width =
        m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing by 26 gives twice the average over 52 letters, and adding one before halving rounds
    // it: a total of 338 gives 13, then 7 for an average of 6.5.
    return SIZE{(width / 26 + 1) / 2, m.height()};
}

// ---- Colours and brushes ------------------------------------------------------------------

QColor SysColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
        return QColor(255, 255, 255);
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    case COLOR_MENUTEXT:
    case COLOR_CAPTIONTEXT:
    case COLOR_WINDOWFRAME:
        return QColor(0, 0, 0);
    case COLOR_HIGHLIGHT:
    case COLOR_ACTIVECAPTION:
        return QColor(0, 0, 128);
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT:
        return QColor(255, 255, 255);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
    case COLOR_INACTIVECAPTION:
        return QColor(128, 128, 128);
    case COLOR_BACKGROUND:
        return QColor(0, 128, 128);
    case COLOR_SCROLLBAR:
    case COLOR_MENU:
    case COLOR_BTNFACE:
    default:
        // Any index not listed above gets the button-face grey.
        return QColor(192, 192, 192);
    }
}

Brush* BrushFromHandle(HBRUSH brush) {
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Values 1 to 32 are not pointers but a system colour index plus one, as GetSysColorBrush
    // makes them; each index gets one cached stock brush. Example: COLOR_BTNFACE + 1 yields the
    // grey brush.
    if (value > 0 && value <= 32) {
        // (HBRUSH)(COLOR_x + 1), as class backgrounds name system colours.
        static std::map<int, Brush*> system;
        Brush*& b = system[static_cast<int>(value - 1)];
        if (!b)
            b = MakeBrush(SysColor(static_cast<int>(value - 1)), true);
        return b;
    }
    auto* o = reinterpret_cast<GdiObject*>(brush);
    return o && o->kind == GdiKind::Brush ? static_cast<Brush*>(o) : nullptr;
}

Icon* IconFromHandle(HICON icon) {
    auto* o = reinterpret_cast<GdiObject*>(icon);
    return o && o->kind == GdiKind::Icon ? static_cast<Icon*>(o) : nullptr;
}

const QIcon& FrameIcon(Icon& icon) {
    // Built on first use and cached in the icon.
    if (icon.frameIcon.isNull())
        icon.frameIcon = QIcon(QPixmap::fromImage(icon.image));
    return icon.frameIcon;
}

void FillWithBrush(QPainter& painter, const QRect& rect, HBRUSH handle, QPoint origin) {
    Brush* b = BrushFromHandle(handle);
    // An unknown handle or the null brush paints nothing.
    if (!b || b->null)
        return;
    if (!b->pattern.isNull()) {
        QBrush tiled(b->pattern);
        // The pattern is tiled from origin, so neighbouring fills with the same origin line up.
        painter.setBrushOrigin(origin);
        painter.fillRect(rect, tiled);
    } else {
        painter.fillRect(rect, b->color);
    }
}

} // namespace win32

using namespace win32;

// ---- Device contexts ------------------------------------------------------------------------

HDC WINAPI GetDC(HWND hwnd) {
    EnsureApplication();
    // A null window is allowed and gives a context that can measure text but not draw; an unknown
    // non-null window fails.
    if (hwnd && !FromHandle(hwnd))
        return nullptr;
    return NewDC(hwnd);
}

// The window argument is ignored; any device context is freed and 1 returned, anything else
// returns 0.
int WINAPI ReleaseDC(HWND, HDC hdc) {
    DC* dc = DCFromHandle(hdc);
    if (!dc)
        return 0;
    delete dc;
    return 1;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = FromHandle(hwnd);
    if (!w || !ps)
        return nullptr;
    // rcPaint always covers the whole client area.
    std::memset(ps, 0, sizeof *ps);
    HDC hdc = NewDC(hwnd);
    ps->hdc = hdc;
    ps->rcPaint = ClientRectOf(*w);
    // The update region is validated here: whatever the procedure does from now on (such
    // as setting a child's text) cannot make this window due for another paint by itself.
    w->invalid = false;
    w->inPaint = true;
    if (w->erasePending) {
        w->erasePending = false;
        // A nonzero WM_ERASEBKGND reply means the background was erased, so fErase becomes FALSE;
        // a zero reply leaves erasing to the caller. The message is sent only when an erase is
        // pending.
        ps->fErase =
            SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    }
    return hdc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (Window* w = FromHandle(hwnd))
        w->inPaint = false;
    // The context made by BeginPaint is freed here, so ps->hdc must not be used afterwards.
    if (ps)
        ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm) {
    DC* dc = DCFromHandle(hdc);
    if (!dc || !tm)
        return FALSE;
    *tm = MetricsOf(FontOf(*dc));
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size) {
    DC* dc = DCFromHandle(hdc);
    if (!dc || !size || !text)
        return FALSE;
    QFontMetrics m(FontOf(*dc));
    size->cx = m.horizontalAdvance(FromAnsi(text, count));
    size->cy = m.height();
    return TRUE;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR text, int count) {
    if (!text)
        return FALSE;
    return WithPainter(hdc, [&](QPainter& p, DC& dc) {
        QString s = FromAnsi(text, count);
        QFontMetrics m(p.font());
        // y is the top of the text, so the baseline is drawn at y plus the ascent; in OPAQUE mode
        // the text's box is filled with the background colour first.
        if (dc.bkMode == OPAQUE)
            p.fillRect(QRect(x, y, m.horizontalAdvance(s), m.height()), ToQColor(dc.back));
        p.setPen(ToQColor(dc.text));
        p.drawText(x, y + m.ascent(), s);
    });
}

int WINAPI DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rc, UINT format) {
    if (!text || !rc)
        return 0;
    int height = 0;
    DC* dc = DCFromHandle(hdc);
    if (!dc)
        return 0;
    QString s = FromAnsi(text, count);
    // Single ampersands are removed as mnemonic marks and doubled ones kept as one: "Save &&
    // &Exit" becomes "Save & Exit".
    if (!(format & DT_NOPREFIX))
        s.replace(QLatin1String("&&"), QLatin1String("\x01")).remove('&').replace('\x01', '&');
    int flags = 0;
    // DT_CENTER wins over DT_RIGHT, and DT_VCENTER over DT_BOTTOM.
    flags |= (format & DT_CENTER)  ? Qt::AlignHCenter
             : (format & DT_RIGHT) ? Qt::AlignRight
                                   : Qt::AlignLeft;
    flags |= (format & DT_VCENTER)  ? Qt::AlignVCenter
             : (format & DT_BOTTOM) ? Qt::AlignBottom
                                    : Qt::AlignTop;
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    QRect r(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top);
    QFontMetrics m(FontOf(*dc));
    QRect bounds = m.boundingRect(r, flags, s);
    height = bounds.height();
    // DT_CALCRECT only widens or narrows rc to the measured text and draws nothing.
    if (format & DT_CALCRECT) {
        rc->right = rc->left + bounds.width();
        rc->bottom = rc->top + bounds.height();
        return height;
    }
    WithPainter(hdc, [&](QPainter& p, DC& d) {
        p.setPen(ToQColor(d.text));
        p.drawText(r, flags, s);
    });
    // The measured height is returned even when the context cannot draw.
    return height;
}

int WINAPI FillRect(HDC hdc, const RECT* rc, HBRUSH brush) {
    if (!rc)
        return 0;
    // Returns 1 when the fill reached a window and 0 otherwise.
    return WithPainter(hdc, [&](QPainter& p, DC&) {
        FillWithBrush(p, QRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top),
                      brush);
    });
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    // The all-ones colour is returned when hdc is not a device context.
    return ReplaceAttribute(hdc, &DC::text, color, COLORREF{0xFFFFFFFF});
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    return ReplaceAttribute(hdc, &DC::back, color, COLORREF{0xFFFFFFFF});
}

int WINAPI SetBkMode(HDC hdc, int mode) {
    return ReplaceAttribute(hdc, &DC::bkMode, mode, 0);
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object) {
    DC* dc = DCFromHandle(hdc);
    // Small-integer system-colour brushes are not objects and cannot be selected.
    if (!dc || reinterpret_cast<std::uintptr_t>(object) <= 32)
        return nullptr;
    auto* o = static_cast<GdiObject*>(object);
    if (o->kind == GdiKind::Font) {
        // With no font chosen yet the previous font is reported as the system font handle, the
        // same one GetStockObject(SYSTEM_FONT) returns.
        HFONT old = dc->font ? dc->font : SystemFontHandle();
        dc->font = reinterpret_cast<HFONT>(o);
        return old;
    }
    if (o->kind == GdiKind::Brush) {
        HGDIOBJ old = dc->brush ? dc->brush : GetStockObject(WHITE_BRUSH);
        dc->brush = object;
        return old;
    }
    // Other kinds, such as bitmaps, are not stored and the object itself is returned.
    return object;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    auto* o = static_cast<GdiObject*>(object);
    if (!o || reinterpret_cast<std::uintptr_t>(object) <= 32)
        return FALSE;
    // Stock objects report success but stay alive, since they are shared by every caller.
    if (o->stock)
        return TRUE;
    delete o;
    return TRUE;
}

HGDIOBJ WINAPI GetStockObject(int index) {
    static std::map<int, GdiObject*> stock;
    // Each index is made once and cached; an unknown index returns null and leaves the entry
    // empty, so it is tried again next time.
    GdiObject*& o = stock[index];
    if (!o) {
        switch (index) {
        case WHITE_BRUSH:
            o = MakeBrush(QColor(255, 255, 255), true);
            break;
        case LTGRAY_BRUSH:
            o = MakeBrush(QColor(192, 192, 192), true);
            break;
        case GRAY_BRUSH:
            o = MakeBrush(QColor(128, 128, 128), true);
            break;
        case DKGRAY_BRUSH:
            o = MakeBrush(QColor(64, 64, 64), true);
            break;
        case BLACK_BRUSH:
            o = MakeBrush(QColor(0, 0, 0), true);
            break;
        case NULL_BRUSH:
            o = MakeBrush(QColor(), true, true);
            break;
        case SYSTEM_FONT:
            o = reinterpret_cast<GdiObject*>(SystemFontHandle());
            break;
        case ANSI_VAR_FONT:
        case DEFAULT_GUI_FONT:
            o = reinterpret_cast<GdiObject*>(DialogFontHandle());
            break;
        case ANSI_FIXED_FONT: {
            QFont f("DejaVu Sans Mono");
            f.setPixelSize(12);
            o = MakeFont(f, true);
            break;
        }
        default:
            return nullptr;
        }
    }
    return o;
}

// The caller owns the brush and frees it with DeleteObject.
HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(MakeBrush(ToQColor(color), false)));
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap) {
    auto* o = reinterpret_cast<GdiObject*>(bitmap);
    if (!o || o->kind != GdiKind::Bitmap)
        return nullptr;
    Brush* b = MakeBrush(QColor(), false);
    // The brush keeps its own image, so it does not depend on the bitmap handle afterwards.
    b->pattern = static_cast<Bitmap*>(o)->image;
    return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(b));
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lf) {
    if (!lf)
        return nullptr;
    EnsureApplication();
    QFont f = DialogFont();
    QString face = FromAnsi(lf->lfFaceName);
    // Courier or fixed faces switch to a monospace font; every other face uses the narrow dialog
    // family.
    if (face.contains(QLatin1String("Courier"), Qt::CaseInsensitive) ||
        face.contains(QLatin1String("Fixed"), Qt::CaseInsensitive))
        f = QFont("DejaVu Sans Mono");
    // A height is in pixels (negative: character height without internal leading).
    int px = lf->lfHeight < 0 ? -lf->lfHeight : (lf->lfHeight * 4 + 2) / 5;
    f.setPixelSize(px > 0 ? px : 11);
    f.setBold(lf->lfWeight >= FW_BOLD);
    f.setItalic(lf->lfItalic != 0);
    f.setUnderline(lf->lfUnderline != 0);
    return reinterpret_cast<HFONT>(static_cast<GdiObject*>(MakeFont(f, false)));
}

DWORD WINAPI GetSysColor(int index) {
    QColor c = SysColor(index);
    return RGB(c.red(), c.green(), c.blue());
}

HBRUSH WINAPI GetSysColorBrush(int index) {
    // No brush is made here; the returned value is index plus one, which BrushFromHandle turns
    // into a cached system-colour brush.
    return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(index + 1));
}
