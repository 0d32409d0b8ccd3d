// Key translation on a real X server: keys pressed through the XTest extension on a private Xvfb
// server reach a window of the stand-in as the platform reports them. The virtual key comes
// from the physical key (the key code's unshifted symbol), never from the character it types.
#include "test_support.h"
#include "x11_session.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool Installed(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / program))
            return true;
    return false;
}

bool XvfbInstalled() {
    return Installed("Xvfb");
}

// One step of a key sequence: the key (by the symbol it has on the server's keymap) goes down
// or up.
struct Stroke {
    KeySym keysym;
    bool down;
};

struct X11KeyCase {
    const char* name;
    std::vector<Stroke> strokes;
    const char* expected;
};

void PrintTo(const X11KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// One Xvfb server for the whole process: the toolkit connects to one display once. The same
// tests run bare and under a window manager, named by X11_KEYS_WINDOW_MANAGER ("openbox",
// "xfwm4"; bare when unset), one desktop per process.
std::unique_ptr<x11_session::VirtualDisplay> g_server;
std::string g_serverError;

x11_session::WindowManager DesktopOfThisRun() {
    const char* name = std::getenv("X11_KEYS_WINDOW_MANAGER");
    for (auto wm : {x11_session::WindowManager::Openbox, x11_session::WindowManager::Xfwm4})
        if (name && std::string(name) == x11_session::name_of(wm))
            return wm;
    return x11_session::WindowManager::Bare;
}

class X11Keys : public Win32Test {
protected:
    static void SetUpTestSuite() {
        if (g_server || !XvfbInstalled() ||
            !x11_session::VirtualDisplay::available(DesktopOfThisRun()))
            return;
        g_server = std::make_unique<x11_session::VirtualDisplay>();
        if (!g_server->start(10000ms, g_serverError) ||
            !g_server->start_window_manager(DesktopOfThisRun(), 30000ms, g_serverError)) {
            g_server.reset();
            return;
        }
        // Before the toolkit starts: the stand-in runs on this server, as a real program would.
        setenv("DISPLAY", g_server->name().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }

    void SetUp() override {
        if (!XvfbInstalled())
            GTEST_SKIP() << "Xvfb is not installed";
        if (!x11_session::VirtualDisplay::available(DesktopOfThisRun()))
            GTEST_SKIP() << x11_session::name_of(DesktopOfThisRun()) << " is not installed";
        ASSERT_TRUE(g_server) << "the X server did not start: " << g_serverError;
        display_ = g_server->connection();
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(display_, &event, &error, &major, &minor))
            << "the X server has no XTest extension";
        Win32Test::SetUp();
        SetNumLock(true);
    }

    void TearDown() override {
        if (display_) {
            ReleaseHeldKeys();
            SetNumLock(false);
        }
        Win32Test::TearDown();
    }

    // A visible test window with the keyboard focus, both the stand-in's and the server's.
    HWND FocusedWindow() {
        HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetFocus(hwnd);
        XWindow window = 0;
        const auto deadline = Clock::now() + 10s;
        while (!window && Clock::now() < deadline) {
            win32test::PumpMessages();
            for (XWindow w : x11_session::windows_titled(display_, "Test"))
                if (x11_session::is_viewable(display_, w))
                    window = w;
            if (!window)
                std::this_thread::sleep_for(10ms);
        }
        if (!window) {
            std::string seen;
            for (XWindow w : x11_session::windows_titled(display_, "Test"))
                seen += "\n  " + x11_session::describe_window(display_, w);
            ADD_FAILURE() << "the test window was never mapped; windows titled \"Test\":"
                          << (seen.empty() ? " none" : seen);
            return hwnd;
        }
        XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
        XSync(display_, False);
        // The toolkit learns of the focus from the server; pump until it has.
        PumpFor(300ms);
        g_received.clear();
        return hwnd;
    }

    void Send(KeySym keysym, bool down) {
        const KeyCode code = XKeysymToKeycode(display_, keysym);
        ASSERT_NE(code, 0) << "no key for keysym " << std::hex << keysym;
        XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
        XSync(display_, False);
        if (down)
            held_.push_back(code);
        else
            std::erase(held_, code);
    }

    // Pumps the stand-in's messages until `done` holds or the timeout passes.
    template <class Done> bool PumpUntil(Done done, std::chrono::milliseconds timeout = 5000ms) {
        return PumpMessagesUntil(done, timeout);
    }

    void PumpFor(std::chrono::milliseconds time) {
        PumpUntil([] { return false; }, time);
    }

    static int CountOf(UINT msg) { return static_cast<int>(ReceivedOf(msg).size()); }

    void SetNumLock(bool on) {
        const unsigned mask = XkbKeysymToModifiers(display_, XK_Num_Lock);
        if (mask == 0)
            return;
        XkbLockModifiers(display_, XkbUseCoreKbd, mask, on ? mask : 0);
        XSync(display_, False);
    }

    void ReleaseHeldKeys() {
        for (KeyCode code : held_)
            XTestFakeKeyEvent(display_, code, False, CurrentTime);
        held_.clear();
        XSync(display_, False);
    }

    Display* display_ = nullptr;
    std::vector<KeyCode> held_;
};

class X11KeyTranslation : public X11Keys, public ::testing::WithParamInterface<X11KeyCase> {};

} // namespace

