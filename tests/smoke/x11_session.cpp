/*
 * Runs a private Xvfb server, an optional window manager and a program under test, and drives them
 * from test code through raw Xlib calls and /proc. VirtualDisplay::start forks Xvfb, reads the
 * display number it picks from a pipe, and opens the one connection that the other helpers take as
 * `display`. start_window_manager may then add openbox, or xfwm4 behind a private session bus, in
 * a temporary home folder. Process forks the program with an adjusted environment and reaps it
 * through running(). The free functions find, ping, close, move, resize and maximise windows by
 * title, fake keys, and read a process's memory, threads and CPU time.
 */
#include "x11_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The caller's environment, copied by spawn and Process::start and passed unchanged by run_tool.
extern char** environ;

namespace x11_session {

namespace {

// Windows may vanish while the tree is walked (the program is starting or ending); the
// resulting BadWindow errors are expected and must not end the test process.
int ignore_x_errors(Display*, XErrorEvent*) {
    // Returning lets the failed Xlib call hand its failure back to its caller; collect_titled and
    // has_focus check XQueryTree's result for exactly that case.
    return 0;
}

// Clamped at 0 because a negative poll timeout would wait forever; a deadline 30 ms in the past
// gives 0, so poll returns at once.
int milliseconds_until(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// Prefers _NET_WM_NAME (at most 1024 32-bit units, so 4096 bytes) and falls back to WM_NAME when
// it is absent, of another type or empty; gives an empty string when neither exists.
std::string window_title(Display* display, Window window) {
    Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        // Only 8-bit UTF8_STRING data is taken, so `count` is a byte count here.
        if (type == utf8 && format == 8)
            title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (!title.empty())
        return title;
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

// Depth first, parent before children, over the whole subtree, so a window manager's frame and the
// client inside it both match when both carry the title.
void collect_titled(Display* display, Window window, const std::string& title,
                    std::vector<XWindow>& found) {
    if (window_title(display, window) == title)
        found.push_back(window);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Fails when the window vanished during the walk, which ends only this branch.
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i)
        collect_titled(display, children[i], title, found);
    if (children != nullptr)
        XFree(children);
}

// Starts `argv` with the caller's environment changed by `env` ("NAME=value"), its output
// discarded. Returns the child's id, or -1.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    // Keeps each caller entry whose name `env` does not set, then appends `env`: with HOME=/root
    // inherited and "HOME=/tmp/x" given, only HOME=/tmp/x remains.
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        bool replaced = false;
        // The compared prefix runs through the '=', so "HOME=" does not swallow "HOMEDIR=...".
        for (const std::string& change : env)
            replaced = replaced ||
                       entry.compare(0, change.find('=') + 1, change, 0, change.find('=') + 1) == 0;
        if (!replaced)
            entries.push_back(entry);
    }
    entries.insert(entries.end(), env.begin(), env.end());
    // These pointers point into `entries` and `copy`, which stay alive until execvpe; building
    // everything before fork leaves the child only redirection and exec.
    std::vector<char*> envp, args;
    for (auto& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> copy = argv;
    for (auto& a : copy)
        args.push_back(a.data());
    args.push_back(nullptr);
    // A failed fork returns -1 to the caller, as documented above.
    pid_t pid = fork();
    if (pid == 0) {
        // Output goes to /dev/null so the helper's messages stay out of the test's output.
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvpe(args[0], args.data(), envp.data());
        // _exit, not exit, so a failed exec neither runs the parent's exit handlers nor flushes
        // its copied stdio buffers; the status is 127.
        _exit(127);
    }
    return pid;
}

// Ends a child: politely first, then for good.
void stop(pid_t& pid) {
    // Also covers a pid already stopped: it is reset to -1 below, so a second call does nothing.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    // 500 checks 10 ms apart give the child about five seconds after SIGTERM before SIGKILL;
    // either path reaps it.
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    pid = -1;
}

// Ends the processes that `parent` started (the settings service that the session bus starts
// on demand) and waits until they are gone, so that nothing writes into the settings folder
// after it has been removed.
void stop_children(pid_t parent) {
    if (parent <= 0)
        return;
    std::vector<pid_t> children;
    std::error_code ignored;
    // Only all-digit entries of /proc are processes; a read failure just yields no children.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        FILE* stat = std::fopen((entry.path() / "stat").c_str(), "r");
        if (stat == nullptr)
            continue;
        int pid = 0, ppid = 0;
        char state = 0;
        // pid (command) state ppid: the command may hold blanks, so read past its ')'.
        char line[512] = {};
        if (std::fgets(line, sizeof line, stat) != nullptr) {
            const char* close = std::strrchr(line, ')');
            // For "1234 (dbus daemon) S 99 ..." the pid comes from the line's start and " S 99"
            // after the last ')' gives state S and ppid 99.
            if (close != nullptr && std::sscanf(line, "%d", &pid) == 1 &&
                std::sscanf(close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
                children.push_back(pid);
        }
        std::fclose(stat);
    }
    // Every child is signalled before any is waited for, so they end in parallel.
    for (pid_t child : children)
        kill(child, SIGTERM);
    // Each wait gives up after about five seconds, whether or not the /proc entry is gone.
    for (pid_t child : children) {
        const std::string proc = "/proc/" + std::to_string(child);
        for (int i = 0; i < 500 && std::filesystem::exists(proc, ignored); ++i)
            std::this_thread::sleep_for(milliseconds(10));
    }
}

// WNOHANG returns 0 while the child runs; once it has ended this call reaps it. False for pid <= 0
// too.
bool alive(pid_t pid) {
    int status = 0;
    return pid > 0 && waitpid(pid, &status, WNOHANG) == 0;
}

// Splits PATH on ':' and looks for an executable file in each non-empty entry: "/usr/bin::/bin"
// checks /usr/bin and /bin. An unset PATH gives false.
bool installed(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        // With npos as the length, substr takes the rest of the string.
        std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

// A request to the window manager about `window`: sent to the root with the substructure masks,
// which the window manager selects there, and carrying five longs as data.l[0..4].
void send_to_root(Display* display, XWindow window, const char* message, long l0, long l1, long l2,
                  long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, message, False);
    event.xclient.format = 32;
    long data[] = {l0, l1, l2, l3, l4};
    for (int i = 0; i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

} // namespace

// True only when exactly one WINDOW-typed item sits in the root's check property.
bool has_window_manager(Display* display) {
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                    XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                 data != nullptr && count == 1;
    if (data != nullptr)
        XFree(data);
    return found;
}

// openbox claims the screen, and sets the check property, a while before it handles map
// requests. So probe windows are mapped until one is taken over; a probe left alone for a while
// is given up for a new one, each given longer than the last (a loaded machine makes a window
// manager slow to answer, too).
bool manages_windows(Display* display, Clock::time_point deadline) {
    const Atom wm_state = XInternAtom(display, "WM_STATE", False);
    // WM_STATE of any type counts; type None means the property is absent.
    auto managed = [&](Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, window, wm_state, 0, 2, False, AnyPropertyType, &type, &format,
                           &count, &after, &data);
        if (data != nullptr)
            XFree(data);
        return type != None;
    };
    // Each probe waits 100, 200, 400, 800, 1600, then 3000 ms at most, and never past the
    // deadline.
    for (milliseconds patience(100); Clock::now() < deadline;
         patience = std::min(patience * 2, milliseconds(3000))) {
        Window probe =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XStoreName(display, probe, "window manager probe");
        XMapWindow(display, probe);
        // The map request must reach the server before waiting; destroying each probe afterwards
        // leaves no probe behind, taken or not.
        XSync(display, False);
        const bool taken =
            wait_until([&] { return managed(probe); }, std::min(deadline, Clock::now() + patience));
        XDestroyWindow(display, probe);
        XSync(display, False);
        if (taken)
            return true;
    }
    return false;
}

// Any value but Openbox and Xfwm4 reads as "bare".
const char* name_of(WindowManager wm) {
    switch (wm) {
    case WindowManager::Openbox:
        return "openbox";
    case WindowManager::Xfwm4:
        return "xfwm4";
    default:
        return "bare";
    }
}

// Reverse order of starting: the bus's children are stopped while the bus still lives, because
// they can only be found by their parent id; the connection closes before the server goes; the
// folder is removed last.
VirtualDisplay::~VirtualDisplay() {
    stop(window_manager_);
    stop_children(bus_);
    stop(bus_);
    if (display_ != nullptr)
        XCloseDisplay(display_);
    stop(server_);
    if (!home_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
}

// xfwm4 also needs dbus-daemon, since start_window_manager runs a bus for it.
bool VirtualDisplay::available(WindowManager wm) {
    switch (wm) {
    case WindowManager::Openbox:
        return installed("openbox");
    case WindowManager::Xfwm4:
        return installed("xfwm4") && installed("dbus-daemon");
    default:
        return true;
    }
}

bool VirtualDisplay::start_window_manager(WindowManager wm, milliseconds timeout,
                                          std::string& error) {
    // No folder or process; home_ stays empty, so the destructor removes nothing.
    if (wm == WindowManager::Bare)
        return true;
    // One deadline bounds the bus wait, the screen claim and the probe test together.
    auto deadline = Clock::now() + timeout;
    // mkdtemp replaces the X's in place, so the template must be a writable array.
    char folder[] = "/tmp/x11-session-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        error = std::string("mkdtemp: ") + std::strerror(errno);
        return false;
    }
    home_ = folder;
    // The XDG folders point into home_, so whatever the window manager saves lands in the folder
    // that the destructor removes.
    std::vector<std::string> env = {
        "DISPLAY=" + name_, "HOME=" + home_, "XDG_CONFIG_HOME=" + home_ + "/config",
        "XDG_CACHE_HOME=" + home_ + "/cache", "XDG_DATA_HOME=" + home_ + "/data"};
    std::vector<std::string> argv;
    if (wm == WindowManager::Openbox) {
        argv = {"openbox", "--sm-disable"};
    } else {
        // xfwm4 reads its settings through the session bus and gives up without one.
        const std::string socket = home_ + "/bus";
        // --nofork keeps bus_ the daemon itself, so stop() signals the right process; it listens
        // on a socket inside home_.
        bus_ = spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                      "--address=unix:path=" + socket},
                     env);
        // The wait also ends when the bus dies; the second alive() check tells that case apart
        // from the socket appearing.
        if (bus_ < 0 ||
            !wait_until([&] { return access(socket.c_str(), F_OK) == 0 || !alive(bus_); },
                        deadline) ||
            !alive(bus_)) {
            error = "the session bus for xfwm4 did not start";
            return false;
        }
        // Only xfwm4's environment points at the private bus.
        env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + socket);
        argv = {"xfwm4", "--compositor=off"};
    }
    window_manager_ = spawn(argv, env);
    if (window_manager_ < 0) {
        error = "cannot start " + argv[0];
        return false;
    }
    // As with the bus: the wait stops early if the window manager dies, and the check after it
    // turns that into an error.
    if (!wait_until([&] { return has_window_manager(display_) || !alive(window_manager_); },
                    deadline) ||
        !alive(window_manager_)) {
        error = argv[0] + " did not take the screen";
        return false;
    }
    if (!manages_windows(display_, deadline)) {
        error = argv[0] + " took the screen but manages no window";
        return false;
    }
    return true;
}

