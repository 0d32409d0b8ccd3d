// Drives Rivomat's real window through the window-system stand-in as a user would: typed
// characters and key presses, clicks on the keypad and the display, menu commands. Checks what
// the user sees: the display's text, the menu's check marks, the buttons' pushed look.

#include "rivomat.h"
#include "resource.h"
#include "win32_test.h"
#include "winres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Index i here names the same button as index i of the spoken names in the accessibility test, and
// pushed_buttons() reports labels in this order, so expected lists follow it too. The Enter label
// holds a line break, and a lookup must give it exactly as written.
const char* const kButtonLabels[KEYPAD_BUTTONS] = {
    "D", "E", "F", "A", "B", "C",   "7",         "8", "9", "4", "5", "6",
    "1", "2", "3", "0", ".", "del", "Ent\n--->", "+", "-", "*", "/",
};

// getline splits at '\n'; a last line without a newline still counts, while a trailing newline
// adds no empty line. The nine-line display text therefore gives nine strings, and an empty text
// gives none.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Starts each test with a fresh process state: no windows, no classes, an empty engine in
// radix 10. Message boxes are answered with OK, and one left open fails the test.
class RivomatTest : public ::testing::Test {
protected:
    // Reset comes first, so the resources, message-box hook and watchdog set after it survive into
    // the test instead of being wiped.
    void SetUp() override {
        win32test::Reset();
        SetModuleResources(&ModuleResources);
        win32test::SetMessageBoxHook([](const win32test::MessageBoxCall&) { return IDOK; });
        win32test::ClearMessageBoxLog();
        win32test::SetModalWatchdog(
            5000, [](const std::string& what) { ADD_FAILURE() << "left open: " << what; });
        // The engine is a process-wide global that outlives each test, so it is replaced by a
        // default one here, before any window is made.
        g_rpn_state = RpnState{};
    }
    // Windows and classes made by this test must not reach the next one, whose SetUp registers the
    // class again.
    void TearDown() override { win32test::Reset(); }
};

