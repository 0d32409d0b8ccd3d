#pragma once

// A private X server and a program running on it, driven the way a user's desktop would drive
// it: find the program's top-level window by its title, ask it to close through the window
// manager protocol, collect the exit status. Used by the smoke tests and by the start-up
// benchmark, for either program. Xlib only; no toolkit.

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

typedef struct _XDisplay Display;
typedef unsigned long XWindow; // Xlib's Window, without pulling Xlib's macros into every user

namespace x11_session {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Runs a command (looked up on PATH) to its end with this process's environment; true when it
// exited with 0.
bool run_tool(std::vector<std::string> args);

// A field of /proc/PID/status given in KiB ("VmRSS:", "VmHWM:"); -1 when unreadable.
long process_status_kib(pid_t pid, const char* field);

// User plus system CPU time of a process in seconds, from /proc/PID/stat; -1 when unreadable.
double process_cpu_seconds(pid_t pid);

// The names of a process's threads but its first (Qt names its own: "QXcbEventQueue",
// "Thread (pooled)" ...), sorted; empty when the process is gone.
std::vector<std::string> other_threads(pid_t pid);

// True when a window manager has claimed the screen (_NET_SUPPORTING_WM_CHECK on the root).
bool has_window_manager(Display* display);
// True once the window manager takes over a window mapped now (it puts WM_STATE on it), waiting
// until `deadline`. A window mapped after the check property appears but before this holds may
// never be taken over and stay unmapped: wait for both before starting a program.
bool manages_windows(Display* display, Clock::time_point deadline);

// The desktops the tests run on: a bare X server, or one with a window manager.
enum class WindowManager { Bare, Openbox, Xfwm4 };
// "bare", "openbox", "xfwm4": for test names and messages.
const char* name_of(WindowManager wm);

// An Xvfb server on a display number that the server picks itself (so parallel tests never
// collide), with one Xlib connection to it, and optionally a window manager on it. The window
// manager, its session bus and the server are stopped when this object goes away.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    // Starts the server and connects to it. On failure returns false and says why in `error`.
    bool start(milliseconds timeout, std::string& error);
    // Starts a window manager on the running server (nothing for WindowManager::Bare) and
    // waits until it has taken the screen (_NET_SUPPORTING_WM_CHECK on the root window) and
    // takes over the windows mapped from then on (a probe window is managed). Its
    // settings and its session bus (xfwm4 reads its settings over one) are private to this
    // object. False, with the reason in `error`, when it does not come up within `timeout`.
    bool start_window_manager(WindowManager wm, milliseconds timeout, std::string& error);
    // True when `wm` can be started here (its program is installed).
    static bool available(WindowManager wm);

    // ":N", valid after a successful start().
    const std::string& name() const { return name_; }
    // The connection; the root window's substructure events are selected on it, so that
    // wait_for_window() wakes up when a window is mapped.
    Display* connection() const { return display_; }

private:
    pid_t server_ = -1;
    pid_t window_manager_ = -1;
    pid_t bus_ = -1;
    std::string home_; // a temporary folder for the window manager's settings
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

    // Starts `path` with `args` on `display`, with the caller's environment plus
    // DISPLAY, QT_QPA_PLATFORM=xcb (a real X connection even if the caller runs offscreen) and
    // ASAN_OPTIONS extended by detect_leaks=0 (the toolkit keeps allocations until exit).
    bool start(const std::string& path, const std::string& display, std::string& error,
               const std::vector<std::string>& args = {});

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

// Sends the window's client a _NET_WM_PING and waits for its answer. False when no answer comes
// before `deadline`.
bool answers_ping(Display* display, XWindow window, Clock::time_point deadline);
// Waits until the client of a mapped window has painted it for the first time: the toolkit
// answers a ping as it reads it, but paints for an expose it read in the same batch only after
// the batch, so the answer to a second ping, sent after the first was answered, comes after
// that paint. False when an answer does not come before `deadline`.
bool has_painted(Display* display, XWindow window, Clock::time_point deadline);

// Asks the window to close as a window manager does when the user clicks its close button: a
// WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
void request_close(Display* display, XWindow window);

// Describes a wait status for test messages: "exit code 3", "signal 11".
std::string describe_status(int status);

// Where a window's own area (without any frame a window manager draws) is on the screen.
struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Geometry&) const = default;
};
std::string describe(const Geometry& g); // "417 x 423 at 303, 182"
Geometry geometry_of(Display* display, XWindow window);

// Number of viewable windows titled `title`.
int count_viewable(Display* display, const std::string& title);

// Asks the window manager, as its title buttons would, to maximise the window or to restore it.
void request_maximised(Display* display, XWindow window, bool maximised);
// True while the window manager reports the window maximised both ways.
bool is_maximised(Display* display, XWindow window);
// Moves or sizes the window as the user would by dragging its frame: through the window
// manager when one runs, directly otherwise. The position is that of the window's own area.
void user_move(Display* display, XWindow window, int x, int y);
void user_resize(Display* display, XWindow window, int width, int height);

// What a window is, for messages: its title, class, geometry and whether it is managed.
std::string describe_window(Display* display, XWindow window);

// True when the keyboard focus is on the window or inside it.
bool has_focus(Display* display, XWindow window);

// Presses and releases a key through XTest, with Alt held when `alt`.
void press_key(Display* display, unsigned long keysym, bool alt = false);

// Waits, handling nothing, until `done` holds or the deadline passes; returns `done()`.
template <class Done> bool wait_until(Done done, Clock::time_point deadline) {
    for (;;) {
        if (done())
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(milliseconds(10));
    }
}

} // namespace x11_session
