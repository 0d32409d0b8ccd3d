// GDI objects and device contexts without the drawing: handles, stock objects, system colours,
// fonts from their LOGFONTA, a device context's attributes and selections.
#include "gdi.h"

#include "backend.h"
#include "handle_table.h"
#include "window.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace win32 {
namespace {

// Kind k lives in tables[k - 1], so the number of the last kind, DC, is the count.
constexpr std::size_t kGdiKinds = static_cast<std::size_t>(GdiKind::DC);

// One table per kind; they live as long as the process (stock objects are never deleted and
// must outlive every window), so their objects stay reachable to the end.
HandleTable<GdiObject>& TableOf(GdiKind kind) {
    static auto& tables = *new std::array<std::unique_ptr<HandleTable<GdiObject>>, kGdiKinds>;
    // Each table is made on first use with its kind's number, which KindOfHandle later reads back
    // from handle values.
    auto& table = tables[static_cast<std::size_t>(kind) - 1];
    if (!table)
        table = std::make_unique<HandleTable<GdiObject>>(static_cast<unsigned>(kind));
    return *table;
}

// The kind a handle claims to be of, when it is a GDI kind.
bool KindOfHandle(HGDIOBJ handle, GdiKind& kind) {
    unsigned k = HandleTable<GdiObject>::KindOf(HandleValue(handle));
    // Values whose kind lies outside 1 to kGdiKinds, such as window handles or colour numbers, are
    // no GDI object.
    if (k < 1 || k > kGdiKinds)
        return false;
    kind = static_cast<GdiKind>(k);
    return true;
}

template <typename T> T* ObjectOfKind(const void* handle, GdiKind kind) {
    GdiObject* o = TableOf(kind).find(HandleValue(handle));
    // The kind is checked before the cast, so a handle of one kind never comes back as another
    // type.
    return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}

// Sets one attribute of a device context and returns its previous value, or `invalid` when
// `hdc` is not a device context.
template <typename T> T ReplaceAttribute(HDC hdc, T DC::*attribute, T value, T invalid) {
    DC* dc = DCFromHandle(hdc);
    return dc ? std::exchange(dc->*attribute, value) : invalid;
}

constexpr std::size_t kFaceSize = sizeof LOGFONTA::lfFaceName;

bool NamesFixedPitchFace(const char* face) {
    // strnlen keeps the read within the face array even when the name has no terminator.
    std::string name(face, strnlen(face, kFaceSize));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only faces containing "courier" or "fixed", in any case, are monospaced: "Fixedsys" is Mono,
    // "Arial" Narrow.
    return name.find("courier") != std::string::npos || name.find("fixed") != std::string::npos;
}

std::unique_ptr<Font> FontFrom(const LOGFONTA& lf, bool stock) {
    auto font = std::make_unique<Font>();
    font->logfont = lf;
    // The copy's face name is terminated even when the caller's was not.
    font->logfont.lfFaceName[kFaceSize - 1] = 0;
    font->stock = stock;
    font->face = NamesFixedPitchFace(lf.lfFaceName) ? FontFace::Mono : FontFace::Narrow;
    // A negative height is the character height without internal leading (the em height); a
    // positive one is the cell height, of which the em takes about four fifths.
    const long long height = lf.lfHeight;
    // lfHeight -11 gives 11 pixels; lfHeight 20 gives (80 + 2) / 5 = 16. A zero or out-of-range
    // height falls back to 11.
    const long long px = height < 0 ? -height : (height * 4 + 2) / 5;
    font->pixelSize = px > 0 && px <= INT_MAX ? static_cast<int>(px) : 11;
    return font;
}

HFONT StockFont(LONG height, const char* face) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    std::strncpy(lf.lfFaceName, face, kFaceSize - 1);
    // Marked stock, so DeleteObject leaves it in place.
    return static_cast<HFONT>(AddGdiObject(FontFrom(lf, true)));
}

std::unique_ptr<Brush> MakeBrush(COLORREF color, bool stock, bool null = false) {
    auto b = std::make_unique<Brush>();
    b->color = color;
    b->stock = stock;
    b->null = null;
    return b;
}

HBRUSH AddBrush(std::unique_ptr<Brush> brush) {
    return static_cast<HBRUSH>(AddGdiObject(std::move(brush)));
}

} // namespace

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

