// The dialog keys on a dialog made from a template, on the fake backend: Tab and Shift+Tab
// among the tab stops, the arrows within a group, Enter for the default command, Escape for
// Cancel, a mnemonic, and controls that keep the keys they ask for.
#include "dialog_template.h"
#include "dialogs.h"
#include "keys.h"
#include "model_support.h"

#include <string>
#include <vector>

namespace {

constexpr int kName = 10, kFirst = 11, kSecond = 12, kThird = 13, kList = 14, kOther = 15;

// Controls of the recording class. The list wants the arrows; the name field Tab too.
const RES_DLGITEM kItems[] = {
    {"TestWindow", kName, "&Name", WS_VISIBLE | WS_TABSTOP | WS_GROUP, 4, 4, 60, 12},
    {"TestWindow", kFirst, "&First", WS_VISIBLE | WS_TABSTOP | WS_GROUP, 4, 20, 60, 12},
    {"TestWindow", kSecond, "&Second", WS_VISIBLE, 4, 36, 60, 12},
    {"TestWindow", kThird, "&Third", WS_VISIBLE | WS_DISABLED, 4, 52, 60, 12},
    {"TestWindow", kList, "&List", WS_VISIBLE | WS_TABSTOP | WS_GROUP, 70, 4, 60, 40},
    {"TestWindow", kOther, "&Other", WS_TABSTOP | WS_GROUP, 70, 50, 60, 12}, // hidden
    {"TestWindow", IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | WS_GROUP, 70, 66, 60, 12},
};
const RES_DIALOG kTemplate{
    1, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 140, 84, "Keys", nullptr, 0, kItems};

std::vector<int> g_commands;

INT_PTR CALLBACK DialogProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND)
        g_commands.push_back(LOWORD(wParam));
    return msg == WM_INITDIALOG;
}

class DialogNavigation : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        g_commands.clear();
        CreateTestWindow(); // registers the controls' class
        win32::RegisterDialogClass();
        g_handler = [](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
            if (msg != WM_GETDLGCODE)
                return false;
            const int id = GetDlgCtrlID(hwnd);
            *result = id == kList ? DLGC_WANTARROWS : id == kName ? DLGC_WANTTAB : 0;
            return true;
        };
        // In memory, as the platform's binary template.
        static const std::vector<unsigned char> bytes = win32::DialogTemplateBytes(kTemplate);
        dlg = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()),
                                         nullptr, DialogProc, 0);
        ASSERT_NE(dlg, nullptr);
    }
    void TearDown() override {
        win32::ResetKeyState();
        ModelTest::TearDown();
    }

    // The key as the dialog's loop hands it over: to the control with the focus.
    bool Key(UINT message, WPARAM key) {
        MSG msg{};
        msg.hwnd = GetFocus();
        msg.message = message;
        msg.wParam = key;
        return IsDialogMessageA(dlg, &msg) != FALSE;
    }
    int FocusId() { return GetDlgCtrlID(GetFocus()); }
    void HoldShift(bool down) {
        MSG msg{};
        msg.message = down ? WM_KEYDOWN : WM_KEYUP;
        msg.wParam = VK_SHIFT;
        win32::NoteKeyMessageTaken(msg);
    }

    HWND dlg = nullptr;
};

TEST_F(DialogNavigation, TabGoesRoundTheUsableTabStopsAndShiftTabBack) {
    SetFocus(GetDlgItem(dlg, kFirst));
    // From First: the list, then Cancel (Other is hidden), then round to the name field.
    const int forward[] = {kList, IDCANCEL, kName};
    for (int id : forward) {
        EXPECT_TRUE(Key(WM_KEYDOWN, VK_TAB));
        EXPECT_EQ(FocusId(), id);
        if (id == kName)
            break;
    }
    // The name field keeps Tab for itself: it gets the key, the focus stays.
    g_received.clear();
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_TAB));
    PumpMessages();
    EXPECT_EQ(FocusId(), kName);
    EXPECT_EQ(ReceivedOf(WM_KEYDOWN, GetDlgItem(dlg, kName)).size(), 1u);

    SetFocus(GetDlgItem(dlg, kList));
    HoldShift(true);
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_TAB));
    EXPECT_EQ(FocusId(), kFirst);
    HoldShift(false);
}