// The handler is process-wide and set before any Xlib call on the new server.
bool VirtualDisplay::start(milliseconds timeout, std::string& error) {
    XSetErrorHandler(ignore_x_errors);
    int fds[2];
    if (pipe(fds) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // -displayfd makes Xvfb pick a free display number and write it to this descriptor; the text
    // is made before fork.
    std::string fd_text = std::to_string(fds[1]);
    server_ = fork();
    if (server_ < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (server_ == 0) {
        // The write end stays open across exec so Xvfb can write the number to it.
        close(fds[0]);
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0", "1024x768x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's write end closed, an Xvfb that exits without writing makes read() return 0
    // at once instead of waiting for the deadline.
    close(fds[1]);

    // The server writes its display number followed by a line feed once it accepts clients.
    auto deadline = Clock::now() + timeout;
    std::string number;
    // One byte at a time until the line feed, end of file, an error or the deadline: "5\n" gives
    // "5" and the name ":5".
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        int ready = poll(&p, 1, milliseconds_until(deadline));
        if (ready <= 0)
            break;
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        error = "Xvfb did not report a display (is the xvfb package installed?)";
        return false;
    }
    name_ = ":" + number;
    // Retries every 20 ms on the same deadline; if it has already passed, one attempt is still
    // made.
    while ((display_ = XOpenDisplay(name_.c_str())) == nullptr && Clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(20));
    if (display_ == nullptr) {
        error = "cannot connect to Xvfb on " + name_;
        return false;
    }
    // Map notifications of top-level windows then arrive on this connection and wake
    // wait_for_window's poll; XSync makes the selection take effect before returning.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
    return true;
}

// running() is false when never started or already reaped, so only a live child is killed and then
// reaped.
Process::~Process() {
    if (running()) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

// Returns true once forked; an exec failure shows up later as exit code 127 through running() or
// wait().
bool Process::start(const std::string& path, const std::string& display, std::string& error,
                    const std::vector<std::string>& args) {
    // Build the environment before forking, so the child only has to exec.
    std::vector<std::string> env;
    std::string asan = "detect_leaks=0";
    // rfind(x, 0) == 0 tests for a prefix.
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0)
            continue;
        // An inherited ASAN_OPTIONS=abort_on_error=1 becomes abort_on_error=1:detect_leaks=0;
        // without one the value is just detect_leaks=0.
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
            asan = entry.substr(std::strlen("ASAN_OPTIONS=")) + ":detect_leaks=0";
            continue;
        }
        env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("ASAN_OPTIONS=" + asan);
    std::vector<char*> envp;
    for (auto& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> words{path};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // execve does no PATH search, so `path` must name the file itself.
    pid_ = fork();
    if (pid_ < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    if (pid_ == 0) {
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return true;
}

// Once status_ holds a value the pid is reaped and no longer waited on.
bool Process::running() {
    if (pid_ <= 0 || status_)
        return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // The status is kept so wait() can return it after any later running() call.
        status_ = status;
        return false;
    }
    return true;
}

// Checks every 10 ms. For a process never started, running() is false at once and status_ is
// empty, so the result looks like a timeout.
std::optional<int> Process::wait(milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    while (running()) {
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return status_;
}

std::vector<XWindow> windows_titled(Display* display, const std::string& title) {
    std::vector<XWindow> found;
    collect_titled(display, DefaultRootWindow(display), title, found);
    return found;
}

bool is_viewable(Display* display, XWindow window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Each round drains events, walks the whole tree, and only then checks whether the program ended,
// so a viewable window is still returned if it appeared before the end.
XWindow wait_for_window(Display* display, const std::string& title, Process& program,
                        Clock::time_point deadline) {
    for (;;) {
        // Drain the map notifications: they only serve to wake us up.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        for (XWindow window : windows_titled(display, title)) {
            if (is_viewable(display, window))
                return window;
        }
        if (!program.running() || Clock::now() >= deadline)
            return 0;
        // Sleep until the server reports something (a window mapped) or a short while passes,
        // so a title set after mapping is still noticed.
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        // The result is not needed: the loop rescans whether X data arrived or 5 ms passed, and
        // the timeout is 0 once the deadline is reached.
        poll(&p, 1, std::min(5, milliseconds_until(deadline)));
    }
}

// Sends WM_PROTOCOLS with l[0] the ping atom, l[1] a fixed stamp and l[2] the window; a reply is
// recognised only when all three come back, and every other event read meanwhile is discarded.
bool answers_ping(Display* display, XWindow window, Clock::time_point deadline) {
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // The stamp only has to come back unchanged in the answer.
    const long stamp = 0x5eed;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    // The toolkit sends its answer to the root window for structure-notify listeners; the
    // substructure events stay selected for wait_for_window().
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask | StructureNotifyMask);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    // Events are read only from this connection, so the answer arrives through the root selection
    // made just above.
    for (;;) {
        while (XPending(display) > 0) {
            XEvent answer;
            XNextEvent(display, &answer);
            if (answer.type == ClientMessage && answer.xclient.message_type == protocols &&
                static_cast<Atom>(answer.xclient.data.l[0]) == ping &&
                answer.xclient.data.l[1] == stamp &&
                static_cast<XWindow>(answer.xclient.data.l[2]) == window)
                return true;
        }
        if (Clock::now() >= deadline)
            return false;
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, std::min(50, milliseconds_until(deadline)));
    }
}

bool has_painted(Display* display, XWindow window, Clock::time_point deadline) {
    // The second ping is sent only after the first is answered; both share one deadline.
    return answers_ping(display, window, deadline) && answers_ping(display, window, deadline);
}

// Sent to the window itself with no event mask, which delivers it to the client that created the
// window.
void request_close(Display* display, XWindow window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// A child killed by SIGSEGV gives "signal 11"; a status that is neither an exit nor a signal is
// shown as its raw number.
std::string describe_status(int status) {
    if (WIFEXITED(status))
        return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "wait status " + std::to_string(status);
}

std::string describe(const Geometry& g) {
    return std::to_string(g.width) + " x " + std::to_string(g.height) + " at " +
           std::to_string(g.x) + ", " + std::to_string(g.y);
}

// The origin is translated to root coordinates, so under a frame this is the client area's
// position, not the frame's; a vanished window gives all zeros.
Geometry geometry_of(Display* display, XWindow window) {
    Geometry g;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return g;
    Window child = 0;
    // The last argument receives a child window, which is not needed here.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &g.x, &g.y, &child);
    g.width = attributes.width;
    g.height = attributes.height;
    return g;
}

int count_viewable(Display* display, const std::string& title) {
    int n = 0;
    for (XWindow window : windows_titled(display, title))
        n += is_viewable(display, window) ? 1 : 0;
    return n;
}

void request_maximised(Display* display, XWindow window, bool maximised) {
    send_to_root(display, window, "_NET_WM_STATE", maximised ? 1 : 0,
                 static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                 static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), 2,
                 0);
}

// Reads up to 64 state atoms; a window listed only as MAXIMIZED_VERT reports false.
bool is_maximised(Display* display, XWindow window) {
    Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom vert = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    Atom horz = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool v = false, h = false;
    if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        auto* atoms = reinterpret_cast<Atom*>(data);
        // `count` is the number of atoms, not bytes.
        for (unsigned long i = 0; i < count; ++i) {
            v = v || atoms[i] == vert;
            h = h || atoms[i] == horz;
        }
        XFree(data);
    }
    return v && h;
}

// _NET_MOVERESIZE_WINDOW: gravity 0 (the window's own), which fields are given, and 2 for a
// request on the user's behalf.
void user_move(Display* display, XWindow window, int x, int y) {
    // Flags: bits 8 and 9 say x and y are given and 2 << 12 is the source, so 256 + 512 + 8192 =
    // 8960 with gravity 0 in the low byte.
    if (has_window_manager(display))
        send_to_root(display, window, "_NET_MOVERESIZE_WINDOW", (1 << 8) | (1 << 9) | (2 << 12), x,
                     y, 0, 0);
    else
        XMoveWindow(display, window, x, y);
    XFlush(display);
}

void user_resize(Display* display, XWindow window, int width, int height) {
    // Bits 10 and 11 mark width and height as given: 1024 + 2048 + 8192 = 11264.
    if (has_window_manager(display))
        send_to_root(display, window, "_NET_MOVERESIZE_WINDOW", (1 << 10) | (1 << 11) | (2 << 12),
                     0, 0, width, height);
    else
        XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display);
}

