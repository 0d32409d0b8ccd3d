// GDI objects without a toolkit: handle kinds, deleted and stock objects, system colours,
// fonts from their LOGFONTA, device-context attributes and selections.
#include "gdi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace win32;

namespace {

// The copy stops one byte short of the face array, so the zeroed last byte keeps the name
// terminated.
HFONT MakeFont(LONG height, const char* face, LONG weight = FW_NORMAL) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
    return CreateFontIndirectA(&lf);
}

} // namespace

TEST(GdiObjects, EachHandleNamesOnlyItsOwnKindAndNothingOnceDeleted) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HFONT font = MakeFont(-12, "Arial");
    HDC dc = NewDeviceContext(nullptr, nullptr);
    ASSERT_TRUE(brush && font && dc);

    EXPECT_EQ(BrushFromHandle(brush)->color, RGB(1, 2, 3));
    // A handle looked up as another kind gives null. So do the calls that need a device context or
    // a bitmap when they are handed a brush.
    EXPECT_EQ(BrushFromHandle(reinterpret_cast<HBRUSH>(font)), nullptr);
    EXPECT_EQ(FontObjectFromHandle(reinterpret_cast<HFONT>(brush)), nullptr);
    EXPECT_EQ(DCFromHandle(reinterpret_cast<HDC>(font)), nullptr);
    EXPECT_EQ(ReleaseDC(nullptr, reinterpret_cast<HDC>(brush)), 0);
    EXPECT_EQ(CreatePatternBrush(reinterpret_cast<HBITMAP>(brush)), nullptr);
    // A value never returned by any creation names no object.
    EXPECT_EQ(GdiObjectFromHandle(reinterpret_cast<HGDIOBJ>(std::uintptr_t{0x12345678})), nullptr);

    // SelectObject returns the previous selection. A new DC starts with the system font and the
    // white stock brush.
    EXPECT_EQ(SelectObject(dc, font), SystemFontHandle()) << "a new DC draws in the system font";
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    ASSERT_TRUE(DeleteObject(font));
    ASSERT_TRUE(DeleteObject(brush));
    // New objects take other handles; the deleted ones fail everywhere.
    HBRUSH other = CreateSolidBrush(RGB(9, 9, 9));
    // The next creation does not reuse a just-deleted handle.
    EXPECT_NE(other, brush);
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(brush));
    // A deleted font cannot be selected. The DC keeps its old entry, and the check below shows it
    // falls back to the system font.
    EXPECT_EQ(SelectObject(dc, font), nullptr);
    EXPECT_EQ(BrushFromHandle(brush), nullptr);
    // The DC still holds the deleted font's handle and draws in the system font.
    EXPECT_EQ(&FontOfDC(*DCFromHandle(dc)), FontObjectFromHandle(SystemFontHandle()));

    // The first release succeeds and returns 1; a second finds no DC and returns 0.
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
    EXPECT_EQ(ReleaseDC(nullptr, dc), 0);
    // On a released DC the setters return their failure values: 0 for SetBkMode and 0xFFFFFFFF for
    // SetTextColor.
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), 0);
    EXPECT_EQ(SetTextColor(dc, RGB(1, 1, 1)), COLORREF{0xFFFFFFFF});
    EXPECT_TRUE(DeleteObject(other));
}

// Each stock index returns the same handle on every call. DeleteObject reports success on it, yet
// the object stays alive.
TEST(GdiObjects, StockObjectsAreSharedAndOutliveDeleteObject) {
    struct Stock {
        int index;
        GdiKind kind;
        COLORREF color; // brushes
    };
    for (const Stock& s : std::vector<Stock>{
             {WHITE_BRUSH, GdiKind::Brush, RGB(255, 255, 255)},
             {LTGRAY_BRUSH, GdiKind::Brush, RGB(192, 192, 192)},
             {GRAY_BRUSH, GdiKind::Brush, RGB(128, 128, 128)},
             {DKGRAY_BRUSH, GdiKind::Brush, RGB(64, 64, 64)},
             {BLACK_BRUSH, GdiKind::Brush, RGB(0, 0, 0)},
             {NULL_BRUSH, GdiKind::Brush, RGB(0, 0, 0)},
             {SYSTEM_FONT, GdiKind::Font, 0},
             {ANSI_VAR_FONT, GdiKind::Font, 0},
             {DEFAULT_GUI_FONT, GdiKind::Font, 0},
             {ANSI_FIXED_FONT, GdiKind::Font, 0},
         }) {
        HGDIOBJ o = GetStockObject(s.index);
        ASSERT_NE(o, nullptr) << s.index;
        EXPECT_EQ(GetStockObject(s.index), o) << s.index;
        EXPECT_TRUE(DeleteObject(o)) << s.index;
        GdiObject* object = GdiObjectFromHandle(o);
        ASSERT_NE(object, nullptr) << s.index << " survives DeleteObject";
        EXPECT_EQ(object->kind, s.kind) << s.index;
        if (s.kind == GdiKind::Brush) {
            EXPECT_EQ(BrushFromHandle(static_cast<HBRUSH>(o))->color, s.color) << s.index;
            // Among these, only NULL_BRUSH is a null brush.
            EXPECT_EQ(BrushFromHandle(static_cast<HBRUSH>(o))->null, s.index == NULL_BRUSH);
        }
    }
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), SystemFontHandle());
    EXPECT_EQ(GetStockObject(DEFAULT_GUI_FONT), DialogFontHandle());
    // An unknown stock index gives null.
    EXPECT_EQ(GetStockObject(9999), nullptr);
}

