// Dialog templates, dialog keys and key tables.
#include "test_support.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

// Control ids shared by the templates, the dialog procedure and the tests.
const int IDC_VALUE = 1001;
const int IDC_LIST = 1002;
const int IDC_CALC = 1003;

// Coordinates are in dialog units. The tab order follows this array, and the static label is no
// tab stop, so Tab goes from the edit field to the list. BS_DEFPUSHBUTTON makes Calculate the
// button that DM_GETDEFID reports and that Enter presses.
const RES_DLGITEM kFormItems[] = {
    {"Static", IDC_STATIC, "&Input Value:", WS_VISIBLE | SS_LEFT, 7, 7, 60, 8},
    {"Edit", IDC_VALUE, "0", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 7, 18, 80, 12},
    {"ListBox", IDC_LIST, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, 7, 36,
     80, 60},
    {"Button", IDC_CALC, "&Calculate", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 80, 60, 14},
    {"Button", IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 170, 80, 50, 14},
};
// Two lists side by side, only the first with notifications.
const int IDC_LIST2 = 1004;
// Both lists are tab stops and sorted, so Tab goes from the first to the second.
const RES_DLGITEM kListsItems[] = {
    {"ListBox", IDC_LIST, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, 7, 7,
     80, 60},
    {"ListBox", IDC_LIST2, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_SORT, 100, 7, 80, 60},
};
// Templates found by ids 101 and 102 through MAKEINTRESOURCEA; the Form dialog is 271 by 202
// dialog units, which the first test converts to pixels.
const RES_DIALOG kDialogs[] = {
    {101, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 34, 22, 271, 202, "Form",
     "MS Sans Serif", 8, kFormItems},
    {102, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 34, 22, 200, 80, "Lists",
     "MS Sans Serif", 8, kListsItems},
};
// Each entry is flags, key and command; FVIRTKEY makes the key a virtual-key code, and FCONTROL or
// FSHIFT require that modifier.
const ACCEL kKeys[] = {
    {FVIRTKEY | FCONTROL, 'N', 57600},
    {FVIRTKEY | FCONTROL, 'C', 57634},
    {FVIRTKEY | FSHIFT, VK_INSERT, 57637},
    {FVIRTKEY, VK_F1, 57670},
};
// The key table test loads this table as resource 2.
const RES_ACCELTABLE kKeyTables[] = {{2, kKeys}};
// Installed for each test by the fixture's SetUp.
const RESOURCE_TABLE kResources = {.accelerators = kKeyTables, .dialogs = kDialogs};

// Records WM_INITDIALOG and WM_COMMAND with their wParam, in arrival order.
struct DialogLog {
    std::vector<std::pair<UINT, WPARAM>> messages;
};
DialogLog g_dialog;

// Returns TRUE for WM_INITDIALOG so the dialog manager sets the default focus, and FALSE otherwise
// so other messages keep their default handling.
INT_PTR CALLBACK RecordingDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG || msg == WM_COMMAND)
        g_dialog.messages.emplace_back(msg, wParam);
    // A click on Cancel or Calculate ends the dialog with the button's id as its result, which is
    // how the modal test gets IDCANCEL.
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDC_CALC) &&
        HIWORD(wParam) == BN_CLICKED) {
        EndDialog(dlg, LOWORD(wParam));
        return TRUE;
    }
    return msg == WM_INITDIALOG;
}

// Compares the whole wParam, so both the control id and the notification code must match.
bool SawCommand(WPARAM wParam) {
    for (const auto& [msg, w] : g_dialog.messages)
        if (msg == WM_COMMAND && w == wParam)
            return true;
    return false;
}

class Dialogs : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        SetModuleResources(&kResources);
        // The log is global, so it is cleared before each test.
        g_dialog = {};
    }
    // Runs the dialog's own message loop with IsDialogMessageA, as a modeless dialog's owner does.
    void Pump(HWND dlg) {
        // The filter holds this dialog's handle; it is cleared afterwards so it does not outlive
        // the pump.
        win32test::SetMessageFilter([dlg](MSG& msg) { return IsDialogMessageA(dlg, &msg) != 0; });
        win32test::PumpMessages();
        win32test::SetMessageFilter(nullptr);
    }
};

} // namespace

