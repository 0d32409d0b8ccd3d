// A long random session of one of the tree's programs on a private X server with a window
// manager, as a user at the keyboard and mouse would give it: keys from the program's own set,
// random printable characters, clicks inside the window, menus opened with Alt and a letter,
// and every box or extra window that comes up answered (Escape, else the window manager's
// close request). The events come from a seed, so a run can be given again.
//
// It reports: the program's memory (VmRSS) at start, every few hundred events and at the end;
// the CPU the program uses while idle afterwards; how long it takes to end after the window
// manager's close request. It fails (exit status 1) when the program crashes or ends during the
// run, leaves a sanitizer report, does not answer for 5 s (a ping through the window manager
// protocol, handled by the program's own event loop), or does not end cleanly within 30 s of
// the close request. Memory and time are reported, never judged.
//
// Usage: soak_driver PROGRAM TITLE [--events N] [--seed S] [--sample N] [--idle SECONDS]
//                    [--wm openbox|none] [--trace] [--leak-check]

#include "x11_session.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr auto kAnswerTimeout = 5s; // a program that does not answer a ping this long hangs
constexpr auto kCloseTimeout = 30s; // to end after the close request
constexpr auto kStartTimeout = 60s; // for the main window to appear (sanitizer builds are slow)

// ---- Child processes ------------------------------------------------------------------------

// The children are killed with the driver, however it ends (a test time-out kills it).
pid_t g_children[3] = {-1, -1, -1};

void kill_children_and_exit(int signal) {
    for (pid_t pid : g_children)
        if (pid > 0)
            kill(pid, SIGKILL);
    _exit(128 + signal);
}

// Starts `argv` with `env` in `dir`; stdout and stderr go to `output` (or /dev/null).
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& dir, const std::string& output) {
    std::vector<char*> args, envp;
    std::vector<std::string> a = argv, e = env;
    for (auto& s : a)
        args.push_back(s.data());
    args.push_back(nullptr);
    for (auto& s : e)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);
    int in = open("/dev/null", O_RDONLY);
    int out =
        open(output.empty() ? "/dev/null" : output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (in >= 0)
        dup2(in, STDIN_FILENO);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    if (!dir.empty() && chdir(dir.c_str()) != 0)
        _exit(127);
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
}

// The wait status once the child has ended (reaped), nothing while it runs.
std::optional<int> ended(pid_t pid, std::optional<int>& status) {
    if (!status && pid > 0) {
        int s = 0;
        if (waitpid(pid, &s, WNOHANG) == pid)
            status = s;
    }
    return status;
}

void stop(pid_t& pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    auto deadline = Clock::now() + 5s;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    pid = -1;
}

// ---- /proc ----------------------------------------------------------------------------------

double rss_mb(pid_t pid) {
    return static_cast<double>(x11_session::process_status_kib(pid, "VmRSS:")) / 1024.0;
}

// ---- Random numbers -------------------------------------------------------------------------

// splitmix64: the same sequence for a seed on every machine and library.
class Random {
public:
    explicit Random(unsigned long long seed) : state_(seed) {}
    unsigned long long next() {
        unsigned long long z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<unsigned long long>(n)); }
    template <typename T> const T& pick(const std::vector<T>& v) { return v[below(v.size())]; }

private:
    unsigned long long state_;
};

// ---- What a user of each program does -------------------------------------------------------

// A key by its X keysym, with Control held or not.
struct Key {
    KeySym keysym;
    bool control = false;
};

// A menu opened with Alt and its letter, then one of the items' letters, or Escape twice (the
// menu is opened and closed again). Items that end the program are left out.
struct Menu {
    char letter;
    std::string items;
};

struct Profile {
    std::vector<Key> keys;          // single keys of the program
    std::vector<std::string> words; // typed, then Enter
    std::vector<Menu> menus;
};

std::vector<Key> keys_of(const std::string& chars) {
    std::vector<Key> keys;
    for (char c : chars)
        keys.push_back({static_cast<KeySym>(static_cast<unsigned char>(c))});
    return keys;
}