TEST_F(DialogNavigation, ArrowsStayInTheGroupAndSkipWhatIsDisabled) {
    SetFocus(GetDlgItem(dlg, kFirst));
    const struct {
        WPARAM key;
        int focus;
    } steps[] = {{VK_DOWN, kSecond}, {VK_RIGHT, kFirst}, {VK_UP, kSecond}, {VK_LEFT, kFirst}};
    for (const auto& step : steps) {
        EXPECT_TRUE(Key(WM_KEYDOWN, step.key));
        EXPECT_EQ(FocusId(), step.focus) << "key 0x" << std::hex << step.key;
    }
    // The list keeps its arrows.
    SetFocus(GetDlgItem(dlg, kList));
    g_received.clear();
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_DOWN));
    PumpMessages();
    EXPECT_EQ(FocusId(), kList);
    EXPECT_EQ(ReceivedOf(WM_KEYDOWN, GetDlgItem(dlg, kList)).size(), 1u);
}

TEST_F(DialogNavigation, EnterEscapeAndMnemonicsGiveTheirCommands) {
    SetFocus(GetDlgItem(dlg, kList));
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_RETURN));
    EXPECT_EQ(g_commands, std::vector<int>{IDOK}); // no default button: IDOK
    SendMessageA(dlg, DM_SETDEFID, kSecond, 0);
    EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(kSecond, DC_HASDEFID));
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_RETURN));
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_EQ(g_commands, (std::vector<int>{IDOK, kSecond, IDCANCEL}));

    // A character the focused control does not want: the control with that mnemonic takes
    // the focus and is clicked; a disabled or hidden one is no candidate.
    g_received.clear();
    EXPECT_TRUE(Key(WM_CHAR, 'S'));
    EXPECT_EQ(FocusId(), kSecond);
    EXPECT_EQ(ReceivedOf(BM_CLICK, GetDlgItem(dlg, kSecond)).size(), 1u);
    EXPECT_TRUE(Key(WM_SYSCHAR, 't'));
    EXPECT_EQ(FocusId(), kSecond);
    EXPECT_TRUE(Key(WM_CHAR, 'o'));
    EXPECT_EQ(FocusId(), kSecond);
}

TEST_F(DialogNavigation, ItemTextsAndNumbersGoThroughTheControls) {
    EXPECT_TRUE(SetDlgItemInt(dlg, kName, static_cast<UINT>(-42), TRUE));
    char text[16];
    EXPECT_EQ(GetDlgItemTextA(dlg, kName, text, sizeof text), 3u);
    EXPECT_STREQ(text, "-42");
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(dlg, kName, &ok, TRUE)), -42);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GetDlgItemInt(dlg, kName, &ok, FALSE), 0u);
    EXPECT_FALSE(ok);
    EXPECT_EQ(GetDlgItemTextA(dlg, 99, text, sizeof text), 0u);
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(SetDlgItemTextA(dlg, 99, "x"));
    // Dialog units on the fake's 6 x 13 base units.
    RECT r{4, 8, 140, 84};
    ASSERT_TRUE(MapDialogRect(dlg, &r));
    EXPECT_EQ(r.left, 6);
    EXPECT_EQ(r.top, 13);
    EXPECT_EQ(r.right, 210);
    EXPECT_EQ(r.bottom, 137);
}

TEST_F(DialogNavigation, EndDialogHidesTheDialogAndKeepsItsResult) {
    EXPECT_TRUE(EndDialog(dlg, 7));
    EXPECT_FALSE(IsWindowVisible(dlg));
    EXPECT_FALSE(EndDialog(GetDlgItem(dlg, kName), 1)); // not a dialog
    DestroyWindow(dlg);
    EXPECT_FALSE(EndDialog(dlg, 1));
}

} // namespace
