// Key translation on Wayland: a window of the stand-in runs on the toolkit's Wayland platform
// under a weston compositor of the test's own, and keys reach it as the platform reports them,
// as on X11. weston runs on its X11 backend inside a private Xvfb server, because that is the
// backend that takes input: keys pressed there through XTest go to weston's window, and weston
// hands them to the program as Wayland key events with a keymap of its own making (taken from
// the X server's layout, and sent anew when that layout changes). Its headless backend has no
// input at all. Keys are given by key code (evdev + 8, a pc105 keyboard): which symbol a code
// types is weston's keymap's business, not the X server's.
#include "test_support.h"
#include "x11_session.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

bool Installed(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && fs::exists(fs::path(dir) / program))
            return true;
    return false;
}

bool WaylandPluginInstalled() {
    const fs::path plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
    return fs::exists(plugins / "platforms" / "libqwayland-generic.so");
}

// weston on an X display, with a runtime directory of its own (its socket lives there). It
// runs in a process group of its own, with the desktop shell it starts, and the whole group is
// ended when this object goes away.
class Compositor {
public:
    static constexpr const char* kSocket = "wl-keys";

    Compositor() = default;
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    ~Compositor() {
        if (pid_ > 0) {
            kill(-pid_, SIGTERM);
            const auto deadline = Clock::now() + 5s;
            int status = 0;
            while (waitpid(pid_, &status, WNOHANG) == 0 && Clock::now() < deadline)
                std::this_thread::sleep_for(10ms);
            kill(-pid_, SIGKILL);
            waitpid(pid_, &status, WNOHANG);
        }
        if (!dir_.empty()) {
            std::error_code ignored;
            fs::remove_all(dir_, ignored);
        }
    }

