// Starts the real program on a private X server, waits for its main window, closes that window
// the way a user does and checks that the program ends cleanly. The program's path and its
// window title are given at build time (SMOKE_PROGRAM, SMOKE_TITLE), so one source serves every
// program of the tree.

#include "x11_session.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#ifndef SMOKE_PROGRAM
#error "SMOKE_PROGRAM must name the executable under test"
#endif
#ifndef SMOKE_TITLE
#error "SMOKE_TITLE must give the title of its main window"
#endif

namespace {

using namespace x11_session;
using namespace std::chrono_literals;

TEST(Smoke, MainWindowAppearsAndClosingItEndsTheProgramWithExitCodeZero) {
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(10s, error)) << error;

    Process program;
    ASSERT_TRUE(program.start(SMOKE_PROGRAM, display.name(), error)) << error;

    XWindow window =
        wait_for_window(display.connection(), SMOKE_TITLE, program, Clock::now() + 30s);
    if (window == 0) {
        if (auto status = program.wait(0ms))
            FAIL() << SMOKE_PROGRAM
                   << " ended before showing its window: " << describe_status(*status);
        FAIL() << "no viewable window titled \"" << SMOKE_TITLE << "\" within 30 s";
    }

    request_close(display.connection(), window);
    auto status = program.wait(30s);
    ASSERT_TRUE(status.has_value())
        << "the program is still running 30 s after its window was closed";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << describe_status(*status);
}

} // namespace