Profile profile_of(const std::string& program) {
    Profile p;
    if (program == "Rivomat") {
        // The keypad's keys and the words of the stack machine. The File menu only holds Exit,
        // and a File menu left open (its Escape taken by a box that came up meanwhile) would
        // end the program at the next 'e': it is never opened.
        p.keys = keys_of("0123456789abcdef.+-*/");
        for (KeySym k : {XK_Return, XK_BackSpace, XK_KP_Enter, XK_KP_Add, XK_KP_Subtract,
                         XK_KP_Multiply, XK_KP_Divide, XK_KP_1, XK_KP_5, XK_KP_Decimal})
            p.keys.push_back({k});
        p.words = {"clear", "drop", "swap", "hex", "dec", "oct", "bin", "12", "ff", "1.5"};
        p.menus = {{'b', "bodh"}, {'h', "ha"}};
        return p;
    }
    // The converter: values, the fields and lists, its key table. "E&xit" sits on the menu bar
    // itself (Alt+X), so it is never pressed.
    p.keys = keys_of("0123456789.-e");
    for (KeySym k : {XK_Return, XK_Tab, XK_BackSpace, XK_Up, XK_Down, XK_Home, XK_End, XK_Delete,
                     XK_space, XK_F6})
        p.keys.push_back({k});
    for (char c : std::string("nosczvx"))
        p.keys.push_back({static_cast<KeySym>(c), true});
    p.words = {"1", "25.4", "-40", "1e300", "abc"};
    p.menus = {{'u', "cadeflmprstiv"}, {'v', "ts"}, {'h', "a"}};
    return p;
}

// ---- The session ------------------------------------------------------------------------------

struct Options {
    std::string program;
    std::string title;
    int events = 300;
    unsigned long long seed = 1;
    int sample = 1000;
    int idle = 3;
    bool wm = true;
    bool trace = false;      // print each event
    bool leak_check = false; // leave the sanitizer's leak check at exit on
};

class Session {
public:
    explicit Session(Options o) : o_(std::move(o)) {}
    ~Session() { finish(); }
    int run();

private:
    bool start_display();
    bool start_wm();
    bool start_program();
    bool wait_for_main_window();
    void fail(const std::string& why) {
        std::printf("FAIL: %s\n", why.c_str());
        failed_ = true;
    }
    bool alive();
    pid_t pid_of(Window w);
    std::string title_of(Window w);
    std::string windows_seen();
    bool ping();
    std::vector<Window> boxes();
    void answer_boxes();
    void press(KeySym keysym, bool control = false, bool alt = false);
    void type(const std::string& text);
    void click_inside();
    void one_event();
    void settle();
    void sample(const std::string& when);
    void idle_cpu();
    void close_program();
    std::string sanitizer_report();
    void finish();

    Options o_;
    fs::path dir_;
    std::string display_name_;
    Display* x_ = nullptr;
    pid_t& xvfb_ = g_children[0];
    pid_t& wm_ = g_children[1];
    pid_t& app_ = g_children[2];
    std::optional<int> app_status_;
    Window main_ = 0;
    Random random_{1};
    Profile profile_;
    long ping_serial_ = 0;
    int boxes_answered_ = 0;
    std::set<Window> seen_boxes_;
    Clock::duration slowest_answer_{};
    bool failed_ = false;
};

bool Session::start_display() {
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    xvfb_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp"},
                  env, "", "");
    close(fds[1]);
    std::string number;
    auto deadline = Clock::now() + 20s;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty())
        return false;
    display_name_ = ":" + number;
    while (!(x_ = XOpenDisplay(display_name_.c_str())) && Clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    if (!x_)
        return false;
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSelectInput(x_, DefaultRootWindow(x_),
                 StructureNotifyMask | SubstructureNotifyMask | PropertyChangeMask);
    XSync(x_, False);
    return true;
}

std::vector<std::string> base_environment(const fs::path& dir, const std::string& display,
                                          bool leak_check) {
    std::vector<std::string> env;
    std::string asan = leak_check ? "" : "detect_leaks=0";
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        for (const char* drop :
             {"DISPLAY=", "QT_QPA_PLATFORM=", "HOME=", "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=",
              "DBUS_SESSION_BUS_ADDRESS=", "WAYLAND_DISPLAY="})
            if (entry.rfind(drop, 0) == 0)
                entry.clear();
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
            // The toolkit keeps allocations until exit: no leak report at exit, unless asked.
            asan =
                entry.substr(std::strlen("ASAN_OPTIONS=")) + (leak_check ? "" : ":detect_leaks=0");
            entry.clear();
        }
        if (!entry.empty())
            env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    if (!asan.empty())
        env.push_back("ASAN_OPTIONS=" + asan);
    env.push_back("HOME=" + (dir / "home").string());
    env.push_back("XDG_CONFIG_HOME=" + (dir / "home" / "config").string());
    env.push_back("XDG_RUNTIME_DIR=" + (dir / "runtime").string());
    // No session bus: nothing may start one that would outlive the run.
    env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (dir / "no-bus").string());
    return env;
}