TEST_F(Dialogs, DialogUnitsOfTheDialogFontAreNearSixByThirteen) {
    HWND owner = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101), owner,
                                  RecordingDialogProc, 0);
    ASSERT_NE(dlg, nullptr);
    // GetParent of a popup returns its owner.
    EXPECT_EQ(GetParent(dlg), owner) << "owned";
    EXPECT_FALSE(IsChild(owner, dlg)) << "but a window of its own";
    // Four horizontal and eight vertical dialog units are one average character of the dialog
    // font, here 6 by 13 pixels.
    RECT units{0, 0, 4, 8};
    MapDialogRect(dlg, &units);
    EXPECT_EQ(units.right, 6);
    EXPECT_EQ(units.bottom, 13);
    RECT client;
    GetClientRect(dlg, &client);
    EXPECT_EQ(client.right, MulDiv(271, 6, 4));
    // For example, 202 units high gives 202 * 13 / 8 = 328.25, so 328 pixels.
    EXPECT_EQ(client.bottom, MulDiv(202, 13, 8));
    RECT r, c;
    GetWindowRect(GetDlgItem(dlg, IDC_VALUE), &r);
    POINT origin{0, 0};
    ClientToScreen(dlg, &origin);
    EXPECT_EQ(r.left - origin.x, MulDiv(7, 6, 4));
    // The edit field's top, 18 units, maps to 18 * 13 / 8 = 29.25, so 29 pixels below the client
    // origin.
    EXPECT_EQ(r.top - origin.y, MulDiv(18, 13, 8));
    GetClientRect(owner, &c);
    // WM_INITDIALOG is the first message the procedure records.
    EXPECT_EQ(g_dialog.messages.front().first, static_cast<UINT>(WM_INITDIALOG));
    // The LOWORD of DM_GETDEFID is the id of the BS_DEFPUSHBUTTON.
    EXPECT_EQ(LOWORD(SendMessageA(dlg, DM_GETDEFID, 0, 0)), IDC_CALC);
    EXPECT_EQ(win32test::WindowText(GetDlgItem(dlg, IDC_VALUE)), "0");
}

TEST_F(Dialogs, TabMovesAmongTabStopsAndEnterPressesTheDefaultButton) {
    HWND owner = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101), owner,
                                  RecordingDialogProc, 0);
    ShowWindow(dlg, SW_SHOW);
    SetFocus(GetDlgItem(dlg, IDC_VALUE));
    // The static label is skipped because it is not a tab stop.
    win32test::PressKey(VK_TAB, '\t');
    Pump(dlg);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_LIST));
    win32test::PressKey(VK_TAB, '\t', win32test::KEYMOD_SHIFT);
    Pump(dlg);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_VALUE));
    win32test::TypeText("5");
    Pump(dlg);
    EXPECT_EQ(win32test::WindowText(GetDlgItem(dlg, IDC_VALUE)), "5") << "Tab selected it all";
    // With the focus in the edit field, Enter in a dialog presses the default button, Calculate.
    win32test::PressKey(VK_RETURN, '\r');
    Pump(dlg);
    EXPECT_TRUE(SawCommand(MAKEWPARAM(IDC_CALC, BN_CLICKED)));
}

// A list with no selection takes its first Down as choosing the item at the caret, the first
// item of a freshly filled list, whether it was filled while it had the focus or got the focus
// by Tab afterwards.
TEST_F(Dialogs, TheFirstDownInAListWithoutSelectionSelectsItsFirstItemHoweverItGotTheFocus) {
    HWND owner = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(102), owner,
                                  RecordingDialogProc, 0);
    ASSERT_NE(dlg, nullptr);
    ShowWindow(dlg, SW_SHOW);
    HWND first = GetDlgItem(dlg, IDC_LIST), second = GetDlgItem(dlg, IDC_LIST2);
    // The first list gets the focus before it is filled; the second gets it later by Tab.
    SetFocus(first);
    Pump(dlg);
    for (HWND list : {first, second}) {
        SendMessageA(list, LB_RESETCONTENT, 0, 0);
        // After sorting the lists read "Ang", "cm", "ft", so index 0 is "Ang".
        for (const char* name : {"ft", "Ang", "cm"})
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    // Cleared so only the selection changes caused by the keys are counted.
    g_dialog = {};
    win32test::PressKey(VK_DOWN);
    Pump(dlg);
    win32test::PressKey(VK_TAB, '\t');
    Pump(dlg);
    ASSERT_EQ(GetFocus(), second);
    win32test::PressKey(VK_DOWN);
    Pump(dlg);
    char text[16] = "";
    for (HWND list : {first, second}) {
        ASSERT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
        SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, "Ang");
    }
    std::vector<WPARAM> changes;
    for (const auto& [msg, w] : g_dialog.messages)
        if (msg == WM_COMMAND && HIWORD(w) == LBN_SELCHANGE)
            changes.push_back(w);
    EXPECT_EQ(changes, std::vector<WPARAM>{MAKEWPARAM(IDC_LIST, LBN_SELCHANGE)})
        << "one change, from the list with LBS_NOTIFY only";
    // From index 0 the next Down selects index 1.
    win32test::PressKey(VK_DOWN);
    Pump(dlg);
    EXPECT_EQ(SendMessageA(second, LB_GETCURSEL, 0, 0), 1) << "then Down moves on";
}

