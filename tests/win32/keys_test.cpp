// Keys as the platform reports them: the virtual key of the physical key, WM_CHAR from
// TranslateMessage, keypad codes, held keys.
#include "test_support.h"

#include <sstream>

namespace {

// One parameter: the name becomes the test name, press feeds the input, and expected is the trace
// KeyTrace() must give. In that trace, KD/KU/C are key down, key up and character, SKD/SKU/SC
// their system forms, each followed by its code.
struct KeyCase {
    const char* name;
    std::function<void()> press;
    const char* expected; // hex codes
};

// gtest finds this overload and prints a parameter by its name; there is no useful way to print
// the std::function member.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyTranslation : public Win32Test, public ::testing::WithParamInterface<KeyCase> {};

} // namespace

// Pumping before clearing g_received drains the window's own setup messages, so the trace holds
// only the key messages. The second pump lets TranslateMessage add the WM_CHAR messages.
TEST_P(KeyTranslation, GivesThePlatformsMessages) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetFocus(hwnd);
    win32test::PumpMessages();
    g_received.clear();
    GetParam().press();
    win32test::PumpMessages();
    EXPECT_EQ(KeyTrace(), GetParam().expected) << GetParam().name;
}

using namespace win32test;

// The name generator uses each case's name, so every name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslation,
    ::testing::Values(
        // By virtual key and character, as the toolkit reports them without a key code.
        KeyCase{"ShiftEightIsKeyEightTypingAsterisk",
                [] {
                    // Shift alone gives "KD 10" and no character, because its character is 0. '8'
                    // with Shift keeps virtual key 0x38 and types 0x2a ('*').
                    KeyDown(VK_SHIFT, 0, KEYMOD_NONE);
                    KeyDown('8', '*', KEYMOD_SHIFT);
                    KeyUp('8', '*', KEYMOD_SHIFT);
                    KeyUp(VK_SHIFT, 0, KEYMOD_NONE);
                },
                "KD 10 KD 38 C 2a KU 38 KU 10"},
        KeyCase{"KeypadDigitHasItsOwnCode", [] { PressKey(VK_NUMPAD1, '1', KEYMOD_KEYPAD); },
                "KD 61 C 31 KU 61"},
        KeyCase{"KeypadPlus", [] { PressKey(VK_ADD, '+', KEYMOD_KEYPAD); }, "KD 6b C 2b KU 6b"},
        KeyCase{"KeypadStar", [] { PressKey(VK_MULTIPLY, '*', KEYMOD_KEYPAD); },
                "KD 6a C 2a KU 6a"},
        KeyCase{"KeypadPoint", [] { PressKey(VK_DECIMAL, '.', KEYMOD_KEYPAD); },
                "KD 6e C 2e KU 6e"},
        KeyCase{"MainPlusIsTheEqualsKey", [] { PressKey(VK_OEM_PLUS, '+', KEYMOD_SHIFT); },
                "KD bb C 2b KU bb"},
        KeyCase{"EnterTypesCarriageReturn", [] { PressKey(VK_RETURN, '\r'); }, "KD d C d KU d"},
        KeyCase{"BackspaceTypesEight", [] { PressKey(VK_BACK, '\b'); }, "KD 8 C 8 KU 8"},
        KeyCase{"DeleteTypesNothing", [] { PressKey(VK_DELETE, 127); }, "KD 2e KU 2e"},
        KeyCase{"LetterKeepsItsCase", [] { PressKey('A', 'A', KEYMOD_SHIFT); }, "KD 41 C 41 KU 41"},
        KeyCase{"AltLetterIsASystemKey", [] { PressKey('F', 'f', KEYMOD_ALT); },
                "SKD 46 SC 66 SKU 46"},
        // By the X server's key code (evdev numbering, US layout where no server is asked).
        KeyCase{"X11ShiftedEightKey",
                [] {
                    // Key code 17 with Shift must give virtual key 0x38 and character 0x2a, the
                    // same as the shifted '8' case above.
                    X11KeyDown(17, KEYMOD_SHIFT);
                    X11KeyUp(17, KEYMOD_SHIFT);
                },
                "KD 38 C 2a KU 38"},
        KeyCase{"X11KeypadOne",
                [] {
                    X11KeyDown(87, KEYMOD_NONE);
                    X11KeyUp(87, KEYMOD_NONE);
                },
                "KD 61 C 31 KU 61"},
        KeyCase{"X11KeypadEnter",
                [] {
                    X11KeyDown(104, KEYMOD_NONE);
                    X11KeyUp(104, KEYMOD_NONE);
                },
                "KD d C d KU d"},
        KeyCase{"X11Delete",
                [] {
                    X11KeyDown(119, KEYMOD_NONE);
                    X11KeyUp(119, KEYMOD_NONE);
                },
                "KD 2e KU 2e"},
        // X11 reports a held key as release/press pairs flagged as repeats.
        KeyCase{"HeldKeyRepeatsKeyDownOnly",
                [] {
                    // Releases flagged as repeats are dropped, and each repeated press gives KD
                    // and C again. Only the last, unflagged release gives KU, so three downs end
                    // in one up.
                    X11KeyDown(10, KEYMOD_NONE);
                    X11KeyUp(10, KEYMOD_NONE, true);
                    X11KeyDown(10, KEYMOD_NONE, true);
                    X11KeyUp(10, KEYMOD_NONE, true);
                    X11KeyDown(10, KEYMOD_NONE, true);
                    X11KeyUp(10, KEYMOD_NONE);
                },
                "KD 31 C 31 KD 31 C 31 KD 31 C 31 KU 31"},
        KeyCase{"TypedTextUsesTheKeysThatTypeIt", [] { TypeText("3*\n"); },
                "KD 33 C 33 KU 33 KD 38 C 2a KU 38 KD d C d KU d"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// In WM_KEYDOWN, bit 30 of lParam is the previous key state: 0 on the first press and set on the
// repeat that follows it.
TEST_F(Win32Test, ARepeatedKeyDownCarriesThePreviousStateBit) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetFocus(hwnd);
    X11KeyDown(11, KEYMOD_NONE);
    X11KeyDown(11, KEYMOD_NONE, true);
    X11KeyUp(11, KEYMOD_NONE);
    win32test::PumpMessages();
    auto downs = ReceivedOf(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].lParam & (1L << 30), 0);
    EXPECT_NE(downs[1].lParam & (1L << 30), 0);
}

TEST_F(Win32Test, ShiftStateIsReportedWhileHeld) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetFocus(hwnd);
    SHORT during = 0;
    // Returning false lets the message go on to its default handling. GetKeyState is read while
    // the '8' key-down is being handled, so Shift must still count as down there.
    g_handler = [&](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        if (msg == WM_KEYDOWN && wParam == '8')
            during = GetKeyState(VK_SHIFT);
        return false;
    };
    KeyDown('8', '*', KEYMOD_SHIFT);
    KeyUp('8', '*', KEYMOD_SHIFT);
    win32test::PumpMessages();
    // A negative SHORT means the key's high bit is set, which means the key is down.
    EXPECT_LT(during, 0);
}

TEST_F(Win32Test, LockIndicatorsAreOffWithoutAnXServer) {
    // Bit 0 of GetKeyState is the toggle state, and it starts off for every lock key.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 0);
    // The asserts below show the argument order: Caps Lock, Num Lock, Scroll Lock, so 1,0,1 turns
    // on Caps and Scroll only.
    SetLockIndicators(1, 0, 1);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 0);
    EXPECT_EQ(GetKeyState(VK_SCROLL) & 1, 1);
}