bool Session::start_wm() {
    wm_ = spawn({"openbox", "--sm-disable"}, base_environment(dir_, display_name_, o_.leak_check),
                dir_.string(), (dir_ / "openbox.log").string());
    // Claiming the screen comes before taking over windows: the program is started only once
    // both hold, or its window might never be mapped.
    auto deadline = Clock::now() + 20s;
    while (Clock::now() < deadline) {
        if (x11_session::has_window_manager(x_))
            return x11_session::manages_windows(x_, deadline);
        int status = 0;
        if (waitpid(wm_, &status, WNOHANG) == wm_) {
            wm_ = -1;
            return false;
        }
        pollfd p{ConnectionNumber(x_), POLLIN, 0};
        poll(&p, 1, 20);
        while (XPending(x_)) {
            XEvent e;
            XNextEvent(x_, &e);
        }
    }
    return false;
}

bool Session::start_program() {
    app_ = spawn({o_.program}, base_environment(dir_, display_name_, o_.leak_check),
                 (dir_ / "work").string(), (dir_ / "program.log").string());
    return app_ > 0;
}

bool Session::alive() {
    return !ended(app_, app_status_);
}

bool Session::wait_for_main_window() {
    auto deadline = Clock::now() + kStartTimeout;
    std::string title = o_.title;
    while (Clock::now() < deadline && alive()) {
        while (XPending(x_)) {
            XEvent e;
            XNextEvent(x_, &e);
        }
        for (Window w : x11_session::windows_titled(x_, title))
            if (x11_session::is_viewable(x_, w) && pid_of(w) == app_) {
                main_ = w;
                return true;
            }
        pollfd p{ConnectionNumber(x_), POLLIN, 0};
        poll(&p, 1, 10);
    }
    return false;
}

// The window manager protocol's ping: the program's event loop sends it back to the root
// window. The answer shows that the loop runs and has handled all the input sent before.
bool Session::ping() {
    Atom protocols = XInternAtom(x_, "WM_PROTOCOLS", False);
    Atom net_ping = XInternAtom(x_, "_NET_WM_PING", False);
    long serial = ++ping_serial_;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = main_;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(net_ping);
    e.xclient.data.l[1] = serial;
    e.xclient.data.l[2] = static_cast<long>(main_);
    XSendEvent(x_, main_, False, NoEventMask, &e);
    XFlush(x_);
    auto sent = Clock::now();
    auto deadline = sent + kAnswerTimeout;
    while (Clock::now() < deadline) {
        while (XPending(x_)) {
            XEvent r;
            XNextEvent(x_, &r);
            if (r.type == ClientMessage && r.xclient.message_type == protocols &&
                static_cast<Atom>(r.xclient.data.l[0]) == net_ping &&
                r.xclient.data.l[1] == serial) {
                slowest_answer_ = std::max(slowest_answer_, Clock::now() - sent);
                return true;
            }
        }
        if (!alive())
            return false;
        pollfd p{ConnectionNumber(x_), POLLIN, 0};
        poll(&p, 1, 10);
    }
    return false;
}