Brush* BrushFromHandle(HBRUSH brush) {
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Values 1 to 32 are system colour numbers plus one, as GetSysColorBrush gives.
    if (value > 0 && value <= 32) {
        // (HBRUSH)(COLOR_x + 1), as class backgrounds name system colours.
        // These are numbers, not handles of the table: they stay valid for good.
        static auto& system = *new std::map<int, std::unique_ptr<Brush>>;
        // One brush per colour index, made on first use and kept, so the same pointer comes back
        // each time.
        std::unique_ptr<Brush>& b = system[static_cast<int>(value - 1)];
        if (!b)
            b = MakeBrush(SystemColor(static_cast<int>(value - 1)), true);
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

Font* FontObjectFromHandle(HFONT font) {
    return ObjectOfKind<Font>(font, GdiKind::Font);
}

Cursor* CursorFromHandle(HCURSOR cursor) {
    return ObjectOfKind<Cursor>(cursor, GdiKind::Cursor);
}

DC* DCFromHandle(HDC hdc) {
    return ObjectOfKind<DC>(hdc, GdiKind::DC);
}

// Each call adds a new DC to the table; ReleaseDC or EndPaint removes it.
HDC NewDeviceContext(HWND hwnd, HFONT font) {
    auto dc = std::make_unique<DC>();
    dc->hwnd = hwnd;
    dc->font = font;
    return static_cast<HDC>(AddGdiObject(std::move(dc)));
}

HFONT SystemFontHandle() {
    // Made once on first call; later calls return the same handle.
    static HFONT font = StockFont(-14, "System");
    return font;
}

HFONT DialogFontHandle() {
    static HFONT font = StockFont(-11, "MS Sans Serif");
    return font;
}

const Font& FontOrSystemFont(HFONT font) {
    if (const Font* f = FontObjectFromHandle(font))
        return *f;
    // Any handle that is not a font, null included, measures as the system font.
    return *FontObjectFromHandle(SystemFontHandle());
}

const Font& FontOfDC(const DC& dc) {
    return FontOrSystemFont(dc.font);
}

COLORREF SystemColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
        return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    case COLOR_MENUTEXT:
    case COLOR_CAPTIONTEXT:
    case COLOR_WINDOWFRAME:
        return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT:
    case COLOR_ACTIVECAPTION:
        return RGB(0, 0, 128);
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT:
        return RGB(255, 255, 255);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
    case COLOR_INACTIVECAPTION:
        return RGB(128, 128, 128);
    case COLOR_BACKGROUND:
        return RGB(0, 128, 128);
    case COLOR_SCROLLBAR:
    case COLOR_MENU:
    case COLOR_BTNFACE:
    // Any index not listed above also gets light grey.
    default:
        return RGB(192, 192, 192);
    }
}

} // namespace win32

using namespace win32;

ControlColors win32::AskControlColors(HWND hwnd, UINT msg) {
    ControlColors colors;
    Window* w = FromHandle(hwnd);
    if (!w)
        return colors;
    // WM_CTLCOLORDLG asks the dialog itself; other messages ask the parent, or the window itself
    // when it has none.
    const HWND target = (msg == WM_CTLCOLORDLG || !w->parent) ? hwnd : w->parent;
    const HDC hdc = NewDeviceContext(hwnd, w->font);
    const WPARAM dcParam = reinterpret_cast<WPARAM>(hdc);
    const LPARAM self = reinterpret_cast<LPARAM>(hwnd);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageA(target, msg, dcParam, self));
    // An answer that is no brush means the message went unhandled, so the control's DefWindowProcA
    // supplies one while the control still exists.
    if (!BrushFromHandle(brush) && IsWindow(hwnd))
        brush = reinterpret_cast<HBRUSH>(DefWindowProcA(hwnd, msg, dcParam, self));
    // Colours the handler set on the temporary DC with SetTextColor and the like are read back
    // before it is released.
    if (const DC* dc = DCFromHandle(hdc)) {
        colors.text = dc->text;
        colors.back = dc->back;
        colors.bkMode = dc->bkMode;
    }
    // Without a usable brush the button face colour number is used.
    colors.brush = BrushFromHandle(brush) ? brush : GetSysColorBrush(COLOR_BTNFACE);
    ReleaseDC(hwnd, hdc);
    return colors;
}