// A test with the main window created, shown and painted.
class RivomatWindowTest : public RivomatTest {
protected:
    // A fatal failure here stops the test body from running, so the tests below can rely on a live
    // window.
    void SetUp() override {
        RivomatTest::SetUp();
        HINSTANCE instance = GetModuleHandleA(nullptr);
        ASSERT_TRUE(rivomat_register_class(instance));
        window = rivomat_create_window(instance, SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        // Processes the creation, show and first paint messages before a test reads anything.
        pump();
    }

    void pump() { win32test::PumpMessages(); }

    // The display is one slot of the global keypad table, which the window fills when it is
    // created.
    HWND display() const { return g_keypad.slots[KEYPAD_DISPLAY_SLOT]; }
    std::string display_text() {
        // Input may still have queued updates, so the display's text is read only after they are
        // handled.
        pump();
        return win32test::WindowText(display());
    }
    // Index 0 is level 8, index 7 is level 1, and index 8 is the entry line that starts with "$ ".
    std::vector<std::string> display_lines() { return split_lines(display_text()); }

    // The value shown on level n (1 = top), without the label and the blanks before it; empty
    // for an empty level.
    std::string level(int n) {
        // 8 - n maps level 1 to index 7 and level 8 to index 0. Searching from position 2 skips
        // the two-character label, so "1:" followed by 34 blanks and "7.0" gives "7.0", while "2:
        // " finds no value and gives empty. at() throws if the display has fewer than nine lines,
        // which gtest reports as a failure.
        std::string line = display_lines().at(8 - n);
        std::size_t start = line.find_first_not_of(' ', 2);
        return start == std::string::npos ? "" : line.substr(start);
    }
    // The entry line as shown, without its "$ ".
    std::string shown_entry() { return display_lines().at(8).substr(2); }

    // A missing or duplicated label adds a failure but does not stop the test. Null comes back
    // when nothing matches, and the first match when several do.
    HWND button(const char* label) {
        std::vector<HWND> found = win32test::FindWindows(window, "Button", label);
        EXPECT_EQ(found.size(), 1u) << "buttons labelled \"" << label << "\"";
        return found.empty() ? nullptr : found.front();
    }
    void click(const char* label) {
        // An ASSERT inside a helper returns only from the helper, so the calling test goes on
        // after a failed click.
        ASSERT_TRUE(win32test::Click(button(label))) << label;
        pump();
    }
    // '\r' in the text acts as Enter and '\b' as Backspace, as the scenario printer shows them.
    void type(const char* text) {
        win32test::TypeText(text);
        pump();
    }
    void choose(UINT command) {
        ASSERT_TRUE(win32test::ChooseMenuCommand(window, command)) << command;
        pump();
    }
    // BST_PUSHED is the look a button has while held down, not a checked state.
    bool pushed(HWND control) {
        return (SendMessageA(control, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    }
    // The labels of every keypad button that looks pushed.
    std::vector<std::string> pushed_buttons() {
        // Each label goes through button(), so a label that is missing or duplicated also fails
        // here.
        std::vector<std::string> labels;
        for (const char* label : kButtonLabels) {
            if (pushed(button(label)))
                labels.push_back(label);
        }
        return labels;
    }
    std::vector<UINT> checked_radix_items() {
        std::vector<UINT> checked;
        // Walks every id from IDM_BINARY to IDM_HEXADECIMAL, so it sees the radix items only while
        // their ids lie in that range.
        for (UINT id = IDM_BINARY; id <= IDM_HEXADECIMAL; ++id) {
            if (win32test::IsMenuItemChecked(window, id))
                checked.push_back(id);
        }
        return checked;
    }

    HWND window = nullptr;
};

// ---- The display ----------------------------------------------------------------------------

TEST_F(RivomatWindowTest, StartsWithEmptyStackEmptyEntryAndDecimalChecked) {
    // Eight empty levels, then the empty entry line, with no newline after the last line.
    EXPECT_EQ(display_text(), "8: \n7: \n6: \n5: \n4: \n3: \n2: \n1: \n$ ");
    EXPECT_EQ(checked_radix_items(), std::vector<UINT>{IDM_DECIMAL});
    EXPECT_STREQ(g_entry_line.text, "");
}

TEST_F(RivomatWindowTest, ThreeEnterFourPlusShowsSevenOnLevelOne) {
    // 3, then Enter, pushes 3. The 4 is pending until '+' pushes it and adds, leaving 7 on level
    // 1, shown right-aligned after 34 blanks.
    type("3\r4+");
    std::vector<std::string> lines = display_lines();
    ASSERT_EQ(lines.size(), 9u) << display_text();
    EXPECT_EQ(lines[6], "2: ");
    EXPECT_EQ(lines[7], "1:" + std::string(34, ' ') + "7.0");
    EXPECT_EQ(lines[8], "$ ");
}

TEST_F(RivomatWindowTest, PendingEntryIsShownInCapitalsButKeptAsTyped) {
    // The clicked "A" and the typed "b" are stored lower-case as typed, but shown in capitals.
    click("A");
    type("b1.");
    EXPECT_EQ(shown_entry(), "AB1.");
    EXPECT_STREQ(g_entry_line.text, "ab1.");
}

TEST_F(RivomatWindowTest, EntryHoldsThirtyFiveCharactersAndIgnoresMore) {
    const std::string forty = "1234567890123456789012345678901234567890";
    // Only the first 35 of the 40 characters are kept. Enter then pushes them as one value, so the
    // top index goes from -1 (empty) to 0.
    type(forty.c_str());
    EXPECT_EQ(std::string(g_entry_line.text), forty.substr(0, 35));
    EXPECT_EQ(shown_entry(), forty.substr(0, 35));
    type("\r");
    EXPECT_EQ(g_rpn_state.top, 0) << "the 35 characters enter as one number";
}

// ---- Entry, Enter, operators, radix and clearing, by keyboard, keypad and menu ---------------

// One user action of a scenario.
struct Step {
    // Type and Click use text, Menu and Key use id; a field that is left out keeps its default.
    enum Kind { Type, Click, Menu, Key, ClickDisplay } kind;
    const char* text = "";
    UINT id = 0;
};
// These factories keep each scenario table row short; a kind that has no text gets "".
Step Type(const char* text) {
    return {Step::Type, text};
}
Step Click(const char* label) {
    return {Step::Click, label};
}
Step Menu(UINT command) {
    return {Step::Menu, "", command};
}
Step Key(UINT vk) {
    return {Step::Key, "", vk};
}
Step ClickDisplay() {
    return {Step::ClickDisplay};
}

// levels lists only the non-empty levels, top first, and radix is compared with the engine, not
// with the menu.
struct Scenario {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> levels; // shown values, level 1 first
    std::string entry;               // the entry line as shown
    int radix;
};

// gtest prints this when a scenario fails; Enter and Backspace are spelled out so the step list
// stays on one line.
std::ostream& operator<<(std::ostream& out, const Scenario& s) {
    out << s.name << ":";
    for (const Step& step : s.steps) {
        switch (step.kind) {
        case Step::Type:
            out << " type \"";
            for (const char* c = step.text; *c != '\0'; ++c)
                out << (*c == '\r' ? "<Enter>" : *c == '\b' ? "<Backspace>" : std::string(1, *c));
            out << "\"";
            break;
        case Step::Click:
            out << " click \"" << step.text << "\"";
            break;
        case Step::Menu:
            out << " menu " << step.id;
            break;
        case Step::Key:
            out << " key " << step.id;
            break;
        case Step::ClickDisplay:
            out << " click display";
            break;
        }
    }
    return out;
}

class ScenarioTest : public RivomatWindowTest, public ::testing::WithParamInterface<Scenario> {};

// Replays the user's steps in order, then compares the non-empty levels, the entry line and the
// engine's radix.
TEST_P(ScenarioTest, DisplayShowsExpectedStackEntryAndRadix) {
    const Scenario& scenario = GetParam();
    for (const Step& step : scenario.steps) {
        switch (step.kind) {
        case Step::Type:
            type(step.text);
            break;
        case Step::Click:
            click(step.text);
            break;
        case Step::Menu:
            choose(step.id);
            break;
        case Step::Key:
            win32test::PressKey(step.id);
            pump();
            break;
        case Step::ClickDisplay:
            ASSERT_TRUE(win32test::Click(display()));
            pump();
            break;
        }
    }
    std::vector<std::string> shown;
    // Stops at the first empty level, so values below a gap would not be seen. Each call to
    // level() pumps and reads the display again.
    for (int n = 1; n <= 8 && !level(n).empty(); ++n)
        shown.push_back(level(n));
    EXPECT_EQ(shown, scenario.levels) << display_text();
    EXPECT_EQ(shown_entry(), scenario.entry) << display_text();
    EXPECT_EQ(g_rpn_state.radix, scenario.radix);
}

// The radix cases trace as follows. Pending "12" is pushed, read in decimal, when hexadecimal is
// chosen and then shows as C.0; pending "ff" read in hexadecimal is 255, which octal shows as
// 377.0. The keypad letters D, E, C followed by Enter form the word that switches to decimal,
// while "DEC" typed in hexadecimal is a number.
const Scenario kScenarios[] = {
    {"TypedAddition", {Type("3\r4+")}, {"7.0"}, "", 10},
    {"ClickedAddition", {Click("3"), Click("Ent\n--->"), Click("4"), Click("+")}, {"7.0"}, "", 10},
    {"TypedMinusSubtractsAndNeverEntersTheEntry", {Type("3\r5-")}, {"-2.0"}, "", 10},
    {"ClickedDivisionOfTopLevelsWithEmptyEntry", {Type("6\r2\r"), Click("/")}, {"3.0"}, "", 10},
    {"ClickedMultiplicationPushesPendingEntryFirst", {Type("6\r7"), Click("*")}, {"42.0"}, "", 10},
    {"DivisionByZeroLeavesTheDividend", {Type("7\r0/")}, {"7.0"}, "", 10},
    {"EnterWithEmptyEntryChangesNothing", {Type("5\r\r")}, {"5.0"}, "", 10},
    {"OperatorWithOneValueChangesNothing", {Type("5\r+")}, {"5.0"}, "", 10},
    {"PendingDigitsPushedInDecimalThenShownInHex",
     {Type("12"), Menu(IDM_HEXADECIMAL)},
     {"C.0"},
     "",
     16},
    {"ChoosingTheRadixInForceStillPushesTheEntry",
     {Type("12"), Menu(IDM_DECIMAL)},
     {"12.0"},
     "",
     10},
    {"RadixChangesOnlyHowValuesAreShown",
     {Type("255\r2.5\r"), Menu(IDM_HEXADECIMAL), Menu(IDM_BINARY)},
     {"10.101", "11111111.0"},
     "",
     2},
    {"PendingHexEntryIsReadInHexBeforeSwitching",
     {Menu(IDM_HEXADECIMAL), Type("ff"), Menu(IDM_OCTAL)},
     {"377.0"},
     "",
     8},
    {"DecClickedOnTheKeypadInHexIsTheRadixWord",
     {Menu(IDM_HEXADECIMAL), Type("1\r"), Click("D"), Click("E"), Click("C"), Click("Ent\n--->")},
     {"1.0"},
     "",
     10},
    {"DecTypedInCapitalsInHexIsANumber", {Menu(IDM_HEXADECIMAL), Type("DEC\r")}, {"DEC.0"}, "", 16},
    {"TypedCommandWordsWork", {Type("1\r2\r3\rswap\rdrop\r")}, {"3.0", "1.0"}, "", 10},
    {"TypedClearEmptiesTheStack", {Type("1\r2\rclear\r")}, {}, "", 10},
    {"DisplayClickClearsStackAndDropsEntry", {Type("5\r6\r7"), ClickDisplay()}, {}, "", 10},
    {"DisplayClickKeepsTheRadix", {Menu(IDM_OCTAL), Type("5\r6"), ClickDisplay()}, {}, "", 8},
    {"BackspaceRemovesTheLastCharacter", {Type("123\b")}, {}, "12", 10},
    {"BackspaceOnEmptyEntryChangesNothing", {Type("\b\b"), Type("4")}, {}, "4", 10},
    {"DeleteKeyEmptiesTheEntryOnly", {Type("9\r123"), Key(VK_DELETE)}, {"9.0"}, "", 10},
    {"DelButtonEmptiesTheEntryOnly", {Type("9\r12"), Click("del")}, {"9.0"}, "", 10},
    {"PointButtonEntersAPoint", {Click("1"), Click("."), Click("5"), Type("\r")}, {"1.5"}, "", 10},
    {"ClickedThenTypedDigitsJoin", {Click("5"), Type("6")}, {}, "56", 10},
    {"BlanksAndOtherCharactersAreIgnored", {Type("1 2,3_x")}, {}, "123X", 10},
};

// The names become test names, so each must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(UserInput, ScenarioTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The Base menu's check mark -------------------------------------------------------------

TEST_F(RivomatWindowTest, BaseMenuMovesTheCheckMarkToTheChosenRadix) {
    // Octal appears twice to check that the mark moves back to an item it has already left; after
    // each choice exactly one item is checked.
    const UINT order[] = {IDM_HEXADECIMAL, IDM_BINARY, IDM_OCTAL, IDM_DECIMAL, IDM_OCTAL};
    for (UINT command : order) {
        choose(command);
        EXPECT_EQ(checked_radix_items(), std::vector<UINT>{command}) << "after menu " << command;
    }
}

TEST_F(RivomatWindowTest, TypedRadixWordLeavesTheCheckMarkWhereItWas) {
    // The typed word switches the engine to hexadecimal, so 255 shows as FF.0, but the Decimal
    // menu item keeps its check mark.
    type("255\rhex\r");
    EXPECT_EQ(g_rpn_state.radix, 16);
    EXPECT_EQ(level(1), "FF.0");
    EXPECT_EQ(checked_radix_items(), std::vector<UINT>{IDM_DECIMAL});
}

// ---- Keys shown on the keypad ---------------------------------------------------------------

struct KeyLight {
    const char* name;
    UINT vk;
    // The character the key types, which can differ from the key's own label, as with Shift+8
    // giving '*'.
    char ch;
    unsigned modifiers;
    const char* lit; // the button shown pushed while the key is down; null: none
};

std::ostream& operator<<(std::ostream& out, const KeyLight& k) {
    // The character is printed as a number, so Enter, Backspace and 0 appear readable in the
    // output.
    return out << k.name << ": vk " << k.vk << " char " << int(k.ch) << " modifiers " << k.modifiers
               << " lights " << (k.lit ? k.lit : "nothing");
}

class KeyLightTest : public RivomatWindowTest, public ::testing::WithParamInterface<KeyLight> {};

TEST_P(KeyLightTest, ButtonLooksPushedWhileItsKeyIsDown) {
    const KeyLight& key = GetParam();
    // The pushed look is checked while the key is down, and checked again after it goes up.
    win32test::KeyDown(key.vk, key.ch, key.modifiers);
    pump();
    std::vector<std::string> expected;
    if (key.lit != nullptr)
        expected.push_back(key.lit);
    EXPECT_EQ(pushed_buttons(), expected) << "while down";
    win32test::KeyUp(key.vk, key.ch, key.modifiers);
    pump();
    EXPECT_EQ(pushed_buttons(), std::vector<std::string>{}) << "after release";
}

// What lights is the key, not the character: Shift+8 lights "8" even though it types '*'. The main
// keyboard's plus and minus light nothing, while the numeric keypad's do. Delete types no
// character but lights "del", and Backspace and letters beyond F have no button.
const KeyLight kKeyLights[] = {
    {"MainKeyboardDigit", '5', '5', win32test::KEYMOD_NONE, "5"},
    {"NumericKeypadDigit", VK_NUMPAD7, '7', win32test::KEYMOD_KEYPAD, "7"},
    {"LetterAToF", 'C', 'c', win32test::KEYMOD_NONE, "C"},
    {"LetterBeyondF", 'G', 'g', win32test::KEYMOD_NONE, nullptr},
    {"Enter", VK_RETURN, '\r', win32test::KEYMOD_NONE, "Ent\n--->"},
    {"ShiftEightLightsEight", '8', '*', win32test::KEYMOD_SHIFT, "8"},
    {"MainKeyboardPlusLightsNothing", VK_OEM_PLUS, '+', win32test::KEYMOD_SHIFT, nullptr},
    {"MainKeyboardMinusLightsNothing", VK_OEM_MINUS, '-', win32test::KEYMOD_NONE, nullptr},
    {"NumericKeypadPlus", VK_ADD, '+', win32test::KEYMOD_KEYPAD, "+"},
    {"NumericKeypadMinus", VK_SUBTRACT, '-', win32test::KEYMOD_KEYPAD, "-"},
    {"NumericKeypadTimes", VK_MULTIPLY, '*', win32test::KEYMOD_KEYPAD, "*"},
    {"NumericKeypadDivide", VK_DIVIDE, '/', win32test::KEYMOD_KEYPAD, "/"},
    {"NumericKeypadPoint", VK_DECIMAL, '.', win32test::KEYMOD_KEYPAD, "."},
    {"Delete", VK_DELETE, 0, win32test::KEYMOD_NONE, "del"},
    {"Backspace", VK_BACK, '\b', win32test::KEYMOD_NONE, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyLightTest, ::testing::ValuesIn(kKeyLights),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RivomatWindowTest, ShiftEightOnTheX11KeyboardMultipliesWhileEightLooksPushed) {
    type("6\r7\r");
    const unsigned kKeyCode8 = 17; // the 8 key of the main keyboard
    // Shift+8 types '*', so 6 times 7 is computed at once and the entry stays empty, while the "8"
    // button looks pushed.
    win32test::X11KeyDown(kKeyCode8, win32test::KEYMOD_SHIFT);
    pump();
    EXPECT_EQ(level(1), "42.0");
    EXPECT_EQ(pushed_buttons(), std::vector<std::string>{"8"});
    EXPECT_EQ(shown_entry(), "") << "the character is '*', not '8'";
    win32test::X11KeyUp(kKeyCode8, win32test::KEYMOD_SHIFT);
    pump();
    EXPECT_EQ(pushed_buttons(), std::vector<std::string>{});
}

TEST_F(RivomatWindowTest, HeldDigitKeyAppendsOnEveryRepeatAndStaysPushed) {
    win32test::KeyDown('7', '7');
    // The last argument marks an auto-repeat; each repeat appends one more 7, giving three 7s from
    // one held key.
    win32test::KeyDown('7', '7', win32test::KEYMOD_NONE, true);
    win32test::KeyDown('7', '7', win32test::KEYMOD_NONE, true);
    pump();
    EXPECT_EQ(shown_entry(), "777");
    EXPECT_EQ(pushed_buttons(), std::vector<std::string>{"7"});
    win32test::KeyUp('7', '7');
    pump();
    EXPECT_EQ(pushed_buttons(), std::vector<std::string>{});
    EXPECT_EQ(shown_entry(), "777") << "the pushed look does not run the button's command";
}

TEST_F(RivomatWindowTest, HeldDeleteEmptiesTheEntryAtOnceAndShowsDelPushed) {
    type("42");
    // Delete acts on key down, not on release, so the entry is already empty while "del" still
    // looks pushed.
    win32test::KeyDown(VK_DELETE, 0);
    pump();
    EXPECT_EQ(shown_entry(), "");
    EXPECT_EQ(pushed_buttons(), std::vector<std::string>{"del"});
    win32test::KeyUp(VK_DELETE, 0);
    pump();
    EXPECT_EQ(pushed_buttons(), std::vector<std::string>{});
}

// A layout whose keypad types ',' (German): the keypad's decimal key still enters the point,
// and its button is the one shown pushed.
TEST_F(RivomatWindowTest, KeypadDecimalKeyEntersThePointWhereItTypesAComma) {
    type("12");
    // The key types ',', but the entry still gets a point: "12", the point and "5" push 12.5.
    win32test::KeyDown(VK_DECIMAL, ',', win32test::KEYMOD_KEYPAD);
    pump();
    EXPECT_EQ(pushed_buttons(), std::vector<std::string>{"."});
    win32test::KeyUp(VK_DECIMAL, ',', win32test::KEYMOD_KEYPAD);
    type("5\r");
    EXPECT_EQ(level(1), "12.5");
}

// The key went up while another window had the focus, so the button still looks pushed; a
// click on it runs its command and leaves it released.
TEST_F(RivomatWindowTest, ClickReleasesAButtonLeftLookingPushedByItsKey) {
    win32test::KeyDown('7', '7');
    pump();
    ASSERT_EQ(pushed_buttons(), std::vector<std::string>{"7"});
    // The click both runs the button's command, adding a second 7, and clears the pushed look that
    // the key left behind.
    click("7");
    EXPECT_EQ(pushed_buttons(), std::vector<std::string>{});
    EXPECT_EQ(shown_entry(), "77");
}

// After Alt alone has highlighted the menu bar, keys belong to the menu: a digit or a letter
// that is no mnemonic does nothing, and the entry only takes keys again once the menu is left.
TEST_F(RivomatWindowTest, KeysAfterAltAloneGoToTheMenuNotIntoTheEntry) {
    type("4");
    // Alt alone highlights the first menu-bar item (index 0); -1 later means no item is
    // highlighted.
    ASSERT_TRUE(win32test::MenuBarKey(window, VK_MENU));
    pump();
    ASSERT_EQ(win32test::HighlightedMenuBarItem(window), 0);
    // All three keys are sent before one pump, and none of them may reach the entry or light a
    // button.
    for (UINT vk : {UINT('5'), UINT('X'), UINT('G')})
        ASSERT_TRUE(win32test::MenuBarKey(window, vk)) << vk;
    pump();
    EXPECT_EQ(shown_entry(), "4");
    EXPECT_EQ(level(1), "");
    EXPECT_EQ(pushed_buttons(), std::vector<std::string>{});
    ASSERT_TRUE(win32test::MenuBarKey(window, VK_ESCAPE));
    pump();
    EXPECT_EQ(win32test::HighlightedMenuBarItem(window), -1);
    type("5");
    EXPECT_EQ(shown_entry(), "45");
}

TEST_F(RivomatWindowTest, KeyboardWorksAgainRightAfterAButtonClick) {
    click("5");
    // Focus must come back to the main window after a button click, or the typed "6" would never
    // reach the entry.
    EXPECT_EQ(GetFocus(), window);
    type("6");
    EXPECT_EQ(shown_entry(), "56");
    ASSERT_TRUE(win32test::Click(display()));
    pump();
    EXPECT_EQ(GetFocus(), window);
}

// ---- About, Help ----------------------------------------------------------------------------

TEST_F(RivomatWindowTest, AboutShowsVersionAndCreditAndLeavesStateAlone) {
    type("5\r12");
    choose(IDM_ABOUT);
    // The hook answers every box with OK, so the log holds the About box, already closed.
    const auto& log = win32test::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].owner, window);
    EXPECT_EQ(log[0].caption, "Rivomat");
    EXPECT_EQ(log[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    std::vector<std::string> lines = split_lines(log[0].text);
    ASSERT_EQ(lines.size(), 2u) << log[0].text;
    // The version line ends in a blank; the credit line is only required to be non-empty.
    EXPECT_EQ(lines[0], "Rivomat  ver. 1.00 ");
    EXPECT_FALSE(lines[1].empty());
    EXPECT_EQ(level(1), "5.0");
    EXPECT_EQ(shown_entry(), "12");
}

TEST_F(RivomatWindowTest, HelpOpensTheHelpFileAndLeavesStateAlone) {
    type("5\r12");
    choose(IDM_HELP);
    std::string help = win32test::HelpViewerText();
    EXPECT_NE(help.find("Command words"), std::string::npos) << help;
    // The viewer reports a file it cannot read in a message box, so an empty log means the help
    // file was found.
    EXPECT_TRUE(win32test::MessageBoxLog().empty()) << "the help file was not found";
    EXPECT_EQ(level(1), "5.0");
    EXPECT_EQ(shown_entry(), "12");
}

// The help file's lists must not run together into one paragraph in the viewer: each command
// word, key and menu item reads as a line of its own.
TEST_F(RivomatWindowTest, HelpShowsItsListsOneItemToALine) {
    choose(IDM_HELP);
    const std::vector<std::string> lines = split_lines(win32test::HelpViewerText());
    const char* const items[] = {
        "clear: empties the stack",       "drop: removes level 1",
        "swap: exchanges levels 1 and 2", "bin: switches to binary",
        "oct: switches to octal",         "dec: switches to decimal",
        "hex: switches to hexadecimal",   "Delete: empties the entry line",
        "File > Exit ends Rivomat.",      "Help > About shows the version.",
    };
    // Each item must equal a whole line, so text that runs on into one paragraph fails the match.
    for (const char* item : items) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), item), lines.end())
            << "not a line of its own: " << item;
    }
}