// Gives e.g. "Title" class Name 417 x 423 at 303, 182 viewable; the class part is there only when
// the hint can be read, the geometry and state only while the window exists.
std::string describe_window(Display* display, XWindow window) {
    std::string text = "\"" + window_title(display, window) + "\"";
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint)) {
        text += std::string(" class ") + (hint.res_class ? hint.res_class : "");
        if (hint.res_name)
            XFree(hint.res_name);
        if (hint.res_class)
            XFree(hint.res_class);
    }
    XWindowAttributes a;
    if (XGetWindowAttributes(display, window, &a))
        text += " " + describe(geometry_of(display, window)) +
                (a.override_redirect ? " unmanaged" : "") +
                (a.map_state == IsViewable ? " viewable" : " not viewable");
    return text;
}

// Walks up from the focus window through its parents, so true when the focus is `window` or lies
// inside it; None, PointerRoot and the root end the walk.
bool has_focus(Display* display, XWindow window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // PointerRoot and None are ids reported for focus in place of a real window; reaching the root
    // means `window` was not passed.
    while (focus != 0 && focus != PointerRoot && focus != DefaultRootWindow(display)) {
        if (focus == window)
            return true;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count))
            return false;
        if (children != nullptr)
            XFree(children);
        focus = parent;
    }
    return false;
}

