// Handles of deleted objects: a brush, a font or a menu a program deleted, or a device context
// it released, and handles of one kind passed where another is meant. Each function that takes
// such a handle fails with its documented value and reads nothing (the sanitizers would see a
// read of freed memory); the live objects go on working.
#include "test_support.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using StaleHandles = Win32Test;

namespace {

// One call under test: a label that is printed when it fails, a thunk that returns its result
// widened to `std::intptr_t`, and the value it must return. The widening lets results of type
// BOOL, int, UINT, DWORD and handle sit in one table.
struct Case {
    std::string call;
    std::function<std::intptr_t()> run;
    std::intptr_t expected;
};

// Runs the cases in table order, so later cases see the effects of earlier ones; a second
// DeleteObject(brush) runs before SelectObject(hdc, brush). A mismatch is a non-fatal failure
// tagged with the call's label, so the rest still run.
void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.call;
}

// Turns a handle into its integer value, so that a null result compares equal to an expected 0.
std::intptr_t Value(const void* handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

// A positive constant, so it is 4294967295 and not -1. A COLORREF result is an unsigned DWORD and
// widens to that same value.
constexpr std::intptr_t kClrInvalid = 0xFFFFFFFF;

} // namespace

TEST_F(StaleHandles, DeletedBrushesFontsAndMenusFailInEveryFunctionThatTakesThem) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND button = CreateButton(hwnd, 10, "OK", WS_VISIBLE);
    HDC hdc = GetDC(hwnd);
    ASSERT_NE(hdc, nullptr);
    RECT rc{0, 0, 10, 10};

    // The menu gets an item with command 100 before it is destroyed, so that the later by-command
    // calls name an item the menu once had.
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    LOGFONTA lf{};
    lf.lfHeight = -12;
    HFONT font = CreateFontIndirectA(&lf);
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(brush && font && menu);
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 100, "&Item"));
    ASSERT_TRUE(DeleteObject(brush));
    ASSERT_TRUE(DeleteObject(font));
    ASSERT_TRUE(DestroyMenu(menu));
    // New objects of each kind must not answer for the deleted ones.
    HBRUSH liveBrush = CreateSolidBrush(RGB(4, 5, 6));
    HFONT liveFont = CreateFontIndirectA(&lf);
    HMENU liveMenu = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(liveMenu, MF_STRING, 100, "&Item"));

    // Filled in advance so that the check after the table can tell whether GetMenuStringA wrote
    // into the buffer.
    char text[16] = "unchanged";
    // Expected values follow each result's type. GetMenuItemID, CheckMenuItem and GetMenuState
    // return unsigned values, so their 0xFFFFFFFF widens to 4294967295. GetMenuItemCount and
    // EnableMenuItem return int, so -1 stays -1.
    ExpectAll({
        {"DeleteObject(brush)", [&] { return std::intptr_t{DeleteObject(brush)}; }, FALSE},
        {"SelectObject(hdc, brush)", [&] { return Value(SelectObject(hdc, brush)); }, 0},
        {"FillRect(hdc, rc, brush)", [&] { return std::intptr_t{FillRect(hdc, &rc, brush)}; }, 0},

        {"DeleteObject(font)", [&] { return std::intptr_t{DeleteObject(font)}; }, FALSE},
        {"SelectObject(hdc, font)", [&] { return Value(SelectObject(hdc, font)); }, 0},
        {"WM_SETFONT font",
         [&] {
             // WM_SETFONT gives no result to check, so the lambda returns 0 itself. The case only
             // requires that sending the deleted font, with the redraw flag set, returns.
             SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
             // Processes any painting that the redraw flag set off, while the button still holds
             // the deleted font.
             win32test::PumpMessages();
             return std::intptr_t{0};
         },
         0},

        {"DestroyMenu(menu)", [&] { return std::intptr_t{DestroyMenu(menu)}; }, FALSE},
        {"AppendMenuA(menu)", [&] { return std::intptr_t{AppendMenuA(menu, MF_STRING, 101, "X")}; },
         FALSE},
        {"DeleteMenu(menu)", [&] { return std::intptr_t{DeleteMenu(menu, 100, MF_BYCOMMAND)}; },
         FALSE},
        {"GetMenuItemCount(menu)", [&] { return std::intptr_t{GetMenuItemCount(menu)}; }, -1},
        {"GetMenuItemID(menu)", [&] { return std::intptr_t{GetMenuItemID(menu, 0)}; },
         std::intptr_t{0xFFFFFFFF}},
        {"GetSubMenu(menu)", [&] { return Value(GetSubMenu(menu, 0)); }, 0},
        {"GetMenuStringA(menu)",
         [&] { return std::intptr_t{GetMenuStringA(menu, 100, text, sizeof text, MF_BYCOMMAND)}; },
         0},
        {"CheckMenuItem(menu)",
         [&] { return std::intptr_t{CheckMenuItem(menu, 100, MF_BYCOMMAND | MF_CHECKED)}; },
         std::intptr_t{0xFFFFFFFF}},
        {"EnableMenuItem(menu)",
         [&] { return std::intptr_t{EnableMenuItem(menu, 100, MF_BYCOMMAND | MF_GRAYED)}; }, -1},
        {"GetMenuState(menu)", [&] { return std::intptr_t{GetMenuState(menu, 100, MF_BYCOMMAND)}; },
         std::intptr_t{0xFFFFFFFF}},
        {"SetMenu(hwnd, menu)", [&] { return std::intptr_t{SetMenu(hwnd, menu)}; }, FALSE},

        // Handles of one kind where another is meant.
        {"FillRect with a font",
         [&] { return std::intptr_t{FillRect(hdc, &rc, reinterpret_cast<HBRUSH>(liveFont))}; }, 0},
        {"CreatePatternBrush of a brush",
         [&] { return Value(CreatePatternBrush(reinterpret_cast<HBITMAP>(liveBrush))); }, 0},
        {"GetMenuItemCount of a brush",
         [&] { return std::intptr_t{GetMenuItemCount(reinterpret_cast<HMENU>(liveBrush))}; }, -1},
        {"SelectObject of a menu", [&] { return Value(SelectObject(hdc, liveMenu)); }, 0},
        {"DeleteObject of a menu", [&] { return std::intptr_t{DeleteObject(liveMenu)}; }, FALSE},
        {"ReleaseDC of a font",
         [&] { return std::intptr_t{ReleaseDC(hwnd, reinterpret_cast<HDC>(liveFont))}; }, 0},
    });
    // GetMenuStringA on the destroyed menu must not have touched the buffer.
    EXPECT_STREQ(text, "unchanged");
    // SetMenu with the destroyed menu failed, so the window still has no menu.
    EXPECT_EQ(GetMenu(hwnd), nullptr);

    // The live objects were not touched by any of it.
    EXPECT_EQ(FillRect(hdc, &rc, liveBrush), 1);
    // The first selection returns whichever font was selected before, which must not be null.
    EXPECT_NE(SelectObject(hdc, liveFont), nullptr);
    // The second selection returns liveFont, which shows that the first call really selected it.
    EXPECT_EQ(SelectObject(hdc, liveFont), static_cast<HGDIOBJ>(liveFont));
    EXPECT_EQ(GetMenuItemCount(liveMenu), 1);
    // Detaches the window's menu so that liveMenu can be destroyed below.
    EXPECT_TRUE(SetMenu(hwnd, nullptr));
    // A DC taken with GetDC, released once, returns 1.
    EXPECT_EQ(ReleaseDC(hwnd, hdc), 1);
    // Each live object is deleted exactly once, and every deletion must succeed.
    EXPECT_TRUE(DeleteObject(liveBrush));
    EXPECT_TRUE(DeleteObject(liveFont));
    EXPECT_TRUE(DestroyMenu(liveMenu));
}