// ---- Layout and accessibility ---------------------------------------------------------------

TEST_F(RivomatWindowTest, WindowIs208By429WithDisplayAndKeypadInsideTheClientArea) {
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(window, &outer));
    // The outer size includes the frame and the menu bar; the client area is checked below.
    EXPECT_EQ(outer.right - outer.left, 208);
    EXPECT_EQ(outer.bottom - outer.top, 429);

    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    for (int slot = 0; slot < KEYPAD_SLOTS; ++slot) {
        HWND child = g_keypad.slots[slot];
        ASSERT_TRUE(IsWindow(child)) << "slot " << slot;
        RECT r{};
        GetWindowRect(child, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        // Converts the child's screen corners into the main window's client coordinates, where (0,
        // 0) is the client area's top-left corner.
        MapWindowPoints(nullptr, window, corners, 2);
        EXPECT_TRUE(corners[0].x >= 0 && corners[0].y >= 0 && corners[1].x <= client.right &&
                    corners[1].y <= client.bottom)
            << win32test::WindowText(child) << " at (" << corners[0].x << ", " << corners[0].y
            << ")-(" << corners[1].x << ", " << corners[1].y << ") outside the client area "
            << client.right << " x " << client.bottom;
    }
}

TEST_F(RivomatWindowTest, ButtonHeightsAreOneAndAHalfOrThreeAndAHalfLinesTruncated) {
    TEXTMETRICA tm{};
    HDC dc = GetDC(window);
    GetTextMetricsA(dc, &tm);
    ReleaseDC(window, dc);
    // The expected sizes come from the window's text metrics, with the product truncated by the
    // int cast. With a tmHeight of 13, an ordinary button is 19 high (1.5 × 13 = 19.5) and Enter
    // is 45 (3.5 × 13 = 45.5). Every button is 6 average characters wide.
    for (const char* label : kButtonLabels) {
        RECT r{};
        GetWindowRect(button(label), &r);
        double lines = std::strcmp(label, "Ent\n--->") == 0 ? 3.5 : 1.5;
        EXPECT_EQ(r.bottom - r.top, static_cast<int>(lines * tm.tmHeight)) << label;
        EXPECT_EQ(r.right - r.left, 6 * tm.tmAveCharWidth) << label;
    }
}