void press_key(Display* display, unsigned long keysym, bool alt) {
    // Alt is pressed before the key and released after it; XSync returns only once the server has
    // processed all four events.
    KeyCode altCode = XKeysymToKeycode(display, XK_Alt_L);
    KeyCode code = XKeysymToKeycode(display, keysym);
    if (alt)
        XTestFakeKeyEvent(display, altCode, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (alt)
        XTestFakeKeyEvent(display, altCode, False, CurrentTime);
    XSync(display, False);
}

// `args` is taken by value so data() gives writable char*; posix_spawnp searches PATH and output
// is not redirected.
bool run_tool(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // False also when the wait fails or the tool is ended by a signal.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// For the line "VmRSS:\t  12345 kB" and field "VmRSS:", strtol skips the blanks and stops at "
// kB", giving 12345; the field should end with its colon so it matches just one line.
long process_status_kib(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::size_t length = std::strlen(field);
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0)
            return std::strtol(line.c_str() + length, nullptr, 10);
    return -1;
}

// Tasks that vanish or cannot be read are skipped; with the error_code form a missing process
// yields an empty list instead of an exception.
std::vector<std::string> other_threads(pid_t pid) {
    std::vector<std::string> names;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        // The task whose id equals the process id is the first thread.
        if (task.path().filename() == std::to_string(pid))
            continue;
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Fields are numbered from pid = 1 and comm = 2, so the text after ')' starts at field 3 and utime
// and stime are fields 14 and 15, counted in clock ticks.
double process_cpu_seconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may contain blanks; the fields after it start behind the last ')'.
    auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    // close + 2 skips the ") " before the state field; an unreadable file gives empty text and -1
    // above.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    // With utime 150 and stime 50 at 100 ticks per second this returns 2.0 seconds.
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace x11_session
