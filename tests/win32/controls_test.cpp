// Standard controls: edit fields, list boxes, statics, dialogs and their keys.
#include "test_support.h"

#include <algorithm>

namespace {

// Creates a visible child with a sunken edge at 10,10, 120 by 100 pixels. The id travels as the
// menu handle, which for a child window is its control id, so it comes back as the LOWORD of the
// WM_COMMAND notifications it sends its parent.
HWND CreateControl(HWND parent, const char* cls, int id, DWORD style, const char* text = "") {
    return CreateWindowExA(WS_EX_CLIENTEDGE, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 120,
                           100, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

// Collects, in the order received, the notification codes (HIWORD of wParam) of every recorded
// WM_COMMAND whose LOWORD is this control's id; other controls' commands are skipped.
std::vector<UINT> Notifications(int id) {
    std::vector<UINT> codes;
    for (const Received& r : ReceivedOf(WM_COMMAND))
        if (LOWORD(r.wParam) == id)
            codes.push_back(HIWORD(r.wParam));
    return codes;
}

} // namespace

using Controls = Win32Test;

TEST_F(Controls, TypingIntoAnEditFieldChangesItsTextAndNotifies) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND edit = CreateControl(hwnd, "Edit", 7, ES_AUTOHSCROLL | WS_TABSTOP, "0");
    ASSERT_TRUE(win32test::Click(edit));
    win32test::PumpMessages();
    EXPECT_EQ(GetFocus(), edit);
    // Selects all of the initial "0" so the typed text replaces it wherever the click left the
    // caret.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    win32test::TypeText("12.5");
    win32test::PumpMessages();
    EXPECT_EQ(win32test::WindowText(edit), "12.5");
    // The accessible name of an edit field follows its current text, not its creation text.
    EXPECT_EQ(win32test::AccessibleName(edit), "12.5");
    auto codes = Notifications(7);
    EXPECT_NE(std::find(codes.begin(), codes.end(), EN_CHANGE), codes.end());
    // Backspace deletes the last character: "12.5" becomes "12.".
    win32test::PressKey(VK_BACK, '\b');
    win32test::PumpMessages();
    EXPECT_EQ(win32test::WindowText(edit), "12.");
    // Preset to 9 so the checks prove EM_GETSEL wrote both values.
    DWORD start = 9, end = 9;
    // On "12." the range 1 to 3 covers "2.".
    SendMessageA(edit, EM_SETSEL, 1, 3);
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
}

TEST_F(Controls, SetWindowTextOnAnEditFieldNotifiesAChange) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND edit = CreateControl(hwnd, "Edit", 8, ES_AUTOHSCROLL);
    // Clears the log so exactly one EN_CHANGE, from SetWindowTextA alone, is expected.
    g_received.clear();
    SetWindowTextA(edit, "42");
    EXPECT_EQ(win32test::WindowText(edit), "42");
    EXPECT_EQ(Notifications(8), (std::vector<UINT>{EN_CHANGE}));
    // Caps typed text at three characters, so typing "12345" into the emptied field keeps "123".
    SendMessageA(edit, EM_LIMITTEXT, 3, 0);
    SetWindowTextA(edit, "");
    SetFocus(edit);
    win32test::TypeText("12345");
    win32test::PumpMessages();
    EXPECT_EQ(win32test::WindowText(edit), "123");
}

// The modified flag, as the parent's EN_CHANGE handler sees it too: set by typing, not by text
// the program gave the field.
TEST_F(Controls, OnlyTypingMarksAnEditFieldModified) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND edit = CreateControl(hwnd, "Edit", 7, ES_AUTOHSCROLL);
    std::vector<LRESULT> seen;
    // Records EM_GETMODIFY at each EN_CHANGE from control 7, so the flag is read as the parent
    // would read it during the notification.
    g_handler = [&](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        if (msg == WM_COMMAND && LOWORD(wParam) == 7 && HIWORD(wParam) == EN_CHANGE)
            seen.push_back(SendMessageA(edit, EM_GETMODIFY, 0, 0));
        return false;
    };
    SetWindowTextA(edit, "1");
    SetFocus(edit);
    win32test::TypeText("2");
    win32test::PumpMessages();
    g_handler = nullptr;
    // The first change comes from SetWindowTextA and sees FALSE; the second comes from typing and
    // sees TRUE.
    EXPECT_EQ(seen, (std::vector<LRESULT>{FALSE, TRUE}));
    // Setting the text from the program clears the flag again.
    SetWindowTextA(edit, "3");
    EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
}