// The process that made a top-level window (its _NET_WM_PID); -1 when it does not say.
pid_t Session::pid_of(Window w) {
    Atom pid_atom = XInternAtom(x_, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = -1;
    if (XGetWindowProperty(x_, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<long*>(data));
    if (data)
        XFree(data);
    return pid;
}

std::string Session::title_of(Window w) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(x_, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// For a report: the titled windows on the display, with their process and whether shown.
std::string Session::windows_seen() {
    std::string text;
    std::vector<Window> stack{DefaultRootWindow(x_)};
    while (!stack.empty()) {
        Window w = stack.back();
        stack.pop_back();
        if (std::string title = title_of(w); !title.empty())
            text += "\n    0x" +
                    [&] {
                        char id[32];
                        std::snprintf(id, sizeof id, "%lx", w);
                        return std::string(id);
                    }() +
                    " \"" + title + "\" pid " + std::to_string(pid_of(w)) +
                    (x11_session::is_viewable(x_, w) ? ", viewable" : ", not viewable");
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(x_, w, &root, &parent, &children, &n) && children) {
            stack.insert(stack.end(), children, children + n);
            XFree(children);
        }
    }
    return text.empty() ? std::string(" (no titled window at all)") : ":" + text;
}

// The program's other top-level windows that the window manager shows: boxes and viewers.
std::vector<Window> Session::boxes() {
    std::vector<Window> found;
    Atom list = XInternAtom(x_, "_NET_CLIENT_LIST", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> clients;
    if (o_.wm) {
        if (XGetWindowProperty(x_, DefaultRootWindow(x_), list, 0, 4096, False, XA_WINDOW, &type,
                               &format, &count, &after, &data) == Success &&
            data) {
            auto* w = reinterpret_cast<Window*>(data);
            clients.assign(w, w + count);
        }
    } else {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &n) && children) {
            clients.assign(children, children + n);
            XFree(children);
        }
    }
    if (data)
        XFree(data);
    for (Window w : clients) {
        if (w == main_ || !x11_session::is_viewable(x_, w))
            continue;
        XWindowAttributes a;
        if (!XGetWindowAttributes(x_, w, &a) || a.override_redirect)
            continue;
        if (pid_of(w) == app_)
            found.push_back(w);
    }
    return found;
}

// Escape for each box the program shows (it has the focus as the newest window); a box that
// stays gets the window manager's close request.
void Session::answer_boxes() {
    // Boxes can be nested (input that was on its way opened another); only the innermost one
    // takes input, so each round answers what is open and waits until one has gone.
    for (int round = 0; round < 12; ++round) {
        auto open = boxes();
        if (open.empty())
            return;
        bool close = round % 3 == 2; // Escape twice, then the close request
        for (Window w : open) {
            if (seen_boxes_.insert(w).second)
                ++boxes_answered_;
            if (o_.trace)
                std::printf("    box 0x%lx \"%s\": %s\n", w, title_of(w).c_str(),
                            close ? "close request" : "Escape");
            if (close) {
                x11_session::request_close(x_, w);
            } else {
                XSetInputFocus(x_, w, RevertToPointerRoot, CurrentTime);
                press(XK_Escape);
            }
        }
        if (!ping())
            return;
        // The window manager unmaps a box after the program has closed it.
        for (int i = 0; i < 50 && boxes().size() >= open.size(); ++i)
            std::this_thread::sleep_for(10ms);
    }
    if (!boxes().empty())
        std::printf("note: a window of the program stayed open after Escape and a close request\n");
}

void Session::press(KeySym keysym, bool control, bool alt) {
    if (o_.trace)
        std::printf("    key %s%s%s\n", control ? "Ctrl+" : "", alt ? "Alt+" : "",
                    XKeysymToString(keysym) ? XKeysymToString(keysym) : "?");
    KeyCode code = XKeysymToKeycode(x_, keysym);
    if (code == 0)
        return;
    bool shift = XkbKeycodeToKeysym(x_, code, 0, 0) != keysym &&
                 XkbKeycodeToKeysym(x_, code, 0, 1) == keysym;
    auto modifier = [&](KeySym m, bool down) {
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, m), down, CurrentTime);
    };
    if (control)
        modifier(XK_Control_L, true);
    if (alt)
        modifier(XK_Alt_L, true);
    if (shift)
        modifier(XK_Shift_L, true);
    XTestFakeKeyEvent(x_, code, True, CurrentTime);
    XTestFakeKeyEvent(x_, code, False, CurrentTime);
    if (shift)
        modifier(XK_Shift_L, false);
    if (alt)
        modifier(XK_Alt_L, false);
    if (control)
        modifier(XK_Control_L, false);
    XFlush(x_);
}

void Session::type(const std::string& text) {
    for (char c : text)
        press(static_cast<KeySym>(static_cast<unsigned char>(c)));
}

