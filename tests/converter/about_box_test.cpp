// The About box.
#include "converter_fixture.h"

#include <ostream>

namespace {

// Opens the About box from its menu command and checks its caption, its child texts, and that each
// way of closing it leaves no box behind. The work on the box is queued with
// win32test::RunWhenIdle before the command is chosen, because the box is modal and Choose returns
// only after it closes. The fixture's watchdog reports a box that stays open. Each way of closing
// is one AboutCloseRow, so the focus and status checks run once per way.
class AboutBox : public Converter {};

TEST_F(AboutBox, AboutBoxShowsItsCaptionAndClosesOnEnter) {
    Start();
    std::string caption;
    bool closed = false;
    // Queued before Choose, it runs while the modal box is up. It reads the box's caption and
    // presses Enter to dismiss it.
    win32test::RunWhenIdle([&] {
        HWND box = win32test::FindTopLevel(nullptr, "About Meravin 1.0");
        caption = box ? win32test::WindowText(box) : "";
        win32test::PressKey(VK_RETURN, '\r');
    });
    win32test::RunWhenIdle([&] { closed = true; });
    Choose(ID_APP_ABOUT);
    EXPECT_EQ(caption, "About Meravin 1.0");
    EXPECT_EQ(win32test::FindTopLevel(nullptr, "About Meravin 1.0"), nullptr);
    (void)closed;
}

struct AboutCloseRow {
    const char* label;
    void (*close)(HWND box);
};

void PrintTo(const AboutCloseRow& r, std::ostream* os) {
    *os << r.label;
}

class AboutBoxClosing : public Converter, public testing::WithParamInterface<AboutCloseRow> {};

// The box shows its texts over the frame and gives the focus back to the control that had it.
TEST_P(AboutBoxClosing, ClosesAndGivesTheFocusBack) {
    Start();
    TypeInto(IDC_OUTPUT_VALUE, "5");
    ASSERT_EQ(GetFocus(), Child(IDC_OUTPUT_VALUE));
    std::vector<std::string> texts;
    win32test::RunWhenIdle([&] {
        HWND box = win32test::FindTopLevel(nullptr, "About Meravin 1.0");
        ASSERT_NE(box, nullptr);
        // Collects the text of each child window in the box, in the order FindWindows returns
        // them; the checks below index that order.
        for (HWND h : win32test::FindWindows(box, nullptr, nullptr)) {
            texts.push_back(win32test::WindowText(h));
        }
        GetParam().close(box);
    });
    Choose(ID_APP_ABOUT);
    EXPECT_EQ(win32test::FindTopLevel(nullptr, "About Meravin 1.0"), nullptr);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_NE(texts[1].find("Copyright"), std::string::npos) << texts[1];
    EXPECT_EQ(texts[2], "OK");
    EXPECT_EQ(texts[3], "Harlix");
    EXPECT_EQ(GetFocus(), Child(IDC_OUTPUT_VALUE));
    EXPECT_EQ(StatusPane(), "Ready");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutBoxClosing,
    testing::Values(AboutCloseRow{"Enter", [](HWND) { win32test::PressKey(VK_RETURN, '\r'); }},
                    AboutCloseRow{"Escape", [](HWND) { win32test::PressKey(VK_ESCAPE, 27); }},
                    AboutCloseRow{"OkButton", [](HWND box) { win32test::ClickChild(box, IDOK); }},
                    AboutCloseRow{"CloseBox",
                                  [](HWND box) { SendMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const testing::TestParamInfo<AboutCloseRow>& info) { return info.param.label; });

} // namespace
