#pragma once

// A test fixture for the real programs on a private X server, bare or with a window manager
// (the test's parameter), with helpers to drive the program's menus by keys.

#include "x11_session.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace x11_session {

class Desktop : public testing::TestWithParam<WindowManager> {
protected:
    void SetUp() override {
        using namespace std::chrono_literals;
        if (!VirtualDisplay::available(GetParam()))
            GTEST_SKIP() << name_of(GetParam()) << " is not installed";
        std::string error;
        ASSERT_TRUE(display_.start(10s, error)) << error;
        ASSERT_TRUE(display_.start_window_manager(GetParam(), 30s, error)) << error;
    }

    Display* x() const { return display_.connection(); }

    // Starts `path` and waits for its viewable window titled `title`; 0 (with a failure
    // recorded) when it does not come.
    XWindow Start(Process& program, const char* path, const std::string& title) {
        using namespace std::chrono_literals;
        std::string error;
        if (!program.start(path, display_.name(), error)) {
            ADD_FAILURE() << error;
            return 0;
        }
        XWindow window = wait_for_window(x(), title, program, Clock::now() + 30s);
        if (window == 0) {
            if (auto status = program.wait(0ms))
                ADD_FAILURE() << path
                              << " ended before showing its window: " << describe_status(*status);
            else
                ADD_FAILURE() << "no viewable window titled \"" << title << "\" within 30 s";
        }
        return window;
    }

    // Closes the window as its close button would and expects the program to end with 0.
    void Close(Process& program, XWindow window) {
        using namespace std::chrono_literals;
        request_close(x(), window);
        auto status = program.wait(30s);
        ASSERT_TRUE(status.has_value()) << "still running 30 s after its window was closed";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << describe_status(*status);
    }

    // Number of viewable menus and other unmanaged windows on the screen.
    int Popups() {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        int n = 0;
        if (!XQueryTree(x(), DefaultRootWindow(x()), &root, &parent, &children, &count))
            return 0;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(x(), children[i], &a) && a.override_redirect &&
                a.map_state == IsViewable)
                ++n;
        }
        if (children != nullptr)
            XFree(children);
        return n;
    }

    // Chooses a menu item of `window` by keys: Alt+`menu`, then, once the menu is open,
    // `item`. False when the window does not have the keyboard focus or the menu does not
    // open (the keys do not reach the program).
    bool ChooseByKeys(XWindow window, unsigned long menu, unsigned long item) {
        using namespace std::chrono_literals;
        if (!wait_until([&] { return has_focus(x(), window); }, Clock::now() + 10s)) {
            ADD_FAILURE() << "the window does not have the keyboard focus";
            return false;
        }
        const int before = Popups();
        press_key(x(), menu, true);
        if (!wait_until([&] { return Popups() > before; }, Clock::now() + 10s))
            return false;
        press_key(x(), item);
        return true;
    }

    // The viewable boxes titled `title` that `owner` owns (its transient windows).
    std::vector<XWindow> Boxes(const std::string& title, XWindow owner) {
        std::vector<XWindow> boxes;
        for (XWindow w : windows_titled(x(), title)) {
            Window transientFor = 0;
            if (is_viewable(x(), w) && XGetTransientForHint(x(), w, &transientFor) &&
                transientFor == owner)
                boxes.push_back(w);
        }
        return boxes;
    }

    // Waits for a box of `owner` titled `title`, then closes it by Enter once it has the
    // keyboard focus, as a user would who waits for it to come up. False, with a failure
    // recorded, when no box comes, the box does not get the focus, or a box is left.
    bool CloseBoxByEnter(const std::string& title, XWindow owner) {
        using namespace std::chrono_literals;
        if (!wait_until([&] { return !Boxes(title, owner).empty(); }, Clock::now() + 30s)) {
            ADD_FAILURE() << "no box titled \"" << title << "\"";
            return false;
        }
        // The window manager, or the toolkit without one, gives the box the focus shortly
        // after it comes up.
        auto focused = [&] {
            for (XWindow box : Boxes(title, owner))
                if (has_focus(x(), box))
                    return true;
            return false;
        };
        if (!wait_until(focused, Clock::now() + 10s)) {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(x(), &focus, &revert);
            ADD_FAILURE() << "the box does not have the keyboard focus; window " << focus
                          << " has it: " << describe_window(x(), focus);
            return false;
        }
        press_key(x(), XK_Return);
        if (!wait_until([&] { return Boxes(title, owner).empty(); }, Clock::now() + 30s)) {
            ADD_FAILURE() << "Enter left a box titled \"" << title << "\"";
            return false;
        }
        return true;
    }

    VirtualDisplay display_;
};

inline void PrintTo(WindowManager wm, std::ostream* os) {
    *os << name_of(wm);
}

inline std::string DesktopName(const testing::TestParamInfo<WindowManager>& info) {
    return name_of(info.param);
}

} // namespace x11_session
