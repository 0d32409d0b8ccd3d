// Device contexts, fonts and their metrics, brushes, bitmaps, icons and cursors.
#include "win32_internal.h"

#include "handle_table.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <cstring>
#include <utility>

namespace win32 {
namespace {

// State of one device context: the window it draws on, the selected font (null means FontOf uses
// the system font), text and background colours, background mode, and the brush last selected
// through SelectObject (null means SelectObject reports the white stock brush as the previous
// one).
struct DC : GdiObject {
    HWND hwnd = nullptr;
    HFONT font = nullptr;
    COLORREF text = RGB(0, 0, 0);
    COLORREF back = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    HGDIOBJ brush = nullptr;
    DC() : GdiObject(GdiKind::DC) {}
};

// GDI kinds are numbered from 1 up to DC, so the value of DC is their count; TableOf keeps one
// table per kind at index kind - 1.
constexpr std::size_t kGdiKinds = static_cast<std::size_t>(GdiKind::DC);

// One table per kind; they live as long as the process (stock objects are never deleted and
// must outlive every window), so their objects stay reachable to the end.
HandleTable<GdiObject>& TableOf(GdiKind kind) {
    // Allocated with new and never destroyed, so no static destructor runs at exit. Each table is
    // created on first use with its kind number, which is what KindOfHandle later reads back from
    // a handle value to pick the table.
    static auto& tables = *new std::array<std::unique_ptr<HandleTable<GdiObject>>, kGdiKinds>;
    auto& table = tables[static_cast<std::size_t>(kind) - 1];
    if (!table)
        table = std::make_unique<HandleTable<GdiObject>>(static_cast<unsigned>(kind));
    return *table;
}

// The kind a handle claims to be of, when it is a GDI kind.
bool KindOfHandle(HGDIOBJ handle, GdiKind& kind) {
    // Handles whose kind number is 0 or above DC belong to no GDI table, and are rejected before
    // any table is indexed.
    unsigned k = HandleTable<GdiObject>::KindOf(HandleValue(handle));
    if (k < 1 || k > kGdiKinds)
        return false;
    kind = static_cast<GdiKind>(k);
    return true;
}

template <typename T> T* ObjectOfKind(const void* handle, GdiKind kind) {
    GdiObject* o = TableOf(kind).find(HandleValue(handle));
    // The object is returned only when it is in the table of `kind` and its own kind matches too,
    // so a handle of one kind never yields an object of another.
    return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}

// Only the red, green and blue bytes are used; the result is always fully opaque.
QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

DC* DCFromHandle(HDC hdc) {
    return ObjectOfKind<DC>(hdc, GdiKind::DC);
}

// Sets one attribute of a device context and returns its previous value, or `invalid` when
// `hdc` is not a device context.
template <typename T> T ReplaceAttribute(HDC hdc, T DC::*attribute, T value, T invalid) {
    DC* dc = DCFromHandle(hdc);
    // std::exchange stores the new value and hands back the old one in a single step.
    return dc ? std::exchange(dc->*attribute, value) : invalid;
}

Font* FontObject(HFONT font) {
    return ObjectOfKind<Font>(font, GdiKind::Font);
}

// A DC starts with its window's font. A null or unknown hwnd still gets a DC, but WithPainter
// refuses to draw with it.
HDC NewDC(HWND hwnd) {
    auto dc = std::make_unique<DC>();
    dc->hwnd = hwnd;
    if (Window* w = FromHandle(hwnd))
        dc->font = w->font;
    return static_cast<HDC>(AddGdiObject(std::move(dc)));
}

QFont FontOf(const DC& dc) {
    // A DC with no font selected, or whose font handle no longer resolves (see FontFromHandle),
    // measures and draws with the system font.
    return dc.font ? FontFromHandle(dc.font) : SystemFont();
}

// A painter on the window's drawing layer (kept over the class background).
bool WithPainter(HDC hdc, const std::function<void(QPainter&, DC&)>& draw) {
    // Drawing goes into the window's overlay image, not into the widget, and then a repaint of the
    // client widget is requested. It returns false, drawing nothing, when the DC or its window or
    // client widget is gone.
    DC* dc = DCFromHandle(hdc);
    if (!dc)
        return false;
    Window* w = FromHandle(dc->hwnd);
    if (!w || !w->client)
        return false;
    // Clamping to at least 1 x 1 keeps the image valid while the client widget has zero size.
    QSize size = w->client->size().expandedTo(QSize(1, 1));
    // On a resize the old overlay is copied into the top-left of a new, transparent image, so
    // earlier drawing survives and any new area stays transparent.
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
        // The painter is scoped so it finishes with the image before update() schedules the
        // repaint that reads it.
        QPainter p(&w->overlay);
        p.setFont(FontOf(*dc));
        draw(p, *dc);
    }
    w->client->update();
    return true;
}

HFONT MakeFont(const QFont& f, bool stock) {
    auto font = std::make_unique<Font>();
    font->font = f;
    font->stock = stock;
    return static_cast<HFONT>(AddGdiObject(std::move(font)));
}

std::unique_ptr<Brush> MakeBrush(QColor c, bool stock, bool null = false) {
    auto b = std::make_unique<Brush>();
    b->color = c;
    b->stock = stock;
    b->null = null;
    return b;
}

HBRUSH AddBrush(std::unique_ptr<Brush> brush) {
    return static_cast<HBRUSH>(AddGdiObject(std::move(brush)));
}

} // namespace

