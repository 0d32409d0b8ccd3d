// Key tables: which entry a key message matches, by key and exact modifiers.
#include "keys.h"

#include <gtest/gtest.h>

using namespace win32;

namespace {

// Modifier bits for a test case. kAltBit is not a held key: Hold has no entry for it, and the loop
// below uses it only to set bit 29 of lParam.
enum : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4, kAltBit = 8 };

// Holds exactly the given modifiers, as keys a program posted and then took.
void Hold(unsigned modifiers) {
    // Cases run one after another in a single test, so earlier held keys are cleared first and
    // only the listed modifiers count.
    ResetKeyState();
    const struct {
        unsigned bit;
        UINT vk;
    } keys[] = {{kShift, VK_SHIFT}, {kCtrl, VK_CONTROL}, {kAlt, VK_MENU}};
    for (const auto& k : keys)
        if (modifiers & k.bit) {
            MSG down{};
            down.message = WM_KEYDOWN;
            down.wParam = k.vk;
            NoteKeyMessageTaken(down);
        }
}

// Entries with FVIRTKEY match key-down messages by virtual key. Entries without it match
// characters by code and case: 'q' matches WM_CHAR 'q' but not WM_KEYDOWN 'Q'. FALT character
// entries match only WM_SYSCHAR.
const ACCEL kEntries[] = {
    {FVIRTKEY | FCONTROL, 'N', 57600},
    {FVIRTKEY | FCONTROL, 'C', 57634},
    {FVIRTKEY | FSHIFT, VK_INSERT, 57637},
    {FVIRTKEY, VK_F1, 57670},
    {FVIRTKEY | FALT, VK_BACK, 57643},
    {FVIRTKEY | FCONTROL | FSHIFT, 'N', 100},
    {0, 'q', 200},        // the character q
    {FALT, 'x', 201},     // Alt+x as a character
    {FVIRTKEY, 'N', 300}, // after Ctrl+N: only N alone comes here
};
const RES_ACCELTABLE kTable{2, kEntries};

struct Case {
    const char* name;
    UINT message;
    WPARAM key;
    unsigned modifiers;
    // -1 means no entry matches the message.
    int command; // -1: none
};

TEST(KeyTables, KeysMatchTheFirstEntryWithExactlyTheirModifiers) {
    // Held modifiers must equal an entry's modifiers exactly, so Ctrl+Alt+N matches nothing. A
    // plain character entry still matches with Ctrl held, and WM_SYSCHAR 'q' finds no entry
    // because only the FALT entry takes system characters.
    const Case cases[] = {
        {"CtrlN", WM_KEYDOWN, 'N', kCtrl, 57600},
        {"PlainN", WM_KEYDOWN, 'N', kNone, 300},
        {"CtrlShiftN", WM_KEYDOWN, 'N', kCtrl | kShift, 100},
        {"CtrlAltN", WM_KEYDOWN, 'N', kCtrl | kAlt, -1},
        {"CtrlC", WM_KEYDOWN, 'C', kCtrl, 57634},
        {"ShiftInsert", WM_KEYDOWN, VK_INSERT, kShift, 57637},
        {"Insert", WM_KEYDOWN, VK_INSERT, kNone, -1},
        {"F1", WM_KEYDOWN, VK_F1, kNone, 57670},
        {"ShiftF1", WM_KEYDOWN, VK_F1, kShift, -1},
        {"AltBackspaceHeld", WM_SYSKEYDOWN, VK_BACK, kAlt, 57643},
        {"AltBackspaceByContextBit", WM_SYSKEYDOWN, VK_BACK, kAltBit, 57643},
        {"CtrlNReleased", WM_KEYUP, 'N', kCtrl, -1},
        {"CharacterQ", WM_CHAR, 'q', kNone, 200},
        {"CharacterQWithCtrlHeld", WM_CHAR, 'q', kCtrl, 200},
        {"SysCharQ", WM_SYSCHAR, 'q', kAlt, -1},
        {"SysCharX", WM_SYSCHAR, 'x', kAlt, 201},
        {"CharacterXWithoutAlt", WM_CHAR, 'x', kNone, -1},
        {"KeyDownOfQIsNoCharacter", WM_KEYDOWN, 'Q', kNone, -1},
        {"CharacterNIsNoVirtualKey", WM_CHAR, 'N', kCtrl, -1},
        {"Paint", WM_PAINT, 'N', kCtrl, -1},
    };
    for (const Case& c : cases) {
        Hold(c.modifiers);
        MSG msg{};
        msg.message = c.message;
        msg.wParam = c.key;
        // Only the kAltBit case sets bit 29. No Alt is held in that case, yet it expects 57643, so
        // the match also takes Alt from this bit.
        msg.lParam = (c.modifiers & kAltBit) ? (1L << 29) : 0;
        EXPECT_EQ(MatchAccelerator(kTable, msg), c.command) << c.name;
    }
    // Leaves no modifier held for later tests.
    ResetKeyState();
}

} // namespace