TEST_P(X11KeyTranslation, GivesThePlatformsMessages) {
    FocusedWindow();
    int releases = 0;
    for (const Stroke& s : GetParam().strokes) {
        Send(s.keysym, s.down);
        releases += s.down ? 0 : 1;
    }
    // Every release has come through once as many key-up messages arrived (the character of
    // a key is posted while its key-down is dispatched, before its key-up).
    EXPECT_TRUE(PumpUntil([&] { return CountOf(WM_KEYUP) + CountOf(WM_SYSKEYUP) >= releases; }))
        << "got only: " << KeyTrace(true);
    win32test::PumpMessages();
    EXPECT_EQ(KeyTrace(true), GetParam().expected);
}

namespace {
std::vector<Stroke> Tap(KeySym keysym) {
    return {{keysym, true}, {keysym, false}};
}
std::vector<Stroke> Shifted(KeySym keysym) {
    return {{XK_Shift_L, true}, {keysym, true}, {keysym, false}, {XK_Shift_L, false}};
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Keys, X11KeyTranslation,
    ::testing::Values(X11KeyCase{"Digit", Tap(XK_8), "KD 38 C 38 KU 38"},
                      X11KeyCase{"ShiftEightIsKeyEightTypingAsterisk", Shifted(XK_8),
                                 "KD 10 KD 38 C 2a KU 38 KU 10"},
                      X11KeyCase{"ShiftEqualsIsOemPlusTypingPlus", Shifted(XK_equal),
                                 "KD 10 KD bb C 2b KU bb KU 10"},
                      X11KeyCase{"ShiftMinusIsOemMinusTypingUnderscore", Shifted(XK_minus),
                                 "KD 10 KD bd C 5f KU bd KU 10"},
                      X11KeyCase{"ShiftLetterIsTheLetterTypingCapital", Shifted(XK_a),
                                 "KD 10 KD 41 C 41 KU 41 KU 10"},
                      X11KeyCase{"LetterTypesSmallLetter", Tap(XK_a), "KD 41 C 61 KU 41"},
                      X11KeyCase{"KeypadZero", Tap(XK_KP_0), "KD 60 C 30 KU 60"},
                      X11KeyCase{"KeypadOne", Tap(XK_KP_1), "KD 61 C 31 KU 61"},
                      X11KeyCase{"KeypadFive", Tap(XK_KP_5), "KD 65 C 35 KU 65"},
                      X11KeyCase{"KeypadNine", Tap(XK_KP_9), "KD 69 C 39 KU 69"},
                      X11KeyCase{"KeypadPlus", Tap(XK_KP_Add), "KD 6b C 2b KU 6b"},
                      X11KeyCase{"KeypadMinus", Tap(XK_KP_Subtract), "KD 6d C 2d KU 6d"},
                      X11KeyCase{"KeypadTimes", Tap(XK_KP_Multiply), "KD 6a C 2a KU 6a"},
                      X11KeyCase{"KeypadDivide", Tap(XK_KP_Divide), "KD 6f C 2f KU 6f"},
                      X11KeyCase{"KeypadDecimal", Tap(XK_KP_Decimal), "KD 6e C 2e KU 6e"},
                      X11KeyCase{"KeypadEnterIsReturn", Tap(XK_KP_Enter), "KD d C d KU d"},
                      X11KeyCase{"EnterTypesCarriageReturn", Tap(XK_Return), "KD d C d KU d"},
                      X11KeyCase{"BackspaceTypesBackspace", Tap(XK_BackSpace), "KD 8 C 8 KU 8"},
                      X11KeyCase{"DeleteTypesNothing", Tap(XK_Delete), "KD 2e KU 2e"}),
    [](const ::testing::TestParamInfo<X11KeyCase>& info) { return std::string(info.param.name); });

// The server repeats a held key; the window sees further key-downs marked as repeats, each
// with its character, and one key-up when the key is let go.
TEST_F(X11Keys, HeldKeyRepeatsKeyDownWithoutKeyUp) {
    FocusedWindow();
    XAutoRepeatOn(display_);
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, 200, 40);
    Send(XK_5, true);
    const bool repeated = PumpUntil([] { return CountOf(WM_KEYDOWN) >= 4; });
    Send(XK_5, false);
    ASSERT_TRUE(repeated) << "the server did not repeat the held key: " << KeyTrace(true);
    ASSERT_TRUE(PumpUntil([] { return CountOf(WM_KEYUP) >= 1; })) << KeyTrace(true);
    win32test::PumpMessages();

    const std::vector<Received> downs = ReceivedOf(WM_KEYDOWN);
    std::string expected = "KD 35 C 35";
    for (std::size_t i = 1; i < downs.size(); ++i)
        expected += " KD+ 35 C 35";
    expected += " KU 35";
    EXPECT_EQ(KeyTrace(true), expected);
}

