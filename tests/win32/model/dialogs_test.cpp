// Dialog rules without windows: units, template font size, mnemonics, tab and group order, the
// dialog keys and numbers read from a control's text.
#include "dialogs.h"

#include <gtest/gtest.h>

#include <string>

using namespace win32;

namespace {

// One horizontal unit is a quarter of the base width and one vertical unit an eighth of the base
// height. Results round to the nearest pixel, with halves going away from zero.
TEST(DialogUnits, ConvertWithTheBaseUnitsRoundingAsMulDiv) {
    const SIZE base{6, 13};
    const RECT about = DialogRectToPixels(RECT{34, 22, 223, 111}, base);
    EXPECT_EQ(about.left, 51);                // 34 * 6 / 4
    EXPECT_EQ(about.top, 36);                 // 22 * 13 / 8 = 35.75
    EXPECT_EQ(about.right, 335);              // 223 * 6 / 4 = 334.5, rounded up
    EXPECT_EQ(about.bottom, 180);             // 111 * 13 / 8 = 180.375
    // -3 * 6 / 4 = -4.5, which rounds to -5 rather than -4.
    EXPECT_EQ(DialogXToPixels(-3, base), -5); // -4.5 rounds away from zero
    EXPECT_EQ(DialogYToPixels(0, base), 0);
    // For any base, 4 horizontal units are one base width and 8 vertical units one base height.
    EXPECT_EQ(DialogXToPixels(4, SIZE{7, 16}), 7);
    EXPECT_EQ(DialogYToPixels(8, SIZE{7, 16}), 16);
    // The template font: 8 points are 11 pixels, other sizes on the same scale.
    EXPECT_EQ(TemplateFontHeight(8), -11);
    EXPECT_EQ(TemplateFontHeight(10), -14);
    EXPECT_EQ(TemplateFontHeight(12), -17);
}

// "&&" is a literal ampersand and marks nothing. A trailing "&" marks nothing. Matching ignores
// case, and digits can be mnemonics too.
TEST(DialogMnemonics, AnAmpersandMarksTheNextCharacterWithoutCase) {
    const struct {
        const char* text;
        char ch;
        bool marked;
    } cases[] = {
        {"&Calculate", 'c', true},     {"&Calculate", 'C', true},
        {"&calculate", 'C', true},     {"&Calculate", 'a', false},
        {"Save &As", 'a', true},       {"Fish && &Chips", 'c', true},
        {"Fish && Chips", 'c', false}, {"A&&B", 'b', false},
        {"Ends with &", '&', false},   {"", 'a', false},
        {"&1st", '1', true},
    };
    // Each case passes the text together with the character that is looked up in it.
    for (const auto& c : cases)
        EXPECT_EQ(MarksMnemonic(c.text, c.ch), c.marked) << c.text << " / " << c.ch;
}

// Controls written as letters: T a usable tab stop, t a tab stop not usable (hidden or
// disabled), c a usable control without tab stop, x neither; a capital G before a letter
// starts a group with it.
std::vector<DialogControl> Controls(const std::string& spec) {
    // A 'G' sets the group flag only for the next letter, and a trailing 'G' adds no control. Any
    // letter other than T, t or c gives a control that is neither a tab stop nor usable, as 'x'
    // does.
    std::vector<DialogControl> controls;
    bool group = false;
    for (char ch : spec) {
        if (ch == 'G') {
            group = true;
            continue;
        }
        DialogControl c;
        c.tabStop = ch == 'T' || ch == 't';
        c.usable = ch == 'T' || ch == 'c';
        c.group = group;
        group = false;
        controls.push_back(c);
    }
    return controls;
}

// With from -1 the search starts before the first control, or after the last when going back. A
// single usable tab stop returns itself ("cTc" from 1 gives 1), and unusable tab stops are skipped
// ("xtT" back from 2 gives 2). With none usable the result is -1.
TEST(DialogOrder, TabGoesToTheNextUsableTabStopAndWraps) {
    const struct {
        const char* controls;
        int from;
        bool previous;
        int expected;
    } cases[] = {
        {"TcTxT", -1, false, 0}, {"TcTxT", -1, true, 4}, {"TcTxT", 0, false, 2},
        {"TcTxT", 2, false, 4},  {"TcTxT", 4, false, 0}, {"TcTxT", 0, true, 4},
        {"TtcT", 0, false, 3},   {"cTc", 1, false, 1},   {"cct", -1, false, -1},
        {"", -1, false, -1},     {"xtT", 2, true, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextTabStop(Controls(c.controls), c.from, c.previous), c.expected)
            << c.controls << " from " << c.from << (c.previous ? " back" : "");
}

// Indices count controls only, so in "GcccGcc" the groups are 0-2 and 3-4. Moves wrap inside a
// group: from 2 forward gives 0, and from 4 forward gives 3. The unusable x is skipped. A group
// with no other usable control, or a start out of range, gives -1. With no G at all, "ccc" from 1
// gives 2.
TEST(DialogOrder, ArrowsGoRoundTheUsableControlsOfTheGroup) {
    const struct {
        const char* controls;
        int from;
        bool previous;
        int expected;
    } cases[] = {
        {"GcccGcc", 0, false, 1}, {"GcccGcc", 2, false, 0}, {"GcccGcc", 0, true, 2},
        {"GcccGcc", 4, false, 3}, {"GcccGcc", 3, true, 4},  {"GcxcGc", 0, false, 2},
        {"GcGc", 0, false, -1},   {"ccc", 1, false, 2},     {"GcxGc", 0, true, -1},
        {"Gc", 5, false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextInGroup(Controls(c.controls), c.from, c.previous), c.expected)
            << c.controls << " from " << c.from << (c.previous ? " back" : "");
}

// A control keeps a key only when its code asks for that key. DLGC_WANTARROWS does not keep Tab,
// DLGC_WANTALLKEYS keeps even Enter, and a letter is never a dialog key.
TEST(DialogKeys, AControlKeepsTheKeysItAsksFor) {
    const struct {
        const char* name;
        WPARAM vk;
        LRESULT code;
        DialogKey key;
    } cases[] = {
        {"Tab", VK_TAB, 0, DialogKey::Tab},
        {"TabWanted", VK_TAB, DLGC_WANTTAB, DialogKey::None},
        {"TabToAnEditWithArrows", VK_TAB, DLGC_WANTARROWS | DLGC_HASSETSEL, DialogKey::Tab},
        {"Enter", VK_RETURN, DLGC_WANTTAB | DLGC_WANTARROWS, DialogKey::Enter},
        {"Escape", VK_ESCAPE, DLGC_WANTCHARS, DialogKey::Escape},
        {"Left", VK_LEFT, 0, DialogKey::Arrow},
        {"Down", VK_DOWN, DLGC_WANTTAB, DialogKey::Arrow},
        {"UpWanted", VK_UP, DLGC_WANTARROWS, DialogKey::None},
        {"AllKeysWanted", VK_TAB, DLGC_WANTALLKEYS, DialogKey::None},
        {"EnterAllKeysWanted", VK_RETURN, DLGC_WANTALLKEYS, DialogKey::None},
        {"Letter", 'A', 0, DialogKey::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogKeyOf(c.vk, c.code), c.key) << c.name;
}

// On failure the output keeps its old value of 99. A leading space is accepted but a trailing one
// is not. Unsigned parsing refuses a minus sign, and hex is refused. 4294967295 still fits.
TEST(DialogNumbers, TheWholeTextIsADecimalNumber) {
    const struct {
        const char* text;
        bool isSigned;
        bool ok;
        UINT value;
    } cases[] = {
        {"42", false, true, 42},     {"-7", true, true, static_cast<UINT>(-7)},
        {"-7", false, false, 99},    {"", false, false, 99},
        {"12abc", false, false, 99}, {"4294967295", false, true, 4294967295u},
        {" 5", false, true, 5},      {"5 ", false, false, 99},
        {"0x10", false, false, 99},
    };
    for (const auto& c : cases) {
        UINT value = 99;
        EXPECT_EQ(ParseDialogInt(c.text, c.isSigned, &value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    UINT value = 99;
    // A null text fails.
    EXPECT_FALSE(ParseDialogInt(nullptr, true, &value));
}

} // namespace