    bool start(const std::string& display, std::chrono::milliseconds timeout, std::string& error) {
        char dir[] = "/tmp/wayland-keys-XXXXXX";
        if (!mkdtemp(dir)) {
            error = "mkdtemp failed";
            return false;
        }
        dir_ = dir;
        const std::string log = dir_ + "/weston.log";
        // Everything the child needs is made before the fork, so that it only has to exec.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
                entry.rfind("WAYLAND_DISPLAY=", 0) != 0)
                env.push_back(entry);
        }
        env.push_back("XDG_RUNTIME_DIR=" + dir_);
        env.push_back("DISPLAY=" + display);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ < 0) {
            error = "fork failed";
            return false;
        }
        if (pid_ == 0) {
            setpgid(0, 0);
            // Ends with the test however the test ends, even killed by a time-out.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(1);
            int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) {
                dup2(fd, 1);
                dup2(fd, 2);
                close(fd);
            }
            char* const argv[] = {const_cast<char*>("weston"),
                                  const_cast<char*>("--no-config"),
                                  const_cast<char*>("--backend=x11-backend.so"),
                                  const_cast<char*>("--use-pixman"),
                                  const_cast<char*>("--idle-time=0"),
                                  const_cast<char*>("--socket=wl-keys"),
                                  nullptr};
            execvpe("weston", argv, envp.data());
            _exit(127);
        }
        setpgid(pid_, pid_);
        const auto deadline = Clock::now() + timeout;
        while (!fs::exists(fs::path(dir_) / kSocket)) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                error =
                    "weston ended: " + x11_session::describe_status(status) + "\n" + Contents(log);
                return false;
            }
            if (Clock::now() >= deadline) {
                error = "weston made no socket in time\n" + Contents(log);
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    const std::string& runtimeDir() const { return dir_; }

private:
    static std::string Contents(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    pid_t pid_ = -1;
    std::string dir_;
};

// One Xvfb server and one compositor for the whole process: the toolkit connects once.
std::unique_ptr<x11_session::VirtualDisplay> g_server;
std::unique_ptr<Compositor> g_compositor;
std::string g_startError;

// The toolkit ends the process with a failure when its compositor goes away under it, so it
// is shut down after the last test, before the compositor and the X server are stopped.
class ToolkitFirst : public ::testing::Environment {
public:
    void TearDown() override { delete QCoreApplication::instance(); }
};

const auto* const g_toolkitFirst = ::testing::AddGlobalTestEnvironment(new ToolkitFirst);

constexpr unsigned kShift = 50, kControl = 37, kEight = 17, kSeven = 16, kY = 29, kReturn = 36,
                   kBackspace = 22, kDelete = 119, kNumLock = 77, kKeypad7 = 79, kKeypad5 = 84,
                   kKeypad1 = 87, kKeypad2 = 88, kKeypadDecimal = 91, kKeypadEnter = 104,
                   kKeypadPlus = 86;

struct Stroke {
    unsigned code;
    bool down;
};

struct WaylandKeyCase {
    const char* name;
    const char* layout; // of the X server, which weston follows
    bool numLock;
    std::vector<Stroke> strokes;
    const char* expected;
};

void PrintTo(const WaylandKeyCase& c, std::ostream* os) {
    *os << c.name;
}

// A stand-in window with weston's keyboard focus, on a layout and a Num Lock state of the
// test's choosing (restored afterwards, for the next test in the same process).
class WaylandSession : public Win32Test {
protected:
    static void SetUpTestSuite() {
        if (g_server || !Available())
            return;
        g_server = std::make_unique<x11_session::VirtualDisplay>();
        if (!g_server->start(10000ms, g_startError)) {
            g_server.reset();
            return;
        }
        g_compositor = std::make_unique<Compositor>();
        if (!g_compositor->start(g_server->name(), 20000ms, g_startError)) {
            g_compositor.reset();
            return;
        }
        // Before the toolkit starts: the stand-in runs on this compositor, with no X display.
        setenv("XDG_RUNTIME_DIR", g_compositor->runtimeDir().c_str(), 1);
        setenv("WAYLAND_DISPLAY", Compositor::kSocket, 1);
        setenv("QT_QPA_PLATFORM", "wayland", 1);
        unsetenv("DISPLAY");
    }

    static bool Available() {
        return Installed("Xvfb") && Installed("weston") && Installed("setxkbmap") &&
               WaylandPluginInstalled();
    }

    void SetUp() override {
        if (!Available())
            GTEST_SKIP() << "needs Xvfb, weston, setxkbmap and the toolkit's Wayland platform";
        ASSERT_TRUE(g_server && g_compositor) << g_startError;
        display_ = g_server->connection();
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(display_, &event, &error, &major, &minor));
        Win32Test::SetUp();
    }

    void Begin(const std::string& layout, bool numLock) {
        if (layout != "us") {
            ASSERT_TRUE(SetLayout(layout.c_str()));
            layout_ = layout;
        }
        FocusedWindow();
        if (HasFailure())
            return;
        if (numLock)
            ToggleNumLock();
        g_received.clear();
    }

    void TearDown() override {
        if (display_) {
            for (unsigned code : held_)
                XTestFakeKeyEvent(display_, code, False, CurrentTime);
            held_.clear();
            if (numLock_)
                ToggleNumLock();
            if (layout_ != "us")
                SetLayout("us");
            XSync(display_, False);
        }
        Win32Test::TearDown();
    }

    bool SetLayout(const char* layout) {
        return x11_session::run_tool({"setxkbmap", "-display", g_server->name(), layout});
    }

    void Key(unsigned code, bool down) {
        XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
        XSync(display_, False);
        if (down)
            held_.push_back(code);
        else
            std::erase(held_, code);
    }

    // Taps a key and waits until its key-up (virtual key `vk`) has reached the window; false
    // on timeout. Keys arrive in order, so every key pressed before has arrived too.
    bool TapAndWait(unsigned code, WPARAM vk, std::chrono::milliseconds timeout) {
        const std::size_t seen = g_received.size();
        Key(code, true);
        Key(code, false);
        return PumpUntil(
            [&] {
                for (std::size_t i = seen; i < g_received.size(); ++i)
                    if (g_received[i].msg == WM_KEYUP && g_received[i].wParam == vk)
                        return true;
                return false;
            },
            timeout);
    }

    // Num Lock pressed on the server's keyboard: the X server and weston both lock it.
    void ToggleNumLock() {
        ASSERT_TRUE(TapAndWait(kNumLock, VK_NUMLOCK, 10000ms)) << KeyTrace();
        numLock_ = !numLock_;
    }

    // A visible window that weston has given the keyboard. weston activates a new window on
    // its own; until it has, a key goes nowhere, so Shift is tapped until one arrives (which
    // also has weston pass a changed layout on before the keys of the test).
    HWND FocusedWindow() {
        HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetFocus(hwnd);
        // The pointer inside weston's window, whose X window then gets the server's keys.
        XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, 100, 100);
        XSetInputFocus(display_, PointerRoot, RevertToPointerRoot, CurrentTime);
        const auto deadline = Clock::now() + 30s;
        bool arrived = false;
        while (!arrived && Clock::now() < deadline)
            arrived = TapAndWait(kShift, VK_SHIFT, 500ms);
        // A Shift tapped before may still be on its way; Control comes after it.
        EXPECT_TRUE(arrived && TapAndWait(kControl, VK_CONTROL, 10000ms))
            << "no key reached the window through weston: " << KeyTrace();
        return hwnd;
    }

    // Pumps the stand-in's messages until `done` holds or the timeout passes.
    template <class Done> bool PumpUntil(Done done, std::chrono::milliseconds timeout = 10000ms) {
        return PumpMessagesUntil(done, timeout);
    }

    Display* display_ = nullptr;
    std::vector<unsigned> held_;
    bool numLock_ = false;
    std::string layout_ = "us";
};