// A click somewhere in the window's client area below the menu bar (a click on the bar could
// choose a command that ends the program).
void Session::click_inside() {
    XWindowAttributes a;
    if (!XGetWindowAttributes(x_, main_, &a) || a.width < 10 || a.height < 40)
        return;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(x_, main_, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
    constexpr int kBelowMenuBar = 30;
    int cx = x + 2 + random_.below(a.width - 4);
    int cy = y + kBelowMenuBar + random_.below(a.height - kBelowMenuBar - 2);
    if (o_.trace)
        std::printf("    click %d, %d\n", cx - x, cy - y);
    XTestFakeMotionEvent(x_, -1, cx, cy, CurrentTime);
    XTestFakeButtonEvent(x_, 1, True, CurrentTime);
    XTestFakeButtonEvent(x_, 1, False, CurrentTime);
    XFlush(x_);
}

void Session::one_event() {
    int kind = random_.below(100);
    if (kind < 35) {
        const Key& k = random_.pick(profile_.keys);
        press(k.keysym, k.control);
    } else if (kind < 50) {
        press(static_cast<KeySym>(0x20 + random_.below(0x5f))); // any printable ASCII character
    } else if (kind < 58) {
        type(random_.pick(profile_.words));
        press(XK_Return);
    } else if (kind < 83) {
        click_inside();
    } else if (kind < 95) {
        const Menu& m = random_.pick(profile_.menus);
        press(static_cast<KeySym>(m.letter), false, true);
        if (m.items.empty() || random_.below(4) == 0) {
            // The first Escape closes the drop-down and leaves its title highlighted on the
            // bar, where letters pick menus; the second leaves the bar.
            press(XK_Escape);
            press(XK_Escape);
        } else
            press(static_cast<KeySym>(m.items[random_.below(m.items.size())]));
    } else {
        press(XK_Escape);
    }
}

// Boxes the last events opened may reach the screen a little later: answer them until none
// has come up for a second.
void Session::settle() {
    auto quiet_since = Clock::now();
    while (alive() && Clock::now() - quiet_since < 1s) {
        if (!boxes().empty()) {
            answer_boxes();
            quiet_since = Clock::now();
        }
        if (!ping())
            return;
        std::this_thread::sleep_for(50ms);
    }
}

void Session::sample(const std::string& when) {
    std::printf("  %-14s VmRSS %7.1f MB\n", when.c_str(), rss_mb(app_));
    std::fflush(stdout);
}

void Session::idle_cpu() {
    std::this_thread::sleep_for(1s); // let what the last events started settle
    double before = x11_session::process_cpu_seconds(app_);
    auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(o_.idle));
    double used = x11_session::process_cpu_seconds(app_) - before;
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("  idle CPU afterwards: %.1f %% of one core (%.0f ms in %.0f s)\n",
                100.0 * used / wall, 1000.0 * used, wall);
}

void Session::close_program() {
    settle(); // a window blocked by a box would not close
    auto start = Clock::now();
    x11_session::request_close(x_, main_);
    while (alive() && Clock::now() - start < kCloseTimeout)
        std::this_thread::sleep_for(10ms);
    double took = std::chrono::duration<double>(Clock::now() - start).count();
    if (alive()) {
        fail("the program was still running " + std::to_string(kCloseTimeout.count()) +
             " s after the window manager's close request");
        return;
    }
    app_ = -1;
    std::printf("  closed: ended %.1f s after the close request, %s\n", took,
                x11_session::describe_status(*app_status_).c_str());
    if (!WIFEXITED(*app_status_) || WEXITSTATUS(*app_status_) != 0)
        fail("the program did not end with exit code 0");
}

// The lines a sanitizer wrote to the program's output, if any.
std::string Session::sanitizer_report() {
    std::ifstream log(dir_ / "program.log");
    std::string line, report;
    bool in = false;
    int lines = 0;
    while (std::getline(log, line)) {
        if (line.find("ERROR: AddressSanitizer") != std::string::npos ||
            line.find("ERROR: LeakSanitizer") != std::string::npos ||
            line.find("runtime error:") != std::string::npos ||
            line.find("WARNING: AddressSanitizer") != std::string::npos)
            in = true;
        if (in && lines++ < 40)
            report += "    " + line + "\n";
    }
    return report;
}