TEST_F(Dialogs, EscapeCancelsAndAltMnemonicPressesTheButton) {
    HWND owner = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101), owner,
                                  RecordingDialogProc, 0);
    ShowWindow(dlg, SW_SHOW);
    SetFocus(GetDlgItem(dlg, IDC_LIST));
    // Alt with the mnemonic of "&Calculate" presses that button even though the focus is on the
    // list.
    win32test::PressKey('C', 'c', win32test::KEYMOD_ALT);
    Pump(dlg);
    EXPECT_TRUE(SawCommand(MAKEWPARAM(IDC_CALC, BN_CLICKED)));
    win32test::PressKey(VK_ESCAPE, 27);
    Pump(dlg);
    EXPECT_TRUE(SawCommand(MAKEWPARAM(IDCANCEL, BN_CLICKED)));
}

TEST_F(Dialogs, AModalDialogRunsUntilEndDialogAndDisablesItsOwnerMeanwhile) {
    HWND owner = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    bool ownerEnabledInside = true;
    // The test relies on this running while DialogBoxParamA below is still in its loop, since that
    // call returns only after the dialog ends: it records the owner's state, then clicks Cancel.
    win32test::RunWhenIdle([&] {
        HWND dlg = win32test::FindTopLevel(nullptr, "Form");
        ASSERT_NE(dlg, nullptr);
        ownerEnabledInside = IsWindowEnabled(owner);
        win32test::ClickChildByText(dlg, "Cancel");
    });
    INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101), owner,
                                     RecordingDialogProc, 0);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_FALSE(ReceivedOf(WM_ENTERIDLE).empty()) << "the owner hears of the idle dialog";
    // The owner is enabled again once the dialog has ended.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(win32test::FindTopLevel(nullptr, "Form"), nullptr);
    // No template has id 999, so DialogBoxParamA fails with -1.
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(999), owner,
                              RecordingDialogProc, 0),
              -1);
}

TEST_F(Dialogs, AForgottenModalDialogIsEndedByTheWatchdog) {
    HWND owner = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    std::string expired;
    // Nothing clicks the dialog, so only the watchdog ends it after 100 milliseconds; the test
    // expects its report to name the caption and the dialog's result to be IDCANCEL.
    win32test::SetModalWatchdog(100, [&](const std::string& what) { expired = what; });
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101), owner,
                              RecordingDialogProc, 0),
              IDCANCEL);
    EXPECT_NE(expired.find("Form"), std::string::npos);
}

// A message box is a dialog window of its owner: caption and close button but no minimise or
// maximise button, and wide enough to show its caption whole on a title bar (the converter's
// framework caption is much wider than its short messages). Once it is closed, the owner has the
// focus back where it was.
TEST_F(Dialogs, AMessageBoxIsAFixedDialogAsWideAsItsCaptionAndGivesTheFocusBack) {
    HWND owner = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 20,
                                owner, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    SetFocus(edit);
    win32test::SetMessageBoxHook(nullptr);
    const char caption[] = "Meravin 1.0  Windows Application";
    int width = 0, captionWidth = 0;
    Qt::WindowFlags flags;
    bool seen = false;
    // While MessageBoxA blocks, this timer fires every 10 milliseconds and checks for the visible
    // modal box. The seen flag makes it measure only once, then it closes the box.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || seen)
            return;
        seen = true;
        QFont title = box->font();
        title.setBold(true);
        // A bold copy of the box's font stands in for the title font when measuring the caption.
        captionWidth = QFontMetrics(title).horizontalAdvance(QString::fromLatin1(caption));
        width = box->width();
        flags = box->windowFlags();
        box->close();
    });
    poll.start(10);
    EXPECT_EQ(MessageBoxA(owner, "No.", caption, MB_OK | MB_ICONEXCLAMATION), IDOK);
    ASSERT_TRUE(seen) << "no box was shown";
    // Beside the caption, a title bar holds the system menu icon and the title buttons.
    EXPECT_GE(width, captionWidth + 4 * GetSystemMetrics(SM_CYCAPTION))
        << "caption " << captionWidth << " px, box " << width << " px";
    // A close button only; the box cannot be minimised or maximised.
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // After the box closes, the owner is active again and the edit field has the focus it had
    // before.
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), edit);
}

