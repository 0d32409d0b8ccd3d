// The converter's window on a 1024 x 768 screen, bare and under window managers: it starts
// centred at 425 x 450 every time, maximises and restores, and keeps where the user drags it
// and the size the user gives it, with its About box opening over it wherever it stands.
// Positions are those of the window's own area: the window manager's frame is its own.

#include "desktop_test.h"

#ifndef GEOMETRY_PROGRAM
#error "GEOMETRY_PROGRAM must name the converter's executable"
#endif

namespace {

using namespace x11_session;
using namespace std::chrono_literals;

const char kTitle[] = "Meravin 1.0 - Harlix";
const char kAbout[] = "About Meravin 1.0";

// 425 x 450 centred on 1024 x 768 puts the frame at 299, 159; inside the classic sizing frame
// (4) and caption (19), the window's own area is 417 x 423 at 303, 182.
const Geometry kCentred{303, 182, 417, 423};

class ConverterGeometry : public Desktop {
protected:
    Geometry Of(XWindow window) { return geometry_of(x(), window); }

    // Waits until the window stands at `expected`, then checks that it stays there for a
    // moment, while any late answer of the window manager would still come in.
    void ExpectSettlesAt(XWindow window, const Geometry& expected) {
        const bool reached = wait_until([&] { return Of(window) == expected; }, Clock::now() + 15s);
        ASSERT_TRUE(reached) << "stands at " << describe(Of(window)) << ", expected "
                             << describe(expected);
        const bool left =
            wait_until([&] { return !(Of(window) == expected); }, Clock::now() + 500ms);
        EXPECT_FALSE(left) << "went on to " << describe(Of(window));
    }

    // Opens the About box by keys and returns where it stands relative to the main window's
    // own area; closes it again with Enter.
    Geometry AboutBoxOver(XWindow main) {
        Geometry offset;
        EXPECT_TRUE(ChooseByKeys(main, XK_h, XK_a)) << "Alt+H opened no menu";
        XWindow about = 0;
        wait_until(
            [&] {
                auto boxes = Boxes(kAbout, main);
                about = boxes.empty() ? 0 : boxes.front();
                return about != 0;
            },
            Clock::now() + 30s);
        if (about == 0) {
            ADD_FAILURE() << "no About box";
            return offset;
        }
        // The window manager may still be placing the box: wait until it stands still.
        for (Geometry last = Of(about);
             wait_until([&] { return !(Of(about) == last); }, Clock::now() + 300ms);
             last = Of(about)) {
        }
        const Geometry box = Of(about);
        Geometry m = Of(main);
        offset = Geometry{box.x - m.x, box.y - m.y, box.width, box.height};
        EXPECT_TRUE(CloseBoxByEnter(kAbout, main));
        return offset;
    }
};

TEST_P(ConverterGeometry, StartsCentredAt425By450EveryTime) {
    for (int start = 1; start <= 10; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        Process program;
        XWindow window = Start(program, GEOMETRY_PROGRAM, kTitle);
        ASSERT_NE(window, 0u);
        ExpectSettlesAt(window, kCentred);
        if (HasFailure())
            break;
        Close(program, window);
    }
}

TEST_P(ConverterGeometry, MaximisesAndRestoresThroughTheWindowManager) {
    if (GetParam() == WindowManager::Bare)
        GTEST_SKIP() << "without a window manager nothing maximises a window";
    Process program;
    XWindow window = Start(program, GEOMETRY_PROGRAM, kTitle);
    ASSERT_NE(window, 0u);
    ExpectSettlesAt(window, kCentred);

    request_maximised(x(), window, true);
    ASSERT_TRUE(wait_until([&] { return is_maximised(x(), window) && Of(window).width > 900; },
                           Clock::now() + 15s))
        << "not maximised: " << describe(Of(window));
    const Geometry maximised = Of(window);
    const bool changed =
        wait_until([&] { return !(Of(window) == maximised) || !is_maximised(x(), window); },
                   Clock::now() + 500ms);
    EXPECT_FALSE(changed) << "left the maximised state for " << describe(Of(window));
    EXPECT_GE(maximised.x, 0);
    EXPECT_GE(maximised.y, 0);
    EXPECT_LE(maximised.x + maximised.width, 1024) << describe(maximised);
    EXPECT_LE(maximised.y + maximised.height, 768) << describe(maximised);

    request_maximised(x(), window, false);
    ExpectSettlesAt(window, kCentred);
    EXPECT_FALSE(is_maximised(x(), window));
    Close(program, window);
}

// After a drag the About box opens over the window where it now stands, and a later resize
// by the user keeps the window in its new place.
TEST_P(ConverterGeometry, KeepsWhereTheUserMovesAndSizesItAndItsAboutBoxFollows) {
    Process program;
    XWindow window = Start(program, GEOMETRY_PROGRAM, kTitle);
    ASSERT_NE(window, 0u);
    ExpectSettlesAt(window, kCentred);
    const Geometry about = AboutBoxOver(window);

    user_move(x(), window, 100, 80);
    ExpectSettlesAt(window, Geometry{100, 80, kCentred.width, kCentred.height});
    const Geometry moved = AboutBoxOver(window);
    EXPECT_EQ(moved, about) << "About box at " << describe(moved) << " from the window, before "
                            << describe(about);

    user_resize(x(), window, 500, 480);
    ExpectSettlesAt(window, Geometry{100, 80, 500, 480});
    const Geometry sized = AboutBoxOver(window);
    EXPECT_EQ(sized, about) << "About box at " << describe(sized) << " from the window, before "
                            << describe(about);
    Close(program, window);
}

INSTANTIATE_TEST_SUITE_P(Desktops, ConverterGeometry,
                         testing::Values(WindowManager::Bare, WindowManager::Openbox,
                                         WindowManager::Xfwm4),
                         DesktopName);

} // namespace
