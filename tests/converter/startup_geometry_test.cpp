// Start-up, where the frame is placed, and how the form fits it as the frame is resized.
#include "converter_fixture.h"

#include <ostream>
#include <utility>

namespace {

class StartUp : public Converter {};

class Geometry : public Converter {};

TEST_F(StartUp, StartsWithTitleBarsReadyAndEmptyLists) {
    Start();
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
    ASSERT_NE(ToolBar(), nullptr);
    ASSERT_NE(StatusBar(), nullptr);
    EXPECT_TRUE(IsWindowVisible(ToolBar()));
    EXPECT_TRUE(IsWindowVisible(StatusBar()));
    EXPECT_EQ(StatusPane(), "Ready");
    EXPECT_TRUE(ListItems(IDC_INPUT_UNITS).empty());
    EXPECT_TRUE(ListItems(IDC_OUTPUT_UNITS).empty());
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "0");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0");
    Calculate();
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
}

TEST_F(StartUp, AFrameThatCannotBeCreatedIsReportedAndLeavesNoWindow) {
    // The same resources without the toolbar bitmap: the frame's creation fails.
    static RESOURCE_TABLE withoutBitmap = ModuleResources;
    // A copy of the normal table with no bitmaps. It is static so the pointer handed to
    // SetModuleResources stays valid after this function returns.
    withoutBitmap.bitmaps = {};
    SetModuleResources(&withoutBitmap);
    // AfxWinInit prepares the framework for the module. InitInstance then tries to build the frame
    // and must return false when that fails.
    ASSERT_TRUE(
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
    EXPECT_FALSE(theApp.InitInstance()) << "the program ends instead of waiting";
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxLog()[0].text, "Failed to create empty document.");
    EXPECT_EQ(win32test::MessageBoxLog()[0].caption, kCaption);
    // The failed frame leaves no top-level window behind.
    EXPECT_TRUE(win32test::TopLevelWindows().empty());
    // The normal table is put back so later tests start with the full set of resources.
    SetModuleResources(&ModuleResources);
}

// The framework copies strings out of the resources into buffers of its own, growing them as
// needed: texts of any length arrive whole, and a missing or empty string fails.
TEST_F(StartUp, FrameworkLoadsResourceStringsWholeWhateverTheirLength) {
    // The lengths sit on both sides of 255 and 256 and reach 5000, so a buffer that has to grow is
    // tried at and beyond its first size.
    const std::string lengths[] = {std::string(1, 'a'), std::string(254, 'b'),
                                   std::string(255, 'c'), std::string(256, 'd'),
                                   std::string(5000, 'e')};
    // String 6 is empty and 7 is absent. Both loads must return false.
    static RES_STRING strings[] = {{1, nullptr}, {2, nullptr}, {3, nullptr},
                                   {4, nullptr}, {5, nullptr}, {6, ""}};
    // The texts are built at run time, so their pointers are filled in here. They point into
    // lengths, which lives until the end of the test.
    for (int i = 0; i < 5; ++i)
        strings[i].text = lengths[i].c_str();
    static RESOURCE_TABLE table = ModuleResources;
    table.strings = strings;
    SetModuleResources(&table);
    // Each string is loaded both through CString::LoadString and through AfxLoadString, and must
    // arrive whole either way.
    for (UINT id = 1; id <= 5; ++id) {
        CString s;
        EXPECT_TRUE(s.LoadString(id)) << id;
        EXPECT_EQ(std::string(s), lengths[id - 1]) << id;
        EXPECT_EQ(std::string(AfxLoadString(id)), lengths[id - 1]) << id;
    }
    CString s("kept");
    EXPECT_FALSE(s.LoadString(6)) << "empty";
    EXPECT_FALSE(s.LoadString(7)) << "missing";
    // Restores the normal table so other tests don't see the test strings.
    SetModuleResources(&ModuleResources);
}

// A desktop size and the top-left corner the frame is expected to take on it.
struct PlacementRow {
    int desktopWidth, desktopHeight, left, top;
};

void PrintTo(const PlacementRow& r, std::ostream* os) {
    *os << r.desktopWidth << " x " << r.desktopHeight << " desktop -> (" << r.left << ", " << r.top
        << ")";
}

