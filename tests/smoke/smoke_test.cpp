// Starts the real program on a private X server, bare and under window managers, waits for its
// main window, works its About box by keys and closes the window the way a user does. The
// program's path, its window title and its About box's title are given at build time
// (SMOKE_PROGRAM, SMOKE_TITLE, SMOKE_ABOUT), so one source serves every program of the tree.

#include "desktop_test.h"

#include <sys/wait.h>

#ifndef SMOKE_PROGRAM
#error "SMOKE_PROGRAM must name the executable under test"
#endif
#ifndef SMOKE_TITLE
#error "SMOKE_TITLE must give the title of its main window"
#endif
#ifndef SMOKE_ABOUT
#error "SMOKE_ABOUT must give the title of its About box"
#endif
#ifndef SMOKE_BARE_WINDOW
#error "SMOKE_BARE_WINDOW must name the bare Qt window program"
#endif
#ifndef SMOKE_MENUS
#error "SMOKE_MENUS must give the titles on the main window's menu bar, separated by '|'"
#endif

namespace {

using namespace x11_session;
using namespace std::chrono_literals;

using Smoke = Desktop;

TEST_P(Smoke, MainWindowAppearsAndClosingItEndsTheProgramWithExitCodeZero) {
    Process program;
    XWindow window = Start(program, SMOKE_PROGRAM, SMOKE_TITLE);
    ASSERT_NE(window, 0u);
    Close(program, window);
}

// The About box closes by Enter and the main window has the keyboard again: the second round
// opens the box by keys as the first did.
TEST_P(Smoke, KeysReachTheMainWindowAgainAfterTheAboutBoxCloses) {
    Process program;
    XWindow window = Start(program, SMOKE_PROGRAM, SMOKE_TITLE);
    ASSERT_NE(window, 0u);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(ChooseByKeys(window, XK_h, XK_a)) << "Alt+H opened no menu";
        // The calculator's About box has the program's own title.
        ASSERT_TRUE(CloseBoxByEnter(SMOKE_ABOUT, window));
    }
    Close(program, window);
}

// Alt+H, A typed twice before the program has read any of it, as fast as a key macro types:
// the first A chooses About, and the keys after it are typed ahead of that command, as on the
// platform, where posted messages come before input; they must not open the menu and choose
// About a second time, which left a second box over the first that Enter did not close.
TEST_P(Smoke, AboutChosenTwiceByTypeAheadOpensOneBox) {
    Process program;
    XWindow window = Start(program, SMOKE_PROGRAM, SMOKE_TITLE);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(wait_until([&] { return has_focus(x(), window); }, Clock::now() + 10s))
        << "the window does not have the keyboard focus";
    for (int round = 1; round <= 2; ++round) {
        press_key(x(), XK_h, true);
        press_key(x(), XK_a);
    }
    ASSERT_TRUE(CloseBoxByEnter(SMOKE_ABOUT, window));
    // The program goes on as before: the menu opens by keys again.
    ASSERT_TRUE(ChooseByKeys(window, XK_h, XK_a)) << "Alt+H opened no menu";
    ASSERT_TRUE(CloseBoxByEnter(SMOKE_ABOUT, window));
    Close(program, window);
}

// Once its window is up and painted, the program runs the threads a bare Qt window of its size
// and menu bar runs, and no more: drawing its background, for one, must not leave a pool of
// the toolkit's threads idling in the process.
TEST_P(Smoke, RunsNoThreadBeyondABareQtWindowsOnceShown) {
    Process program;
    XWindow window = Start(program, SMOKE_PROGRAM, SMOKE_TITLE);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(has_painted(x(), window, Clock::now() + 30s));
    const std::vector<std::string> threads = other_threads(program.pid());
    const Geometry size = geometry_of(x(), window);
    Close(program, window);

    std::vector<std::string> args{"bare window", std::to_string(size.width),
                                  std::to_string(size.height)};
    std::string menus = SMOKE_MENUS;
    for (std::size_t start = 0, bar = 0; bar != std::string::npos; start = bar + 1) {
        bar = menus.find('|', start);
        args.push_back(menus.substr(start, bar - start));
    }
    Process bare;
    std::string error;
    ASSERT_TRUE(bare.start(SMOKE_BARE_WINDOW, display_.name(), error, args)) << error;
    XWindow bareWindow = wait_for_window(x(), "bare window", bare, Clock::now() + 30s);
    ASSERT_NE(bareWindow, 0u);
    ASSERT_TRUE(has_painted(x(), bareWindow, Clock::now() + 30s));
    EXPECT_EQ(threads, other_threads(bare.pid())) << "the program's threads but its first, "
                                                     "beside the bare window's";
    Close(bare, bareWindow);
}

INSTANTIATE_TEST_SUITE_P(Desktops, Smoke,
                         testing::Values(WindowManager::Bare, WindowManager::Openbox,
                                         WindowManager::Xfwm4),
                         DesktopName);

} // namespace