TEST_F(RivomatWindowTest, EveryButtonAndTheDisplayAreReadableByAssistiveTechnology) {
    // A button is known by what it does; its label stays as drawn.
    const char* const spoken_names[KEYPAD_BUTTONS] = {
        "D", "E", "F", "A", "B",     "C",      "7",     "8",    "9",     "4",     "5",      "6",
        "1", "2", "3", "0", "point", "delete", "Enter", "plus", "minus", "times", "divide",
    };
    for (int i = 0; i < KEYPAD_BUTTONS; ++i) {
        EXPECT_EQ(win32test::AccessibleName(button(kButtonLabels[i])), spoken_names[i]);
        EXPECT_EQ(win32test::WindowText(button(kButtonLabels[i])), kButtonLabels[i]);
    }
    // Leaves one value and a pending entry, so the display's text is not trivial when its
    // accessible text is compared.
    type("3\r4");
    const std::string shown = display_text();
    const std::string read = win32test::AccessibleText(display());
    EXPECT_NE(read.find(shown), std::string::npos) << "read: \"" << read << "\"";
}

// ---- Start-up and the end of the program ----------------------------------------------------

TEST_F(RivomatTest, ExitFromTheFileMenuEndsWithExitCodeZeroWithoutEnteringTheEntry) {
    // Both callbacks are queued before WinMain, which blocks until the window ends; they run in
    // turn when its loop is idle. The "5" stays in the entry, and the stack stays empty (top -1),
    // because Exit never pushes it.
    win32test::RunWhenIdle([] { win32test::TypeText("5"); });
    win32test::RunWhenIdle([] {
        HWND window = win32test::FindTopLevel("Rivomat", "Rivomat");
        // This ASSERT returns only from the lambda; WinMain would then keep waiting until the
        // watchdog or the test runner ends it.
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(win32test::ChooseMenuCommand(window, IDM_EXIT));
    });
    EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWDEFAULT),
              0);
    EXPECT_STREQ(g_entry_line.text, "5");
    EXPECT_EQ(g_rpn_state.top, -1);
}