TEST_F(Controls, TheCaretStopsBlinkingAfterAFewSecondsWithoutInput) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND edit = CreateControl(hwnd, "Edit", 7, ES_AUTOHSCROLL);
    ASSERT_TRUE(win32test::Click(edit));
    win32test::PumpMessages();
    EXPECT_TRUE(win32test::IsCaretBlinking(edit));
    // Waits 3.5 seconds while dispatching everything else; the loop stops at the first WM_TIMER,
    // which it does not dispatch, or when GetMessageA returns 0.
    SetTimer(hwnd, 1, 3500, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) && msg.message != WM_TIMER)
        DispatchMessageA(&msg);
    EXPECT_FALSE(win32test::IsCaretBlinking(edit));
    // Any input starts the caret blinking again.
    win32test::TypeText("1");
    win32test::PumpMessages();
    EXPECT_TRUE(win32test::IsCaretBlinking(edit));
}

// The platform's list order: names folded to lower case, so signs and digits sort before
// letters.
TEST_F(Controls, ASortedListOrdersNamesFoldedToLowerCase) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND list = CreateControl(hwnd, "ListBox", 9, LBS_SORT | LBS_NOTIFY | WS_VSCROLL);
    // Added unsorted and in mixed case, so the order read back is the list's own.
    for (const char* name : {"Rankine", "kelvin", "Fahrenheit", "Celsius", "mi^2 [sq. miles]",
                             "m^2 [sq. meter]", "acre", "(x)", "10x"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    std::vector<std::string> items;
    int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[64];
        // LB_GETTEXT returns the length without the terminator, which must equal LB_GETTEXTLEN; 64
        // bytes hold the longest name here.
        int len =
            static_cast<int>(SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text)));
        EXPECT_EQ(len, static_cast<int>(SendMessageA(list, LB_GETTEXTLEN, i, 0)));
        items.push_back(text);
    }
    // "m^2" comes before "mi^2" because '^' (0x5E) sorts before 'i' (0x69).
    EXPECT_EQ(items,
              (std::vector<std::string>{"(x)", "10x", "acre", "Celsius", "Fahrenheit", "kelvin",
                                        "m^2 [sq. meter]", "mi^2 [sq. miles]", "Rankine"}));
    EXPECT_EQ(win32test::AccessibleItems(list), items) << "a screen reader reads the items";
    // With a start of -1 the search covers the whole list and ignores case, so "KELVIN" finds
    // "kelvin" at index 5, while the prefix "kelv" is not an exact match.
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("KELVIN")),
              5);
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("kelv")),
              LB_ERR);
}

TEST_F(Controls, OnlyTheUsersSelectionIsNotified) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND list = CreateControl(hwnd, "ListBox", 9, LBS_NOTIFY | WS_VSCROLL);
    for (const char* name : {"ft", "in", "mm"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    // Clearing the selection with -1 returns LB_ERR even though it succeeds.
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    win32test::PumpMessages();
    // Selections set by the program send no LBN_SELCHANGE, even with LBS_NOTIFY.
    EXPECT_TRUE(Notifications(9).empty());
    ASSERT_TRUE(win32test::ClickListItem(list, 1));
    win32test::PumpMessages();
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    auto clicked = Notifications(9);
    // One click gives exactly one LBN_SELCHANGE.
    EXPECT_EQ(std::count(clicked.begin(), clicked.end(), LBN_SELCHANGE), 1);
    ASSERT_TRUE(win32test::DoubleClickListItem(list, 1));
    win32test::PumpMessages();
    auto codes = Notifications(9);
    EXPECT_NE(std::find(codes.begin(), codes.end(), LBN_DBLCLK), codes.end());
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
}

// A list that is emptied and filled again shows its first item, wherever it was scrolled to.
TEST_F(Controls, ARefilledListShowsItsFirstItem) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND list = CreateControl(hwnd, "ListBox", 9, LBS_NOTIFY | WS_VSCROLL);
    auto fill = [&] {
        // Sixty items, "unit 100" to "unit 159", are far more than the 100-pixel-high list shows,
        // so it can scroll.
        for (int i = 0; i < 60; ++i) {
            const std::string name = "unit " + std::to_string(100 + i);
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
        win32test::PumpMessages();
    };
    fill();
    ASSERT_TRUE(win32test::ClickListItem(list, 55));
    win32test::PumpMessages();
    // Clicking item 55 scrolls it into view; this assertion makes sure the list really scrolled,
    // otherwise the refill would prove nothing.
    ASSERT_GT(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 40);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    fill();
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 0);
    RECT first{};
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    // A negative top would put the first item above the client area.
    EXPECT_GE(first.top, 0) << "the first item is shown";
}