struct KeyTableCase {
    const char* name;
    UINT vk;
    // The character the key types with its modifiers, such as 14 for Ctrl+N and 3 for Ctrl+C, or 0
    // for keys that type none.
    char ch;
    unsigned modifiers;
    int command; // 0: no match
};

TEST_F(Dialogs, KeyTablesMatchKeysWithExactlyTheirModifiers) {
    // Plain N and Ctrl+Shift+N must not match the Ctrl+N entry, because an entry matches only with
    // exactly its modifiers.
    const KeyTableCase cases[] = {
        {"CtrlN", 'N', 14, win32test::KEYMOD_CONTROL, 57600},
        {"PlainN", 'N', 'n', win32test::KEYMOD_NONE, 0},
        {"CtrlShiftN", 'N', 14, win32test::KEYMOD_CONTROL | win32test::KEYMOD_SHIFT, 0},
        {"CtrlC", 'C', 3, win32test::KEYMOD_CONTROL, 57634},
        {"ShiftInsert", VK_INSERT, 0, win32test::KEYMOD_SHIFT, 57637},
        {"F1", VK_F1, 0, win32test::KEYMOD_NONE, 57670},
    };
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(2));
    ASSERT_NE(table, nullptr);
    // TranslateAcceleratorA turns a matching key into WM_COMMAND and returns nonzero when it did.
    win32test::SetMessageFilter(
        [&](MSG& msg) { return TranslateAcceleratorA(hwnd, table, &msg) != 0; });
    for (const KeyTableCase& c : cases) {
        SetFocus(hwnd);
        g_received.clear();
        // Modifiers go down before the key and come up after it in reverse order, so they are held
        // when the key is translated.
        if (c.modifiers & win32test::KEYMOD_SHIFT)
            win32test::KeyDown(VK_SHIFT, 0);
        if (c.modifiers & win32test::KEYMOD_CONTROL)
            win32test::KeyDown(VK_CONTROL, 0, c.modifiers & win32test::KEYMOD_SHIFT);
        win32test::PressKey(c.vk, c.ch, c.modifiers);
        if (c.modifiers & win32test::KEYMOD_CONTROL)
            win32test::KeyUp(VK_CONTROL, 0, c.modifiers & win32test::KEYMOD_SHIFT);
        if (c.modifiers & win32test::KEYMOD_SHIFT)
            win32test::KeyUp(VK_SHIFT, 0);
        win32test::PumpMessages();
        auto commands = ReceivedOf(WM_COMMAND);
        if (c.command == 0) {
            EXPECT_TRUE(commands.empty()) << c.name;
        } else {
            ASSERT_EQ(commands.size(), 1u) << c.name;
            // A HIWORD of 1 marks a command that came from a key table.
            EXPECT_EQ(commands[0].wParam, MAKEWPARAM(c.command, 1)) << c.name;
            EXPECT_TRUE(ReceivedOf(WM_CHAR).empty()) << c.name << ": the key types nothing";
        }
    }
    win32test::SetMessageFilter(nullptr);
}

namespace {

// What a dialog procedure answers the colour messages of the dialog, its texts and its buttons
// with; no brush leaves them to the dialog manager.
struct ColourAnswer {
    const char* label;
    COLORREF back;
    COLORREF text;
    // When false the procedure returns no brush, leaving the colours to the dialog manager.
    bool answers;
};

// Makes gtest print a case by its label.
void PrintTo(const ColourAnswer& a, std::ostream* os) {
    *os << a.label;
}

// Set by each parameterised test before its dialog is created and read by ColouringDialogProc;
// TearDown deletes the brush.
HBRUSH g_answerBrush = nullptr;
COLORREF g_answerText = 0;
COLORREF g_answerBack = 0;
std::vector<std::pair<UINT, LPARAM>> g_colourAsks;

// Records every colour message in the range WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC with the handle
// in lParam, and answers each of them except those from edit fields and list boxes. For these
// messages a dialog procedure returns the brush itself rather than TRUE.
INT_PTR CALLBACK ColouringDialogProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) {
        g_colourAsks.emplace_back(msg, lParam);
        if (g_answerBrush && msg != WM_CTLCOLOREDIT && msg != WM_CTLCOLORLISTBOX) {
            SetTextColor(reinterpret_cast<HDC>(wParam), g_answerText);
            SetBkColor(reinterpret_cast<HDC>(wParam), g_answerBack);
            return reinterpret_cast<INT_PTR>(g_answerBrush);
        }
    }
    return FALSE;
}

