#include "x11_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace x11_session {

namespace {

// Windows may vanish while the tree is walked (the program is starting or ending); the
// resulting BadWindow errors are expected and must not end the test process.
int ignore_x_errors(Display*, XErrorEvent*) {
    return 0;
}

int milliseconds_until(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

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

void collect_titled(Display* display, Window window, const std::string& title,
                    std::vector<XWindow>& found) {
    if (window_title(display, window) == title)
        found.push_back(window);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i)
        collect_titled(display, children[i], title, found);
    if (children != nullptr)
        XFree(children);
}

} // namespace

VirtualDisplay::~VirtualDisplay() {
    if (display_ != nullptr)
        XCloseDisplay(display_);
    if (server_ > 0) {
        kill(server_, SIGTERM);
        int status = 0;
        waitpid(server_, &status, 0);
    }
}

bool VirtualDisplay::start(milliseconds timeout, std::string& error) {
    XSetErrorHandler(ignore_x_errors);
    int fds[2];
    if (pipe(fds) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    std::string fd_text = std::to_string(fds[1]);
    server_ = fork();
    if (server_ < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (server_ == 0) {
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
    close(fds[1]);

    // The server writes its display number followed by a line feed once it accepts clients.
    auto deadline = Clock::now() + timeout;
    std::string number;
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
    while ((display_ = XOpenDisplay(name_.c_str())) == nullptr && Clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(20));
    if (display_ == nullptr) {
        error = "cannot connect to Xvfb on " + name_;
        return false;
    }
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
    return true;
}

Process::~Process() {
    if (running()) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

bool Process::start(const std::string& path, const std::string& display, std::string& error) {
    // Build the environment before forking, so the child only has to exec.
    std::vector<std::string> env;
    std::string asan = "detect_leaks=0";
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0)
            continue;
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
    std::string program = path;
    char* argv[] = {program.data(), nullptr};

    pid_ = fork();
    if (pid_ < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    if (pid_ == 0) {
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    return true;
}

bool Process::running() {
    if (pid_ <= 0 || status_)
        return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        return false;
    }
    return true;
}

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
        poll(&p, 1, std::min(5, milliseconds_until(deadline)));
    }
}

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

std::string describe_status(int status) {
    if (WIFEXITED(status))
        return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "wait status " + std::to_string(status);
}

} // namespace x11_session