TEST_F(StaleHandles, AReleasedDeviceContextFailsInEveryFunctionThatTakesIt) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HDC hdc = GetDC(hwnd);
    ASSERT_NE(hdc, nullptr);
    // Released before the second GetDC, so `hdc` is already stale when `live` is obtained.
    ASSERT_EQ(ReleaseDC(hwnd, hdc), 1);
    HDC live = GetDC(hwnd);
    ASSERT_NE(live, nullptr);
    RECT rc{0, 0, 10, 10};
    TEXTMETRICA tm{};
    SIZE size{};
    PAINTSTRUCT ps{};
    // EndPaint receives the released DC through the PAINTSTRUCT, and the table expects it to
    // return TRUE.
    ps.hdc = hdc;

    // A failed colour setter returns 4294967295 (kClrInvalid), while a failed SetBkMode returns 0.
    ExpectAll({
        {"ReleaseDC", [&] { return std::intptr_t{ReleaseDC(hwnd, hdc)}; }, 0},
        {"SelectObject", [&] { return Value(SelectObject(hdc, GetStockObject(BLACK_BRUSH))); }, 0},
        {"GetTextMetricsA", [&] { return std::intptr_t{GetTextMetricsA(hdc, &tm)}; }, FALSE},
        {"GetTextExtentPoint32A",
         [&] { return std::intptr_t{GetTextExtentPoint32A(hdc, "abc", 3, &size)}; }, FALSE},
        {"TextOutA", [&] { return std::intptr_t{TextOutA(hdc, 0, 0, "abc", 3)}; }, FALSE},
        {"DrawTextA", [&] { return std::intptr_t{DrawTextA(hdc, "abc", 3, &rc, 0)}; }, 0},
        {"FillRect",
         [&] {
             return std::intptr_t{
                 FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)))};
         },
         0},
        {"SetTextColor", [&] { return std::intptr_t{SetTextColor(hdc, RGB(1, 1, 1))}; },
         kClrInvalid},
        {"SetBkColor", [&] { return std::intptr_t{SetBkColor(hdc, RGB(1, 1, 1))}; }, kClrInvalid},
        {"SetBkMode", [&] { return std::intptr_t{SetBkMode(hdc, TRANSPARENT)}; }, 0},
        {"EndPaint", [&] { return std::intptr_t{EndPaint(hwnd, &ps)}; }, TRUE},
    });
    // `tm` and `size` were zeroed before the calls; zero values show the failed calls wrote
    // nothing.
    EXPECT_EQ(tm.tmHeight, 0);
    EXPECT_EQ(size.cx, 0);

    // SetBkMode returns the previous mode. OPAQUE shows that the earlier TRANSPARENT call on the
    // released DC did not reach the live one.
    EXPECT_EQ(SetBkMode(live, TRANSPARENT), OPAQUE);
    EXPECT_EQ(ReleaseDC(hwnd, live), 1);
}