HDC WINAPI GetDC(HWND hwnd) {
    StartToolkit();
    Window* w = FromHandle(hwnd);
    // A null hwnd gives a DC with no window and no font; a non-null handle that is no window
    // fails.
    if (hwnd && !w)
        return nullptr;
    return NewDeviceContext(hwnd, w ? w->font : nullptr);
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = FromHandle(hwnd);
    if (!w || !ps)
        return nullptr;
    std::memset(ps, 0, sizeof *ps);
    HDC hdc = NewDeviceContext(hwnd, w->font);
    ps->hdc = hdc;
    ps->rcPaint = ClientRectOf(*w);
    // The update region is validated here: whatever the procedure does from now on (such
    // as setting a child's text) cannot make this window due for another paint by itself.
    w->invalid = false;
    if (w->erasePending) {
        w->erasePending = false;
        // A nonzero WM_ERASEBKGND answer means the background was erased, so fErase is FALSE; zero
        // leaves the erasing to the paint handler.
        ps->fErase =
            SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    }
    return hdc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps)
        ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

int WINAPI ReleaseDC(HWND, HDC hdc) {
    // 1 only when hdc was a live DC; the window is not checked.
    return TableOf(GdiKind::DC).erase(HandleValue(hdc)) ? 1 : 0;
}

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm) {
    DC* dc = DCFromHandle(hdc);
    if (!dc || !tm)
        return FALSE;
    *tm = MeasureFont(FontOfDC(*dc));
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size) {
    DC* dc = DCFromHandle(hdc);
    if (!dc || !size || !text)
        return FALSE;
    *size = MeasureText(FontOfDC(*dc), text, count);
    return TRUE;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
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
    GdiObject* o = GdiObjectFromHandle(object);
    if (!dc || !o)
        return nullptr;
    if (o->kind == GdiKind::Font) {
        // A DC with no font selected reports the system font, matching FontOfDC.
        HFONT old = dc->font ? dc->font : SystemFontHandle();
        dc->font = static_cast<HFONT>(object);
        return old;
    }
    if (o->kind == GdiKind::Brush) {
        // A DC with no brush selected reports the white stock brush.
        HGDIOBJ old = dc->brush ? dc->brush : GetStockObject(WHITE_BRUSH);
        dc->brush = object;
        return old;
    }
    // Other kinds are not tracked, so the object itself comes back.
    return object;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    GdiObject* o = GdiObjectFromHandle(object);
    if (!o)
        return FALSE;
    // Deleting a stock object reports success but keeps it.
    if (o->stock)
        return TRUE;
    TableOf(o->kind).erase(HandleValue(object));
    return TRUE;
}

HGDIOBJ WINAPI GetStockObject(int index) {
    static auto& stock = *new std::map<int, HGDIOBJ>;
    // operator[] inserts a null entry for a new index; the default case erases it again, so
    // unknown indices leave nothing behind.
    HGDIOBJ& o = stock[index];
    if (!o) {
        switch (index) {
        case WHITE_BRUSH:
            o = AddBrush(MakeBrush(RGB(255, 255, 255), true));
            break;
        case LTGRAY_BRUSH:
            o = AddBrush(MakeBrush(RGB(192, 192, 192), true));
            break;
        case GRAY_BRUSH:
            o = AddBrush(MakeBrush(RGB(128, 128, 128), true));
            break;
        case DKGRAY_BRUSH:
            o = AddBrush(MakeBrush(RGB(64, 64, 64), true));
            break;
        case BLACK_BRUSH:
            o = AddBrush(MakeBrush(RGB(0, 0, 0), true));
            break;
        case NULL_BRUSH:
            o = AddBrush(MakeBrush(RGB(0, 0, 0), true, true));
            break;
        case SYSTEM_FONT:
            o = SystemFontHandle();
            break;
        case ANSI_VAR_FONT:
        case DEFAULT_GUI_FONT:
            // Both indices share the dialog font handle.
            o = DialogFontHandle();
            break;
        case ANSI_FIXED_FONT:
            o = StockFont(-12, "Courier");
            break;
        default:
            stock.erase(index);
            return nullptr;
        }
    }
    return o;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    return AddBrush(MakeBrush(color, false));
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap) {
    Bitmap* bits = BitmapFromHandle(bitmap);
    if (!bits)
        return nullptr;
    // The brush keeps its own copy: the program may delete the bitmap afterwards.
    auto b = MakeBrush(RGB(0, 0, 0), false);
    b->pattern = bits->pixels;
    return AddBrush(std::move(b));
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lf) {
    if (!lf)
        return nullptr;
    return static_cast<HFONT>(AddGdiObject(FontFrom(*lf, false)));
}

DWORD WINAPI GetSysColor(int index) {
    return SystemColor(index);
}

HBRUSH WINAPI GetSysColorBrush(int index) {
    // A colour number, not a table handle; BrushFromHandle maps values 1 to 32 back to colours, so
    // an index of 32 or more gives no brush.
    return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(index + 1));
}
