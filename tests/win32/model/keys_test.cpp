// The keyboard's tables and key state, without a toolkit: virtual keys of key symbols, what a
// key types, the US layout, and the state each taken key message brings.
#include "keys.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

using namespace win32;

namespace {

// A key symbol and the virtual key VirtualKeyFromKeysym must give for it, 0 where no key should be
// found; name labels a failure.
struct KeysymCase {
    const char* name;
    unsigned long keysym;
    UINT vk;
};

TEST(KeysymMapping, UnshiftedSymbolsGiveThePlatformsKeyCodes) {
    // Lowercase letter symbols give the uppercase letter's code, Return and KP_Enter share
    // VK_RETURN, equal gives VK_OEM_PLUS by its unshifted symbol, and a symbol outside every table
    // gives 0.
    const KeysymCase cases[] = {
        {"a", 0x61, 'A'},
        {"z", 0x7a, 'Z'},
        {"8", 0x38, '8'},
        {"KP_7", 0xffb7, VK_NUMPAD7},
        {"KP_Add", 0xffab, VK_ADD},
        {"KP_Multiply", 0xffaa, VK_MULTIPLY},
        {"KP_Subtract", 0xffad, VK_SUBTRACT},
        {"KP_Divide", 0xffaf, VK_DIVIDE},
        {"KP_Decimal", 0xffae, VK_DECIMAL},
        {"KP_Enter", 0xff8d, VK_RETURN},
        {"Return", 0xff0d, VK_RETURN},
        {"BackSpace", 0xff08, VK_BACK},
        {"Delete", 0xffff, VK_DELETE},
        {"Escape", 0xff1b, VK_ESCAPE},
        {"F1", 0xffbe, VK_F1},
        {"Shift_L", 0xffe1, VK_SHIFT},
        {"Caps_Lock", 0xffe5, VK_CAPITAL},
        {"minus", 0x2d, VK_OEM_MINUS},
        {"equal", 0x3d, VK_OEM_PLUS},
        {"period", 0x2e, VK_OEM_PERIOD},
        {"slash", 0x2f, VK_OEM_2},
        {"space", 0x20, VK_SPACE},
        {"unknown", 0x10000ff, 0},
        // Range ends and neighbours: a table of ranges is off by one nowhere.
        {"A", XK_A, 'A'},
        {"Z", XK_Z, 'Z'},
        {"0", XK_0, '0'},
        {"9", XK_9, '9'},
        {"KP_0", XK_KP_0, VK_NUMPAD0},
        {"KP_9", XK_KP_9, VK_NUMPAD9},
        {"F24", XK_F24, VK_F1 + 23},
        {"F12", XK_F12, VK_F12},
        {"bracketleft, just before a", XK_bracketleft, VK_OEM_4},
        {"braceleft, just after z", XK_braceleft, 0},
        {"Shift_Lock, between Caps_Lock and Meta_L", XK_Shift_Lock, 0},
        // Keypad keys with Num Lock off are the editing and cursor keys; Begin is Clear.
        {"KP_Home", XK_KP_Home, VK_HOME},
        {"KP_Insert", XK_KP_Insert, VK_INSERT},
        {"KP_Delete", XK_KP_Delete, VK_DELETE},
        {"KP_Begin", XK_KP_Begin, VK_CLEAR},
        // The decimal key of decimal-comma keypads.
        {"KP_Separator", XK_KP_Separator, VK_DECIMAL},
        {"ISO_Left_Tab", XK_ISO_Left_Tab, VK_TAB},
        {"Shift_R", XK_Shift_R, VK_SHIFT},
        {"Control_R", XK_Control_R, VK_CONTROL},
        {"Meta_L", XK_Meta_L, VK_MENU},
        {"Alt_R", XK_Alt_R, VK_MENU},
        {"AltGr", XK_ISO_Level3_Shift, VK_MENU},
        {"less (the key beside left Shift)", XK_less, VK_OEM_102},
    };
    // The keysym is printed in hex so a failure can be matched against the symbol tables.
    for (const KeysymCase& c : cases)
        EXPECT_EQ(VirtualKeyFromKeysym(c.keysym), c.vk)
            << c.name << " (keysym 0x" << std::hex << c.keysym << ")";
}

// A virtual key with its modifier states and what CharacterOfVirtualKey must type for them.
struct CharacterCase {
    UINT vk;
    bool shift, ctrl;
    int expected; // 0: types nothing
};

TEST(KeyCharacters, KeysTypeTheirCharacterByModifier) {
    // Ctrl with a letter gives the letter's place in the alphabet, 'A' 1 and 'Z' 26, whatever
    // Shift says; Ctrl leaves digits alone and turns Return's 13 into 10. Keypad digits ignore
    // Shift, while editing, function, modifier and OEM keys type nothing, as does the unknown
    // 0x1000.
    const CharacterCase cases[] = {
        {'A', false, false, 'a'},
        {'A', true, false, 'A'},
        {'A', false, true, 1},
        {'A', true, true, 1}, // Ctrl comes before Shift
        {'Z', false, false, 'z'},
        {'Z', false, true, 26},
        {'0', false, false, '0'},
        {'8', true, false, '8'}, // without the toolkit's word, Shift+8 is still '8'
        {'9', false, true, '9'},
        {VK_NUMPAD0, false, false, '0'},
        {VK_NUMPAD9, true, false, '9'},
        {VK_RETURN, false, false, 13},
        {VK_RETURN, false, true, 10},
        {VK_BACK, false, false, 8},
        {VK_TAB, true, false, 9},
        {VK_ESCAPE, false, false, 27},
        {VK_SPACE, false, false, ' '},
        {VK_MULTIPLY, false, false, '*'},
        {VK_ADD, false, false, '+'},
        {VK_SUBTRACT, false, false, '-'},
        {VK_DECIMAL, false, false, '.'},
        {VK_DIVIDE, false, false, '/'},
        {VK_DELETE, false, false, 0},
        {VK_HOME, false, false, 0},
        {VK_F1, false, false, 0},
        {VK_SHIFT, true, false, 0},
        {VK_OEM_PLUS, true, false, 0},
        {0x1000, false, false, 0},
    };
    // The result is cast to int so control codes compare with the expected ints and print as
    // numbers.
    for (const CharacterCase& c : cases)
        EXPECT_EQ(static_cast<int>(CharacterOfVirtualKey(c.vk, c.shift, c.ctrl)), c.expected)
            << "vk 0x" << std::hex << c.vk << (c.shift ? " shift" : "") << (c.ctrl ? " ctrl" : "");
}

TEST(UsLayout, KeyCodesAndSymbolsFindEachOther) {
    // Key code 17 holds 8 on its unshifted level0 and asterisk on its shifted level1; codes 8 and
    // 200 have no entry.
    const UsKey* eight = UsKeyByCode(17);
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->level0, static_cast<unsigned long>(XK_8));
    EXPECT_EQ(eight->level1, static_cast<unsigned long>(XK_asterisk));
    EXPECT_EQ(UsKeyByCode(8), nullptr);
    EXPECT_EQ(UsKeyByCode(200), nullptr);

