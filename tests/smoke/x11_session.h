#pragma once

// A private X server and a program running on it, driven the way a user's desktop would drive
// it: find the program's top-level window by its title, ask it to close through the window
// manager protocol, collect the exit status. Used by the smoke tests and by the start-up
// benchmark, for either program. Xlib only; no toolkit.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

typedef struct _XDisplay Display;
typedef unsigned long XWindow; // Xlib's Window, without pulling Xlib's macros into every user

namespace x11_session {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// An Xvfb server on a display number that the server picks itself (so parallel tests never
// collide), with one Xlib connection to it. The server is stopped when this object goes away.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    // Starts the server and connects to it. On failure returns false and says why in `error`.
    bool start(milliseconds timeout, std::string& error);

    // ":N", valid after a successful start().
    const std::string& name() const { return name_; }
    // The connection; the root window's substructure events are selected on it, so that
    // wait_for_window() wakes up when a window is mapped.
    Display* connection() const { return display_; }

private:
    pid_t server_ = -1;
    Display* display_ = nullptr;
    std::string name_;
};

// A child process. The destructor kills it (SIGKILL) if it is still running.
class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    // Starts `path` with no arguments on `display`, with the caller's environment plus
    // DISPLAY, QT_QPA_PLATFORM=xcb (a real X connection even if the caller runs offscreen) and
    // ASAN_OPTIONS extended by detect_leaks=0 (the toolkit keeps allocations until exit).
    bool start(const std::string& path, const std::string& display, std::string& error);

    pid_t pid() const { return pid_; }
    // True while the process has not ended. Reaps it when it has.
    bool running();
    // Waits until the process ends or the timeout passes. Returns the wait status, or nothing
    // on timeout (the process is left running).
    std::optional<int> wait(milliseconds timeout);

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Every window in the tree under the root whose WM_NAME or _NET_WM_NAME equals `title`.
std::vector<XWindow> windows_titled(Display* display, const std::string& title);

// True when the window is mapped and all its ancestors are.
bool is_viewable(Display* display, XWindow window);

// Waits until a viewable window titled `title` exists and returns it; returns 0 when `deadline`
// passes or `program` ends first.
XWindow wait_for_window(Display* display, const std::string& title, Process& program,
                        Clock::time_point deadline);

// Asks the window to close as a window manager does when the user clicks its close button: a
// WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
void request_close(Display* display, XWindow window);

// Describes a wait status for test messages: "exit code 3", "signal 11".
std::string describe_status(int status);

} // namespace x11_session