// ---- Fonts ------------------------------------------------------------------------------------

// The narrow sans-serif face the stand-in fonts use: DejaVu Sans Condensed (fonts-dejavu-extra),
// else Liberation Sans Narrow (fonts-liberation), else DejaVu Sans.
QString NarrowFamily() {
    // The font database is searched once, on the first call; every later call returns the cached
    // name.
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

// "MS Sans Serif" 8 pt: dialog base units 6 x 13, as the platform's own face of that name gives
// them at 96 dpi (a face 13 pixels high). Systems that stand in another face for it may measure
// 12 (a scalable sans serif 11 pixels high); the layouts follow the platform's face.
QFont DialogFont() {
    QFont f(NarrowFamily());
    f.setPixelSize(11);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

HFONT SystemFontHandle() {
    // Created once and marked stock, so DeleteObject leaves it alone and the handle stays valid.
    static HFONT font = MakeFont(SystemFont(), true);
    return font;
}

HFONT DialogFontHandle() {
    static HFONT font = MakeFont(DialogFont(), true);
    return font;
}

QFont FontFromHandle(HFONT font) {
    // An invalid or deleted font handle falls back to the system font rather than failing.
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
    // Internal leading is the line height minus the requested pixel size, never negative. For
    // example, a height of 16 with a pixel size of 14 gives 2.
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
    // width / 26 is twice the average over the 52 letters; adding 1 and halving rounds it. For
    // example, a width of 312 gives 312 / 26 = 12, then (12 + 1) / 2 = 6.
    return SIZE{(width / 26 + 1) / 2, m.height()};
}

// ---- Colours and brushes ------------------------------------------------------------------

QColor SysColor(int index) {
    // Any index not listed, including out-of-range ones, gives the button-face grey.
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
        return QColor(192, 192, 192);
    }
}

Brush* BrushFromHandle(HBRUSH brush) {
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Values 1 to 32 are system colour numbers plus one. For example, (HBRUSH)(COLOR_WINDOW + 1)
    // yields a white brush, created the first time that number is seen and then reused.
    if (value > 0 && value <= 32) {
        // (HBRUSH)(COLOR_x + 1), as class backgrounds name system colours.
        // These are numbers, not handles of the table: they stay valid for good.
        static auto& system = *new std::map<int, std::unique_ptr<Brush>>;
        std::unique_ptr<Brush>& b = system[static_cast<int>(value - 1)];
        if (!b)
            b = MakeBrush(SysColor(static_cast<int>(value - 1)), true);
        return b.get();
    }
    return ObjectOfKind<Brush>(brush, GdiKind::Brush);
}

Icon* IconFromHandle(HICON icon) {
    return ObjectOfKind<Icon>(icon, GdiKind::Icon);
}

Bitmap* BitmapFromHandle(HBITMAP bitmap) {
    return ObjectOfKind<Bitmap>(bitmap, GdiKind::Bitmap);
}

Cursor* CursorFromHandle(HCURSOR cursor) {
    return ObjectOfKind<Cursor>(cursor, GdiKind::Cursor);
}

// A null object gets a null handle; otherwise the object goes into the table of its own kind,
// which is then its owner.
HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> object) {
    if (!object)
        return nullptr;
    HandleTable<GdiObject>& table = TableOf(object->kind);
    return AsHandle<HGDIOBJ>(table.insert(std::move(object)));
}