TEST(GdiObjects, SystemColourBrushesAreNumbersThatAlwaysNameTheirColour) {
    for (int index : {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNSHADOW,
                      COLOR_BTNHIGHLIGHT, COLOR_HIGHLIGHT, COLOR_GRAYTEXT, COLOR_BACKGROUND}) {
        HBRUSH brush = GetSysColorBrush(index);
        // The brush handle is the colour index plus one, so it needs no creation and always
        // resolves to the current system colour.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(brush), static_cast<std::uintptr_t>(index + 1));
        ASSERT_NE(BrushFromHandle(brush), nullptr) << index;
        EXPECT_EQ(BrushFromHandle(brush)->color, GetSysColor(index)) << index;
        EXPECT_TRUE(BrushFromHandle(brush)->stock) << index;
    }
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
}

// A negative height is the pixel size, and a positive one is a cell height scaled by 4 / 5 and
// rounded. For example, 20 gives 16, and 2147483647 gives 1717986917.6, which rounds to
// 1717986918. Zero and the lowest LONG, whose negation would overflow, both give the default 11.
// Courier New and fixedsys are Mono and the others Narrow. Weights of FW_BOLD and 900 are bold.
TEST(GdiObjects, FontsKeepTheirLogfontAndDecideFaceAndPixelSizeOnce) {
    struct Case {
        LONG height;
        const char* face;
        LONG weight;
        FontFace expectedFace;
        int expectedPixels;
        bool bold;
    };
    for (const Case& c : std::vector<Case>{
             {-12, "Arial", FW_NORMAL, FontFace::Narrow, 12, false},
             {-14, "MS Sans Serif", FW_BOLD, FontFace::Narrow, 14, true},
             {20, "Arial", FW_NORMAL, FontFace::Narrow, 16, false}, // a cell height
             {0, "Arial", 0, FontFace::Narrow, 11, false},          // the default size
             {-13, "Courier New", FW_NORMAL, FontFace::Mono, 13, false},
             {-15, "fixedsys", 900, FontFace::Mono, 15, true},
             {2147483647, "Arial", FW_NORMAL, FontFace::Narrow, 1717986918, false},
             {-2147483647 - 1, "Arial", FW_NORMAL, FontFace::Narrow, 11, false},
         }) {
        HFONT handle = MakeFont(c.height, c.face, c.weight);
        const Font* font = FontObjectFromHandle(handle);
        ASSERT_NE(font, nullptr) << c.face << " " << c.height;
        EXPECT_STREQ(font->logfont.lfFaceName, c.face);
        EXPECT_EQ(font->logfont.lfHeight, c.height);
        EXPECT_EQ(font->face, c.expectedFace) << c.face << " " << c.height;
        EXPECT_EQ(font->pixelSize, c.expectedPixels) << c.face << " " << c.height;
        EXPECT_EQ(font->bold(), c.bold) << c.face << " " << c.height;
        EXPECT_TRUE(DeleteObject(handle));
    }
    // A null LOGFONTA creates nothing.
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    EXPECT_EQ(FontObjectFromHandle(SystemFontHandle())->pixelSize, 14);
    EXPECT_EQ(FontObjectFromHandle(DialogFontHandle())->pixelSize, 11);
}

// The fake backend of these tests measures 'x' as 7 pixels a character in the system font and
// 6 in any other, one line 2 pixels higher than the em.
TEST(GdiObjects, TextMetricsComeFromTheBackendForTheSelectedFont) {
    // A new DC uses the system font, which is 14 pixels: the line height is 14 + 2 = 16, and "abc"
    // measures 3 * 7 = 21.
    HDC dc = NewDeviceContext(nullptr, nullptr);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    EXPECT_EQ(tm.tmHeight, 16);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "abc", 3, &size));
    EXPECT_EQ(size.cx, 21);
    HFONT font = MakeFont(-11, "Arial");
    SelectObject(dc, font);
    // The selected Arial is 11 pixels, giving a line of 13. The count of 2 limits the measure to
    // "ab", which is 2 * 6 = 12.
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 13);
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "abcdef", 2, &size));
    EXPECT_EQ(size.cx, 12);
    EXPECT_EQ(size.cy, 13);
    // A null output or a null text fails.
    EXPECT_FALSE(GetTextMetricsA(dc, nullptr));
    EXPECT_FALSE(GetTextExtentPoint32A(dc, nullptr, 0, &size));
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
    EXPECT_TRUE(DeleteObject(font));
}