int Session::run() {
    char pattern[] = "/tmp/soak-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::printf("FAIL: cannot make a temporary folder\n");
        return 1;
    }
    dir_ = pattern;
    for (const char* sub : {"home/config", "work"})
        fs::create_directories(dir_ / sub);
    fs::create_directory(dir_ / "runtime");
    chmod((dir_ / "runtime").c_str(), 0700);

    random_ = Random(o_.seed);
    profile_ = profile_of(fs::path(o_.program).filename().string());
    std::printf("soak %s: seed %llu, %d events, %s\n", fs::path(o_.program).filename().c_str(),
                o_.seed, o_.events, o_.wm ? "openbox" : "no window manager");

    if (!start_display()) {
        fail("Xvfb did not start");
        return 1;
    }
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(x_, &event_base, &error_base, &major, &minor)) {
        fail("the X server has no XTest extension");
        return 1;
    }
    if (o_.trace)
        std::printf("  display %s, folder %s\n", display_name_.c_str(), dir_.c_str());
    if (o_.wm && !start_wm()) {
        fail("openbox did not start");
        return 1;
    }
    if (!start_program() || !wait_for_main_window()) {
        if (!alive())
            fail("the program ended before its window appeared: " +
                 x11_session::describe_status(*app_status_));
        else
            fail("no window titled \"" + o_.title + "\" appeared" + windows_seen());
        std::fputs(sanitizer_report().c_str(), stdout);
        return 1;
    }
    if (!ping()) {
        fail("the program does not answer after start-up");
        return 1;
    }
    std::this_thread::sleep_for(500ms); // the first paints
    sample("start");

    auto started = Clock::now();
    for (int i = 1; i <= o_.events; ++i) {
        one_event();
        // Two answers: the second is sent after the program's loop has taken the first, so
        // the input before it has been dispatched too (mostly; a box the input opened may
        // still be on its way to the screen, and then it gets the next event).
        if (!ping() || !ping()) {
            if (!alive())
                fail("the program ended at event " + std::to_string(i) + ": " +
                     x11_session::describe_status(*app_status_));
            else
                fail("the program did not answer for 5 s after event " + std::to_string(i));
            break;
        }
        answer_boxes();
        if (!alive()) {
            fail("the program ended at event " + std::to_string(i) + ": " +
                 x11_session::describe_status(*app_status_));
            break;
        }
        if (i % o_.sample == 0 && i != o_.events)
            sample("events " + std::to_string(i));
    }
    if (!failed_) {
        double took = std::chrono::duration<double>(Clock::now() - started).count();
        settle();
        sample("end");
        std::printf("  %d events in %.0f s; %d boxes answered; slowest answer %.2f s\n", o_.events,
                    took, boxes_answered_, std::chrono::duration<double>(slowest_answer_).count());
        idle_cpu();
        close_program();
    }
    if (std::string report = sanitizer_report(); !report.empty()) {
        fail("the program's output has a sanitizer report:");
        std::fputs(report.c_str(), stdout);
    }
    if (failed_) {
        // The program's own words on the way out, for the report.
        std::ifstream log(dir_ / "program.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        std::size_t from = lines.size() > 15 ? lines.size() - 15 : 0;
        if (from < lines.size())
            std::printf("  the program's last output:\n");
        for (std::size_t i = from; i < lines.size(); ++i)
            std::printf("    %s\n", lines[i].c_str());
    }
    std::printf("%s\n", failed_ ? "result: FAILED" : "result: OK");
    return failed_ ? 1 : 0;
}

void Session::finish() {
    if (app_ > 0 && alive())
        kill(app_, SIGKILL), waitpid(app_, nullptr, 0);
    app_ = -1;
    if (x_) {
        XCloseDisplay(x_);
        x_ = nullptr;
    }
    stop(wm_);
    stop(xvfb_);
    if (!dir_.empty() && !std::getenv("SOAK_KEEP")) {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        dir_.clear();
    }
}

int usage() {
    std::fprintf(stderr, "usage: soak_driver PROGRAM TITLE [--events N] [--seed S] [--sample N] "
                         "[--idle SECONDS] [--wm openbox|none] [--trace] [--leak-check]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return usage();
    Options o;
    o.program = fs::absolute(argv[1]).string();
    o.title = argv[2];
    for (int i = 3; i < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--trace" || flag == "--leak-check") {
            (flag == "--trace" ? o.trace : o.leak_check) = true;
            --i;
            continue;
        }
        if (i + 1 >= argc)
            return usage();
        std::string value = argv[i + 1];
        if (flag == "--events")
            o.events = std::atoi(value.c_str());
        else if (flag == "--seed")
            o.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (flag == "--sample")
            o.sample = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--idle")
            o.idle = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--wm")
            o.wm = value != "none";
        else
            return usage();
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        std::signal(s, kill_children_and_exit);
    Session session(o);
    return session.run();
}