TEST_F(RivomatTest, ClosingTheWindowEndsWithExitCodeZero) {
    win32test::RunWhenIdle([] {
        HWND window = win32test::FindTopLevel("Rivomat", "Rivomat");
        ASSERT_NE(window, nullptr);
        // Posting WM_CLOSE lets the window's own closing path run, which must end the loop with
        // code 0.
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWDEFAULT),
              0);
    EXPECT_FALSE(IsWindow(g_main_window)) << "closing destroys the window";
}

TEST_F(RivomatTest, StartUpEndsWithAFailureCodeWhenTheClassCannotBeRegistered) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // Registering the class first makes WinMain's own registration fail. WinMain must then return
    // at once, since no callback is queued to close a window.
    ASSERT_TRUE(rivomat_register_class(instance));
    // The class name is taken now, so WinMain cannot register it and must not wait.
    EXPECT_NE(WinMain(instance, nullptr, const_cast<char*>(""), SW_SHOWDEFAULT), 0);
    EXPECT_TRUE(win32test::TopLevelWindows().empty());
}

// ---- Numbers beyond 32 bits and 32-bit patterns -----------------------------------------------

TEST_F(RivomatWindowTest, LargeDecimalResultsShowTheirValueAndTypeBack) {
    // 50000 × 50000 = 2500000000, beyond a 32-bit integer, and it is still shown exactly.
    type("50000\r50000*");
    EXPECT_EQ(level(1), "2500000000.0");
    type("150000000000000000000\r");
    EXPECT_EQ(level(1), "1.5E20");
    // What the display shows can be typed as it stands.
    type("1.5E20-");
    EXPECT_EQ(level(1), "0.0");
    EXPECT_EQ(level(2), "2500000000.0");
}

TEST_F(RivomatWindowTest, HexPatternsReadAsTheDisplayShowsThem) {
    // 1 - 2 = -1, which the hexadecimal display shows as the 32-bit pattern FFFFFFFF.0. Typed
    // back, FFFFFFFF is -1, so -1 - (-1) gives 0.0, and 80000000 is read as the lowest 32-bit
    // value.
    type("1\r2-");
    choose(IDM_HEXADECIMAL);
    EXPECT_EQ(level(1), "FFFFFFFF.0");
    type("FFFFFFFF-");
    EXPECT_EQ(level(1), "0.0") << "FFFFFFFF typed is the -1 shown";
    type("80000000\r");
    choose(IDM_DECIMAL);
    EXPECT_EQ(level(1), "-2147483648.0");
}

} // namespace