class GeometryOnDesktops : public Converter, public testing::WithParamInterface<PlacementRow> {};

// The expected corners are half the leftover room, rounded toward zero. For example (1024 − 425) /
// 2 = 299 and (768 − 450) / 2 = 159. On 400 × 300 the room is negative: (400 − 425) / 2 = −12 and
// (300 − 450) / 2 = −75, so the frame reaches off the desktop.
TEST_P(GeometryOnDesktops, CentresA425By450Window) {
    const PlacementRow& r = GetParam();
    Start(r.desktopWidth, r.desktopHeight);
    RECT rc{};
    GetWindowRect(Frame(), &rc);
    EXPECT_EQ(rc.left, r.left);
    EXPECT_EQ(rc.top, r.top);
    EXPECT_EQ(rc.right - rc.left, 425);
    EXPECT_EQ(rc.bottom - rc.top, 450);
}

INSTANTIATE_TEST_SUITE_P(Desktops, GeometryOnDesktops,
                         testing::Values(PlacementRow{1024, 768, 299, 159},
                                         PlacementRow{640, 480, 107, 15},
                                         PlacementRow{400, 300, -12, -75}),
                         [](const testing::TestParamInfo<PlacementRow>& info) {
                             // Names each case after its desktop, such as 1024x768.
                             return std::to_string(info.param.desktopWidth) + "x" +
                                    std::to_string(info.param.desktopHeight);
                         });

TEST_F(Geometry, FormFitsTheFrameBetweenTheBars) {
    Start();
    // The form is the frame's first pane, found by the framework's pane ID.
    HWND form = Child(AFX_IDW_PANE_FIRST);
    ASSERT_NE(form, nullptr);
    const DWORD style = static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE));
    EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0u) << "no scroll bars at 425 x 450";
}

TEST_F(Geometry, FormScrollsWhenTheFrameIsSmaller) {
    Start();
    HWND form = Child(AFX_IDW_PANE_FIRST);
    // At 300 × 250 the form is smaller than its contents in both directions, so both scroll styles
    // are expected. Going back to 425 × 450 must clear them again.
    SetWindowPos(Frame(), nullptr, 0, 0, 300, 250, SWP_NOZORDER | SWP_NOMOVE);
    Pump();
    DWORD style = static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE));
    EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL));
    SetWindowPos(Frame(), nullptr, 0, 0, 425, 450, SWP_NOZORDER | SWP_NOMOVE);
    Pump();
    style = static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE));
    EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0u);
}

// Shrunk until the bars and the form have no room, scrolled to the far corner, and grown back:
// the form shows whole again, from its origin, and still converts.
TEST_F(Geometry, AFrameShrunkToNothingComesBackWhole) {
    Start();
    HWND form = Child(AFX_IDW_PANE_FIRST);
    // The label's offset from the form's top-left corner shows how far the form's contents are
    // scrolled.
    const auto labelOffset = [&] {
        RECT label{}, view{};
        GetWindowRect(Child(IDC_INPUT_LABEL), &label);
        GetWindowRect(form, &view);
        return std::make_pair(label.left - view.left, label.top - view.top);
    };
    const auto origin = labelOffset();
    // The sizes include 1 × 1 and 0 × 0, where the bars and form have no room. Each step scrolls
    // to the far end. The last size is the full 425 × 450, where nothing is left to scroll.
    for (const SIZE size : {SIZE{300, 250}, SIZE{1, 1}, SIZE{0, 0}, SIZE{60, 40}, SIZE{425, 450}}) {
        SetWindowPos(Frame(), nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        Pump();
        SendMessageA(form, WM_HSCROLL, SB_BOTTOM, 0);
        SendMessageA(form, WM_VSCROLL, SB_BOTTOM, 0);
        Pump();
    }
    const DWORD style = static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE));
    EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0u);
    // After growing back, the label must sit where it was at start, so the scroll position has
    // returned to the origin.
    EXPECT_EQ(labelOffset(), origin);
    EXPECT_EQ(StatusPane(), "Ready");
    Convert(ID_UNITS_LENGTH, "1", "ft", "in");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "12");
}

} // namespace