    struct Case {
        unsigned long keysym;
        unsigned keycode;
        bool shifted;
    };
    // Each symbol, the key code that carries it and whether it sits on the shifted level: KP_1 is
    // the shifted level of key 87, whose unshifted level is KP_End.
    const Case cases[] = {
        {XK_asterisk, 17, true}, {XK_8, 17, false},         {XK_a, 38, false},
        {XK_A, 38, true},        {XK_KP_1, 87, true},       {XK_KP_End, 87, false},
        {XK_Return, 36, false},  {XK_KP_Enter, 104, false}, {XK_less, 94, false},
        {XK_greater, 60, true},
    };
    for (const Case& c : cases) {
        // Starting from the opposite answer means a correct value afterwards shows UsKeyByKeysym
        // wrote it rather than leaving it.
        bool shifted = !c.shifted;
        const UsKey* k = UsKeyByKeysym(c.keysym, &shifted);
        ASSERT_NE(k, nullptr) << "keysym 0x" << std::hex << c.keysym;
        EXPECT_EQ(k->keycode, c.keycode) << "keysym 0x" << std::hex << c.keysym;
        EXPECT_EQ(shifted, c.shifted) << "keysym 0x" << std::hex << c.keysym;
    }
    bool shifted = false;
    // A symbol with no key in the US layout gives nullptr.
    EXPECT_EQ(UsKeyByKeysym(XK_EuroSign, &shifted), nullptr);
}

// The key state lives in the library, not the fixture, so it is reset on both sides of each test
// to keep one test's keys from showing in the next.
class KeyState : public ::testing::Test {
protected:
    void SetUp() override { ResetKeyState(); }
    void TearDown() override { ResetKeyState(); }

    // Only copied into snapshots and messages here; no window is created for it.
    HWND window = reinterpret_cast<HWND>(0x10);

