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

INSTANTIATE_TEST_SUITE_P(Desktops, Smoke,
                         testing::Values(WindowManager::Bare, WindowManager::Openbox,
                                         WindowManager::Xfwm4),
                         DesktopName);

} // namespace