// Matches the message and the handle together.
bool Asked(UINT msg, HWND from) {
    return std::find(g_colourAsks.begin(), g_colourAsks.end(),
                     std::pair<UINT, LPARAM>(msg, reinterpret_cast<LPARAM>(from))) !=
           g_colourAsks.end();
}

class DialogColours : public Dialogs, public testing::WithParamInterface<ColourAnswer> {
protected:
    // Frees the brush only after the test has destroyed its dialog.
    void TearDown() override {
        if (g_answerBrush)
            DeleteObject(g_answerBrush);
        g_answerBrush = nullptr;
        g_colourAsks.clear();
        Dialogs::TearDown();
    }
};

} // namespace

// The dialog's background, its texts (background and text colour) and what lies behind its push
// buttons are painted as the dialog answers the colour messages, each asked with the control's
// handle; the face of a push button and the inside of an edit field keep the system's colours.
TEST_P(DialogColours, WhatTheDialogAnswersToTheColourMessagesIsPainted) {
    const ColourAnswer& a = GetParam();
    g_answerText = a.text;
    g_answerBack = a.back;
    // The "Nothing" case gives no brush, and its back colour is the grey the dialog manager is
    // expected to paint.
    g_answerBrush = a.answers ? CreateSolidBrush(a.back) : nullptr;
    HWND owner = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101), owner,
                                  ColouringDialogProc, 0);
    ASSERT_NE(dlg, nullptr);
    ShowWindow(dlg, SW_SHOW);
    win32test::PumpMessages();
    // The label is found by class and text because its id, IDC_STATIC, is not unique.
    HWND label = win32test::FindWindows(dlg, "Static", "&Input Value:").at(0);

    const win32test::Picture dialog = win32test::ClientPicture(dlg);
    const win32test::Picture text = win32test::ClientPicture(label);
    const win32test::Picture button = win32test::ClientPicture(GetDlgItem(dlg, IDC_CALC));
    const win32test::Picture field = win32test::ClientPicture(GetDlgItem(dlg, IDC_VALUE));
    ASSERT_GT(dialog.width, 0);
    ASSERT_GT(text.width, 0);
    EXPECT_EQ(dialog.at(2, 2), a.back);
    EXPECT_EQ(dialog.at(dialog.width - 2, dialog.height - 2), a.back);
    // The label's bottom-right pixel lies behind its text, not on a glyph.
    EXPECT_EQ(text.at(text.width - 1, text.height - 1), a.back) << "behind the text";
    EXPECT_TRUE(text.contains(a.text)) << "the text";
    // The button's face keeps the system grey whatever the dialog answers.
    EXPECT_EQ(button.at(3, 3), RGB(192, 192, 192)) << "the button's face";
    EXPECT_EQ(field.at(field.width / 2, 2), RGB(255, 255, 255)) << "the field";

    EXPECT_TRUE(Asked(WM_CTLCOLORDLG, dlg));
    EXPECT_TRUE(Asked(WM_CTLCOLORSTATIC, label));
    EXPECT_TRUE(Asked(WM_CTLCOLORBTN, GetDlgItem(dlg, IDC_CALC)));
    // Destroyed here so that no dialog remains when TearDown deletes the brush.
    DestroyWindow(dlg);
}

// Each case's label becomes the suffix of its test's name.
INSTANTIATE_TEST_SUITE_P(
    Answers, DialogColours,
    testing::Values(ColourAnswer{"TealAndYellow", RGB(0, 128, 128), RGB(255, 255, 0), true},
                    ColourAnswer{"Nothing", RGB(192, 192, 192), RGB(0, 0, 0), false}),
    [](const testing::TestParamInfo<ColourAnswer>& info) { return info.param.label; });