// On a layout where a key has 7 unshifted and / shifted (as on several European keyboards),
// Shift with that key is still the key '7', typing '/': the virtual key follows the key's own
// symbols on the server's keymap, not a US reading of the character.
TEST_F(X11Keys, VirtualKeyFollowsTheServersKeymapNotTheCharacter) {
    int min = 0, max = 0;
    XDisplayKeycodes(display_, &min, &max);
    KeyCode spare = 0;
    for (int code = max; code >= min && !spare; --code)
        if (XkbKeycodeToKeysym(display_, static_cast<KeyCode>(code), 0, 0) == NoSymbol)
            spare = static_cast<KeyCode>(code);
    ASSERT_NE(spare, 0) << "no unused key code on the server";
    KeySym symbols[] = {XK_7, XK_slash};
    XChangeKeyboardMapping(display_, spare, 2, symbols, 1);
    XSync(display_, False);

    FocusedWindow();
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    XTestFakeKeyEvent(display_, spare, True, CurrentTime);
    XTestFakeKeyEvent(display_, spare, False, CurrentTime);
    XTestFakeKeyEvent(display_, shift, False, CurrentTime);
    XSync(display_, False);
    EXPECT_TRUE(PumpUntil([] { return CountOf(WM_KEYUP) >= 2; })) << KeyTrace(true);
    win32test::PumpMessages();

    KeySym none = NoSymbol;
    XChangeKeyboardMapping(display_, spare, 1, &none, 1);
    XSync(display_, False);
    EXPECT_EQ(KeyTrace(true), "KD 10 KD 37 C 2f KU 37 KU 10");
}

// ---- A German keyboard ---------------------------------------------------------------------

namespace {

// One step by the physical key: its key code (evdev + 8) goes down or up.
struct CodeStroke {
    unsigned code;
    bool down;
};

struct GermanKeyCase {
    const char* name;
    bool numLock;
    std::vector<CodeStroke> strokes;
    const char* expected;
};

void PrintTo(const GermanKeyCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr unsigned kShiftCode = 50, kSevenCode = 16, kYCode = 29, kKeypadDecimalCode = 91,
                   kKeypadSevenCode = 79;

std::vector<CodeStroke> TapCode(unsigned code) {
    return {{code, true}, {code, false}};
}

// The server's keyboard switched to the German layout (the keypad's decimal key types ',',
// Y and Z change places, Shift+7 types '/') while the program runs, and back afterwards.
class X11GermanKeys : public X11Keys, public ::testing::WithParamInterface<GermanKeyCase> {
protected:
    void SetUp() override {
        if (XvfbInstalled() && !Installed("setxkbmap"))
            GTEST_SKIP() << "setxkbmap is not installed";
        X11Keys::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(x11_session::run_tool({"setxkbmap", "-display", g_server->name(), "de"}));
        SetNumLock(GetParam().numLock);
    }
    void TearDown() override {
        if (display_)
            x11_session::run_tool({"setxkbmap", "-display", g_server->name(), "us"});
        X11Keys::TearDown();
    }
};

} // namespace

TEST_P(X11GermanKeys, GiveThePlatformsMessages) {
    FocusedWindow();
    int releases = 0;
    for (const CodeStroke& s : GetParam().strokes) {
        XTestFakeKeyEvent(display_, s.code, s.down ? True : False, CurrentTime);
        releases += s.down ? 0 : 1;
    }
    XSync(display_, False);
    EXPECT_TRUE(PumpUntil([&] { return CountOf(WM_KEYUP) + CountOf(WM_SYSKEYUP) >= releases; }))
        << "got only: " << KeyTrace(true);
    win32test::PumpMessages();
    EXPECT_EQ(KeyTrace(true), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, X11GermanKeys,
    ::testing::Values(
        // The keypad's decimal key types ',' here; the programs read '.', so it enters '.'.
        GermanKeyCase{"KeypadDecimalKeyEntersThePoint", true, TapCode(kKeypadDecimalCode),
                      "KD 6e C 2e KU 6e"},
        GermanKeyCase{"KeypadSevenWithNumLock", true, TapCode(kKeypadSevenCode),
                      "KD 67 C 37 KU 67"},
        GermanKeyCase{"KeypadDecimalKeyWithoutNumLockIsDelete", false, TapCode(kKeypadDecimalCode),
                      "KD 2e KU 2e"},
        GermanKeyCase{"KeyWhereUsHasYIsZ", true, TapCode(kYCode), "KD 5a C 7a KU 5a"},
        GermanKeyCase{
            "ShiftSevenIsKeySevenTypingSlash",
            true,
            {{kShiftCode, true}, {kSevenCode, true}, {kSevenCode, false}, {kShiftCode, false}},
            "KD 10 KD 37 C 2f KU 37 KU 10"}),
    [](const ::testing::TestParamInfo<GermanKeyCase>& info) {
        return std::string(info.param.name);
    });