GdiObject* GdiObjectFromHandle(HGDIOBJ handle) {
    GdiKind kind;
    if (!KindOfHandle(handle, kind))
        return nullptr;
    return TableOf(kind).find(HandleValue(handle));
}

const QIcon& FrameIcon(Icon& icon) {
    // The icon for window frames is built from the image on first use and cached on the Icon.
    if (icon.frameIcon.isNull())
        icon.frameIcon = QIcon(QPixmap::fromImage(icon.image));
    return icon.frameIcon;
}

void FillWithBrush(QPainter& painter, const QRect& rect, HBRUSH handle, QPoint origin) {
    Brush* b = BrushFromHandle(handle);
    // An unknown handle or a null brush paints nothing.
    if (!b || b->null)
        return;
    // A pattern brush tiles its image starting at `origin`; every other brush fills with its solid
    // colour.
    if (!b->pattern.isNull()) {
        QBrush tiled(b->pattern);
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
    // A null hwnd is accepted and gives a DC with no window; an unknown window gives null.
    if (hwnd && !FromHandle(hwnd))
        return nullptr;
    return NewDC(hwnd);
}

int WINAPI ReleaseDC(HWND, HDC hdc) {
    // The hwnd is ignored. It returns 1 when the DC was in the table and is now freed, and 0 for
    // an unknown or already released handle.
    return TableOf(GdiKind::DC).erase(HandleValue(hdc)) ? 1 : 0;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = FromHandle(hwnd);
    if (!w || !ps)
        return nullptr;
    std::memset(ps, 0, sizeof *ps);
    HDC hdc = NewDC(hwnd);
    ps->hdc = hdc;
    // The paint rectangle is always the whole client area.
    ps->rcPaint = ClientRectOf(*w);
    // The update region is validated here: whatever the procedure does from now on (such
    // as setting a child's text) cannot make this window due for another paint by itself.
    w->invalid = false;
    w->inPaint = true;
    if (w->erasePending) {
        w->erasePending = false;
        // A nonzero reply to WM_ERASEBKGND means the background was erased, so fErase is FALSE; a
        // zero reply leaves fErase TRUE.
        ps->fErase =
            SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    }
    return hdc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (Window* w = FromHandle(hwnd))
        w->inPaint = false;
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
    // It returns false when the DC cannot draw (see WithPainter).
    return WithPainter(hdc, [&](QPainter& p, DC& dc) {
        QString s = FromAnsi(text, count);
        QFontMetrics m(p.font());
        // y is the top of the text. In opaque mode the cell from the top down to the line height
        // is filled first, then the baseline is placed at y + ascent.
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
    if (!(format & DT_NOPREFIX))
        s.replace(QLatin1String("&&"), QLatin1String("\x01")).remove('&').replace('\x01', '&');
    int flags = 0;
    // DT_CENTER wins over DT_RIGHT, and DT_VCENTER wins over DT_BOTTOM; when neither is set, the
    // text is aligned left and top.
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
    // The height is measured before any drawing, so it is returned even when WithPainter draws
    // nothing.
    QRect bounds = m.boundingRect(r, flags, s);
    height = bounds.height();
    // DT_CALCRECT only widens or shrinks right and bottom to the measured bounds; nothing is
    // drawn.
    if (format & DT_CALCRECT) {
        rc->right = rc->left + bounds.width();
        rc->bottom = rc->top + bounds.height();
        return height;
    }
    WithPainter(hdc, [&](QPainter& p, DC& d) {
        p.setPen(ToQColor(d.text));
        p.drawText(r, flags, s);
    });
    return height;
}

int WINAPI FillRect(HDC hdc, const RECT* rc, HBRUSH brush) {
    // An invalid brush returns 0; otherwise the result is whether WithPainter could draw.
    if (!rc || !BrushFromHandle(brush))
        return 0;
    return WithPainter(hdc, [&](QPainter& p, DC&) {
        FillWithBrush(p, QRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top),
                      brush);
    });
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    // 0xFFFFFFFF is returned when hdc is not a device context.
    return ReplaceAttribute(hdc, &DC::text, color, COLORREF{0xFFFFFFFF});
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    return ReplaceAttribute(hdc, &DC::back, color, COLORREF{0xFFFFFFFF});
}

int WINAPI SetBkMode(HDC hdc, int mode) {
    // An invalid DC returns mode 0.
    return ReplaceAttribute(hdc, &DC::bkMode, mode, 0);
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object) {
    DC* dc = DCFromHandle(hdc);
    GdiObject* o = GdiObjectFromHandle(object);
    if (!dc || !o)
        return nullptr;
    if (o->kind == GdiKind::Font) {
        // With no font selected yet, the previous font is reported as the system stock font. The
        // DC only records the handle; freeing that font later makes FontOf fall back to the system
        // font.
        HFONT old = dc->font ? dc->font : SystemFontHandle();
        dc->font = static_cast<HFONT>(object);
        return old;
    }
    if (o->kind == GdiKind::Brush) {
        HGDIOBJ old = dc->brush ? dc->brush : GetStockObject(WHITE_BRUSH);
        dc->brush = object;
        return old;
    }
    // Objects of any other kind are accepted and handed back without changing the DC.
    return object;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    GdiObject* o = GdiObjectFromHandle(object);
    if (!o)
        return FALSE;
    // Stock objects report success but are never erased, so their handles stay valid for the whole
    // process.
    if (o->stock)
        return TRUE;
    TableOf(o->kind).erase(HandleValue(object));
    return TRUE;
}

HGDIOBJ WINAPI GetStockObject(int index) {
    static auto& stock = *new std::map<int, HGDIOBJ>;
    // Each index is built once and then cached. An unknown index leaves a null entry, so it
    // returns null on every call.
    HGDIOBJ& o = stock[index];
    if (!o) {
        switch (index) {
        case WHITE_BRUSH:
            o = AddBrush(MakeBrush(QColor(255, 255, 255), true));
            break;
        case LTGRAY_BRUSH:
            o = AddBrush(MakeBrush(QColor(192, 192, 192), true));
            break;
        case GRAY_BRUSH:
            o = AddBrush(MakeBrush(QColor(128, 128, 128), true));
            break;
        case DKGRAY_BRUSH:
            o = AddBrush(MakeBrush(QColor(64, 64, 64), true));
            break;
        case BLACK_BRUSH:
            o = AddBrush(MakeBrush(QColor(0, 0, 0), true));
            break;
        case NULL_BRUSH:
            // The null flag makes FillWithBrush paint nothing with this brush.
            o = AddBrush(MakeBrush(QColor(), true, true));
            break;
        case SYSTEM_FONT:
            o = SystemFontHandle();
            break;
        case ANSI_VAR_FONT:
        case DEFAULT_GUI_FONT:
            o = DialogFontHandle();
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

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    return AddBrush(MakeBrush(ToQColor(color), false));
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap) {
    Bitmap* bits = BitmapFromHandle(bitmap);
    if (!bits)
        return nullptr;
    // The brush takes the bitmap's image as its pattern. Its colour is left invalid, because
    // FillWithBrush uses the pattern whenever one is set.
    auto b = MakeBrush(QColor(), false);
    b->pattern = bits->image;
    return AddBrush(std::move(b));
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lf) {
    if (!lf)
        return nullptr;
    EnsureApplication();
    // The face name only chooses between the monospace family (a name containing "Courier" or
    // "Fixed") and the narrow dialog family. Any other name gets the dialog family.
    QFont f = DialogFont();
    QString face = FromAnsi(lf->lfFaceName);
    if (face.contains(QLatin1String("Courier"), Qt::CaseInsensitive) ||
        face.contains(QLatin1String("Fixed"), Qt::CaseInsensitive))
        f = QFont("DejaVu Sans Mono");
    // A height is in pixels (negative: character height without internal leading).
    int px = lf->lfHeight < 0 ? -lf->lfHeight : (lf->lfHeight * 4 + 2) / 5;
    // A zero height falls back to 11 pixels.
    f.setPixelSize(px > 0 ? px : 11);
    // Weights of FW_BOLD and above are bold; anything lighter is normal.
    f.setBold(lf->lfWeight >= FW_BOLD);
    f.setItalic(lf->lfItalic != 0);
    f.setUnderline(lf->lfUnderline != 0);
    return MakeFont(f, false);
}

DWORD WINAPI GetSysColor(int index) {
    QColor c = SysColor(index);
    return RGB(c.red(), c.green(), c.blue());
}

HBRUSH WINAPI GetSysColorBrush(int index) {
    // No object is created. The handle is the colour index plus one, which BrushFromHandle maps
    // back to a system-colour brush for indices 0 to 31.
    return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(index + 1));
}