class WaylandKeys : public WaylandSession, public ::testing::WithParamInterface<WaylandKeyCase> {
protected:
    void SetUp() override {
        WaylandSession::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Begin(GetParam().layout, GetParam().numLock);
    }
};

std::vector<Stroke> Tap(unsigned code) {
    return {{code, true}, {code, false}};
}

std::vector<Stroke> Taps(std::initializer_list<unsigned> codes) {
    std::vector<Stroke> strokes;
    for (unsigned code : codes)
        for (const Stroke& s : Tap(code))
            strokes.push_back(s);
    return strokes;
}

std::vector<Stroke> Shifted(unsigned code) {
    return {{kShift, true}, {code, true}, {code, false}, {kShift, false}};
}

} // namespace

TEST_P(WaylandKeys, GiveThePlatformsMessages) {
    int releases = 0;
    for (const Stroke& s : GetParam().strokes) {
        Key(s.code, s.down);
        releases += s.down ? 0 : 1;
    }
    EXPECT_TRUE(PumpUntil([&] {
        return static_cast<int>(ReceivedOf(WM_KEYUP).size() + ReceivedOf(WM_SYSKEYUP).size()) >=
               releases;
    })) << "got only: "
        << KeyTrace(true);
    win32test::PumpMessages();
    EXPECT_EQ(KeyTrace(true), GetParam().expected);
    // The compositor tells the locks with the keys: Num Lock as the keys found it.
    EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, GetParam().numLock ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WaylandKeys,
    ::testing::Values(
        // "12.5" Enter, then 7, from the keypad with Num Lock on: its own codes and characters.
        WaylandKeyCase{"KeypadWithNumLockTypesDigitsAndPoint", "us", true,
                       Taps({kKeypad1, kKeypad2, kKeypadDecimal, kKeypad5, kKeypadEnter, kKeypad7,
                             kKeypadPlus}),
                       "KD 61 C 31 KU 61 KD 62 C 32 KU 62 KD 6e C 2e KU 6e KD 65 C 35 KU 65 "
                       "KD d C d KU d KD 67 C 37 KU 67 KD 6b C 2b KU 6b"},
        // Without Num Lock the keypad is Home and Delete, which type nothing.
        WaylandKeyCase{"KeypadWithoutNumLockIsTheEditingKeys", "us", false,
                       Taps({kKeypad7, kKeypadDecimal}), "KD 24 KU 24 KD 2e KU 2e"},
        // The main keys: the virtual key of the physical key, the character it typed.
        WaylandKeyCase{"ShiftEightIsKeyEightTypingAsterisk", "us", false, Shifted(kEight),
                       "KD 10 KD 38 C 2a KU 38 KU 10"},
        WaylandKeyCase{"EnterBackspaceDelete", "us", false, Taps({kReturn, kBackspace, kDelete}),
                       "KD d C d KU d KD 8 C 8 KU 8 KD 2e KU 2e"},
        // A German layout, switched to while the program runs: weston sends the new keymap.
        WaylandKeyCase{"GermanKeypadDecimalKeyEntersThePoint", "de", true, Tap(kKeypadDecimal),
                       "KD 6e C 2e KU 6e"},
        WaylandKeyCase{"GermanKeyWhereUsHasYIsZ", "de", false, Tap(kY), "KD 5a C 7a KU 5a"},
        WaylandKeyCase{"GermanShiftSevenIsKeySevenTypingSlash", "de", false, Shifted(kSeven),
                       "KD 10 KD 37 C 2f KU 37 KU 10"}),
    [](const ::testing::TestParamInfo<WaylandKeyCase>& info) {
        return std::string(info.param.name);
    });

// The toolkit repeats a held key itself on Wayland; the window sees further key-downs marked
// as repeats, each with its character, and one key-up when the key is let go.
TEST_F(WaylandSession, HeldKeyRepeatsKeyDownWithoutKeyUp) {
    Begin("us", false);
    if (HasFailure())
        return;
    constexpr unsigned kFive = 14;
    Key(kFive, true);
    const bool repeated = PumpUntil([] { return ReceivedOf(WM_KEYDOWN).size() >= 4; });
    Key(kFive, false);
    ASSERT_TRUE(repeated) << "the held key was not repeated: " << KeyTrace(true);
    ASSERT_TRUE(PumpUntil([] { return !ReceivedOf(WM_KEYUP).empty(); })) << KeyTrace(true);
    win32test::PumpMessages();

    std::string expected = "KD 35 C 35";
    for (std::size_t i = 1; i < ReceivedOf(WM_KEYDOWN).size(); ++i)
        expected += " KD+ 35 C 35";
    expected += " KU 35";
    EXPECT_EQ(KeyTrace(true), expected);
}
