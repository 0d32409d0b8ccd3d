// GDI objects as the window system keeps them: brushes, bitmaps, fonts, icons, cursors and
// device contexts, each in a handle table of its kind (handle_table.h), holding the platform's
// own data (COLORREF colours, LOGFONTA fonts, pixel buffers). Standard library only; what the
// toolkit makes of an object (its picture, its font) is the backend's and hangs off the object
// as BackendData. Painting is the backend's too.
#pragma once

#include "windows.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace win32 {

// Each kind has a handle table of its own; the kind is also the kind number in its handles, so
// that a handle of one kind never names an object of another. Menus use kind kMenuHandleKind
// (menus.h).
enum class GdiKind { Brush = 1, Bitmap, Font, Icon, Cursor, Pen, DC };

// A picture: `argb` holds width x height pixels, row by row from the top, each 0xAARRGGBB with
// straight (not premultiplied) alpha. E.g. a 2 x 1 picture, red then half-transparent blue:
// {0xFFFF0000, 0x800000FF}. `depth` is the bits per pixel of the data it was decoded from.
struct Pixels {
    int width = 0;
    int height = 0;
    int depth = 32;
    std::vector<std::uint32_t> argb;

    bool empty() const { return argb.empty(); }
    std::uint32_t at(int x, int y) const {
        return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
    }
};

// What the backend derived from an object for its toolkit (a picture, a font), made when first
// needed and owned by the object, so that it goes when the object goes. The model never looks
// inside.
struct BackendData {
    virtual ~BackendData() = default;
};

struct GdiObject {
    GdiKind kind;
    bool stock = false; // stock and shared objects: DeleteObject leaves them alone
    mutable std::unique_ptr<BackendData> backendData;
    explicit GdiObject(GdiKind k) : kind(k) {}
    virtual ~GdiObject() = default;
};

struct Brush : GdiObject {
    COLORREF color = RGB(0, 0, 0);
    Pixels pattern; // set for pattern brushes: tiled instead of the colour
    bool null = false;
    Brush() : GdiObject(GdiKind::Brush) {}
};

struct Bitmap : GdiObject {
    Pixels pixels;
    Bitmap() : GdiObject(GdiKind::Bitmap) {}
};

// The two families the stand-in draws text in: a narrow sans-serif face, and a fixed-pitch face
// for fonts asked for by a fixed-pitch name ("Courier", "Fixedsys" ...).
enum class FontFace { Narrow, Mono };

struct Font : GdiObject {
    LOGFONTA logfont{}; // as created
    // What the backend draws with, decided from `logfont` once: the face, and the em height in
    // pixels (the character height without internal leading). E.g. lfHeight -14 (or 18, a cell
    // height) gives 14.
    FontFace face = FontFace::Narrow;
    int pixelSize = 11;
    bool bold() const { return logfont.lfWeight >= FW_BOLD; }
    Font() : GdiObject(GdiKind::Font) {}
};

struct Icon : GdiObject {
    std::vector<Pixels> images; // every image of the icon file, in file order
    std::size_t shown = 0;      // the one shown: the largest, the deepest of equal size
    const Pixels& image() const { return images[shown]; }
    Icon() : GdiObject(GdiKind::Icon) {}
};

struct Cursor : GdiObject {
    WORD id = 32512; // the system cursor's id (IDC_ARROW, IDC_IBEAM ...)
    Cursor() : GdiObject(GdiKind::Cursor) {}
};

// A device context: what GDI calls on it draw with. `font` and `brush` null mean the defaults
// (the system font, the white brush).
struct DC : GdiObject {
    HWND hwnd = nullptr;
    HFONT font = nullptr;
    COLORREF text = RGB(0, 0, 0);
    COLORREF back = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    HGDIOBJ brush = nullptr;
    DC() : GdiObject(GdiKind::DC) {}
};

// Takes a new GDI object into the table of its kind and gives its handle (null when the table
// is full). Objects are only ever reached through their handles.
HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> object);
// The object of a handle of any kind; null for a deleted object or anything that is no handle.
GdiObject* GdiObjectFromHandle(HGDIOBJ handle);
Brush* BrushFromHandle(HBRUSH brush); // system colour brushes ((HBRUSH)(COLOR_x + 1)) too
Icon* IconFromHandle(HICON icon);
Bitmap* BitmapFromHandle(HBITMAP bitmap);
Font* FontObjectFromHandle(HFONT font);
Cursor* CursorFromHandle(HCURSOR cursor);
DC* DCFromHandle(HDC hdc);

// A new device context for `hwnd` (null: the screen) that draws with `font` (null: the system
// font). Released with ReleaseDC.
HDC NewDeviceContext(HWND hwnd, HFONT font);

// The stock fonts: the system font (tmAveCharWidth 7, tmHeight 16) and the dialog font
// ("MS Sans Serif" 8 pt, dialog base units 6 x 13). Never deleted.
HFONT SystemFontHandle();
HFONT DialogFontHandle();
// The font a device context draws with: its selected font, or the system font when it has
// none or the selected one was deleted meanwhile.
const Font& FontOfDC(const DC& dc);
// The font object of a handle, or the system font's for a null or stale handle.
const Font& FontOrSystemFont(HFONT font);

// The colour of a system colour index (COLOR_WINDOW ...); the button face for unknown ones.
COLORREF SystemColor(int index);

// What a control or dialog draws with, as the platform asks for it before drawing: the brush
// its background is filled with, the text colour and the background colour and mode of text.
struct ControlColors {
    HBRUSH brush = nullptr;
    COLORREF text = RGB(0, 0, 0);
    COLORREF back = RGB(192, 192, 192);
    int bkMode = OPAQUE;
};
// Sends the colour message `msg` (WM_CTLCOLORSTATIC, WM_CTLCOLORBTN ...) for `hwnd` with a
// device context of the window and the window's handle: to its parent, or, for
// WM_CTLCOLORDLG and a window without parent, to the window itself. The answer's brush and
// what the receiver set on the device context come back. A receiver that answers with no
// brush (it left the message alone) gets the default answer, the system's colours.
ControlColors AskControlColors(HWND hwnd, UINT msg);

} // namespace win32