    // Posts a key as the backend does and returns the message the program will take.
    MSG Post(UINT msg, UINT vk, bool shift, bool hasText = false, char text = 0) {
        // Anything other than a down message counts as a release.
        const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
        // A repeat count of 1 in the low word.
        LPARAM lParam = 1;
        // NoteKeyPosted reports whether the key was already down when posted; on a down that sets
        // bit 30, marking a repeat, as the held-key test expects.
        if (NoteKeyPosted(vk, down) && down)
            lParam |= 1L << 30;
        // A release always has bit 30 (previously down) and bit 31 (going up) set.
        if (!down)
            lParam |= (1L << 30) | (1L << 31);
        KeySnapshot s;
        s.hwnd = window;
        s.msg = msg;
        s.vk = vk;
        s.lParam = lParam;
        s.shift = shift;
        s.hasText = hasText;
        s.text = text;
        // The snapshot keeps Shift and the typed text as they were at posting; the matching
        // NoteKeyMessageTaken applies them, so the state follows messages as they are taken, not
        // as they are posted.
        KeepKeySnapshot(s);
        MSG m{};
        m.hwnd = window;
        m.message = msg;
        m.wParam = vk;
        m.lParam = lParam;
        return m;
    }
};

TEST_F(KeyState, EachTakenMessageBringsTheKeyboardItWasPostedWith) {
    // Shift+8 and then a plain 8 queued before either is taken.
    const MSG shiftedDown = Post(WM_KEYDOWN, '8', true, true, '*');
    const MSG shiftedUp = Post(WM_KEYUP, '8', true);
    const MSG plainDown = Post(WM_KEYDOWN, '8', false, true, '8');
    // Nothing is applied while the messages are only queued.
    EXPECT_FALSE(IsKeyDown('8'));

    NoteKeyMessageTaken(shiftedDown);
    EXPECT_TRUE(IsKeyDown('8'));
    EXPECT_TRUE(IsKeyDown(VK_SHIFT));
    // The typed character comes from the snapshot, not from the table, which gives '8' for
    // Shift+8.
    EXPECT_EQ(CharacterTypedBy('8'), '*');

    NoteKeyMessageTaken(shiftedUp);
    EXPECT_FALSE(IsKeyDown('8'));

    NoteKeyMessageTaken(plainDown);
    // Shift was released between the snapshots, and taking the plain 8 brings that state in.
    EXPECT_FALSE(IsKeyDown(VK_SHIFT));
    EXPECT_EQ(CharacterTypedBy('8'), '8');
}

TEST_F(KeyState, AHeldKeyIsARepeatUntilReleased) {
    const MSG first = Post(WM_KEYDOWN, 'A', false, true, 'a');
    const MSG repeat = Post(WM_KEYDOWN, 'A', false, true, 'a');
    Post(WM_KEYUP, 'A', false);
    const MSG again = Post(WM_KEYDOWN, 'A', false, true, 'a');
    // Bit 30 is clear on the first down, set on the second while the key is held, and clear again
    // after the release.
    EXPECT_EQ(first.lParam & (1L << 30), 0);
    EXPECT_NE(repeat.lParam & (1L << 30), 0);
    EXPECT_EQ(again.lParam & (1L << 30), 0);
}

TEST_F(KeyState, KeysAProgramPostsMoveOnlyTheirOwnKeyAndTypeByTheTable) {
    NoteKeyMessageTaken(Post(WM_KEYDOWN, VK_SHIFT, true));
    MSG posted{};
    posted.hwnd = window;
    posted.message = WM_KEYDOWN;
    posted.wParam = 'Q';
    // A message with no snapshot from Post changes only its own key, so Shift stays down from the
    // earlier message.
    NoteKeyMessageTaken(posted);
    EXPECT_TRUE(IsKeyDown('Q'));
    EXPECT_TRUE(IsKeyDown(VK_SHIFT));
    // With no snapshot text the table types the key, and with Shift down 'Q' stays uppercase.
    EXPECT_EQ(CharacterTypedBy('Q'), 'Q');
    posted.message = WM_KEYUP;
    NoteKeyMessageTaken(posted);
    EXPECT_FALSE(IsKeyDown('Q'));
    // A key the toolkit said types nothing keeps typing nothing (Delete's 127 is no WM_CHAR).
    NoteKeyMessageTaken(Post(WM_KEYDOWN, VK_RETURN, false, true, 0));
    EXPECT_EQ(CharacterTypedBy(VK_RETURN), 0);
    // 0x1000 is outside the tables, so it is never down and types nothing.
    EXPECT_FALSE(IsKeyDown(0x1000));
    EXPECT_EQ(CharacterTypedBy(0x1000), 0);
}

} // namespace
