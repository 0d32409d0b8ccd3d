// The message-box policy (msgbox_policy.h) as two tables.
#include "msgbox_policy.h"

namespace win32 {
namespace {

struct ButtonSetRow {
    UINT type; // MB_OK .. MB_RETRYCANCEL
    MessageBoxButton buttons[kMaxMessageBoxButtons];
    int count;
    int closeAnswer;
};

// A box without Cancel still closes: MB_YESNO answers No, MB_ABORTRETRYIGNORE Ignore.
constexpr ButtonSetRow kButtonSets[] = {
    {MB_OK, {{IDOK, "OK"}}, 1, IDOK},
    {MB_OKCANCEL, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, 2, IDCANCEL},
    {MB_ABORTRETRYIGNORE,
     {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}},
     3,
     IDIGNORE},
    {MB_YESNOCANCEL, {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}, 3, IDCANCEL},
    {MB_YESNO, {{IDYES, "&Yes"}, {IDNO, "&No"}}, 2, IDNO},
    {MB_RETRYCANCEL, {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}}, 2, IDCANCEL},
};

struct IconRow {
    UINT icon; // MB_ICONHAND .. MB_ICONASTERISK
    MessageBoxIcon kind;
};

constexpr IconRow kIcons[] = {
    {MB_ICONHAND, MessageBoxIcon::Error},
    {MB_ICONQUESTION, MessageBoxIcon::Question},
    {MB_ICONEXCLAMATION, MessageBoxIcon::Warning},
    {MB_ICONASTERISK, MessageBoxIcon::Information},
};

} // namespace

MessageBoxPolicy MessageBoxPolicyOf(UINT type) {
    const ButtonSetRow* set = &kButtonSets[0];
    for (const ButtonSetRow& row : kButtonSets)
        if (row.type == (type & MB_TYPEMASK))
            set = &row;
    MessageBoxPolicy policy{};
    for (int i = 0; i < set->count; ++i)
        policy.buttons[i] = set->buttons[i];
    policy.count = set->count;
    const int def = static_cast<int>((type & MB_DEFMASK) >> 8);
    policy.defaultIndex = def < set->count ? def : 0;
    policy.closeAnswer = set->closeAnswer;
    policy.icon = MessageBoxIcon::None;
    for (const IconRow& row : kIcons)
        if (row.icon == (type & MB_ICONMASK))
            policy.icon = row.kind;
    return policy;
}

int MessageBoxWidthForCaption(int captionWidth, int captionButton) {
    constexpr int kTitleBarItems = 4; // window icon, minimise, maximise, close
    constexpr int kMargins = 24;      // both ends of the bar and the gaps around the caption
    return captionWidth + kTitleBarItems * captionButton + kMargins;
}

} // namespace win32
