// The message-box policy: buttons, default, the answer of a closed box and the icon per type.
#include "msgbox_policy.h"

#include <gtest/gtest.h>

#include <string>

using namespace win32;

namespace {

// One row: the type flags passed in, then what MessageBoxPolicyOf must yield for them; name only
// labels failures.
struct PolicyCase {
    const char* name;
    UINT type;
    const char* buttons; // "answer:text" separated by blanks
    int defaultAnswer;
    int closeAnswer;
    MessageBoxIcon icon;
};

// Reads the first count buttons as answer:text joined by single spaces, in the row's format: an
// OK/Cancel policy with answers 1 and 2 gives "1:OK 2:Cancel".
std::string ButtonsOf(const MessageBoxPolicy& p) {
    std::string s;
    for (int i = 0; i < p.count; ++i)
        s += (i ? " " : "") + std::to_string(p.buttons[i].answer) + ":" + p.buttons[i].text;
    return s;
}

TEST(MessageBoxPolicy, EachTypeHasItsButtonsDefaultCloseAnswerAndIcon) {
    // Default flags pick a button by position: MB_DEFBUTTON2 on Abort/Retry/Ignore gives the
    // second, answer 4 (IDRETRY); MB_DEFBUTTON3 on Yes/No/Cancel gives Cancel, answer 2.
    const PolicyCase cases[] = {
        {"Ok", MB_OK, "1:OK", IDOK, IDOK, MessageBoxIcon::None},
        {"OkCancelWarning", MB_OKCANCEL | MB_ICONEXCLAMATION, "1:OK 2:Cancel", IDOK, IDCANCEL,
         MessageBoxIcon::Warning},
        {"AbortRetryIgnoreSecond", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2 | MB_ICONHAND,
         "3:Abort 4:Retry 5:Ignore", IDRETRY, IDIGNORE, MessageBoxIcon::Error},
        {"YesNoCancelThird", MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION,
         "6:&Yes 7:&No 2:Cancel", IDCANCEL, IDCANCEL, MessageBoxIcon::Question},
        {"YesNoClosedIsNo", MB_YESNO | MB_ICONASTERISK, "6:&Yes 7:&No", IDYES, IDNO,
         MessageBoxIcon::Information},
        {"RetryCancelSecond", MB_RETRYCANCEL | MB_DEFBUTTON2, "4:Retry 2:Cancel", IDCANCEL,
         IDCANCEL, MessageBoxIcon::None},
        // A default beyond the buttons falls back to the first; unknown sets are plain OK.
        {"OkThirdDefault", MB_OK | MB_DEFBUTTON3, "1:OK", IDOK, IDOK, MessageBoxIcon::None},
        {"YesNoFourthDefault", MB_YESNO | 0x300, "6:&Yes 7:&No", IDYES, IDNO, MessageBoxIcon::None},
        {"UnknownSet", 0x6 | MB_ICONQUESTION, "1:OK", IDOK, IDOK, MessageBoxIcon::Question},
        {"UnknownIcon", MB_OK | 0x50, "1:OK", IDOK, IDOK, MessageBoxIcon::None},
        // The modality and foreground flags change nothing here.
        {"SystemModal", MB_YESNO | MB_SYSTEMMODAL | MB_SETFOREGROUND, "6:&Yes 7:&No", IDYES, IDNO,
         MessageBoxIcon::None},
    };
    // All rows run in one test, so each failure carries the row's name.
    for (const PolicyCase& c : cases) {
        const MessageBoxPolicy p = MessageBoxPolicyOf(c.type);
        EXPECT_EQ(ButtonsOf(p), c.buttons) << c.name;
        // Checked before defaultIndex is used to index buttons; an ASSERT stops the test instead
        // of reading past count.
        ASSERT_LT(p.defaultIndex, p.count) << c.name;
        EXPECT_EQ(p.buttons[p.defaultIndex].answer, c.defaultAnswer) << c.name;
        EXPECT_EQ(p.closeAnswer, c.closeAnswer) << c.name;
        EXPECT_EQ(p.icon, c.icon) << c.name;
    }
}

} // namespace

TEST(MessageBoxPolicy, WidthLeavesRoomForTheWholeCaptionBesideIconAndTitleButtons) {
    const struct {
        int caption, button, least;
    } cases[] = {{240, 18, 240 + 4 * 18}, {0, 18, 4 * 18}, {240, 24, 240 + 4 * 24}};
    for (const auto& c : cases) {
        // The second check asks the width to grow one for one with the caption: 340 with 18 must
        // give width + 100.
        const int width = MessageBoxWidthForCaption(c.caption, c.button);
        EXPECT_GE(width, c.least) << c.caption << " " << c.button;
        // Wider by as much as its caption is.
        EXPECT_EQ(MessageBoxWidthForCaption(c.caption + 100, c.button), width + 100);
    }
}
