// Drives QOREN2's real frame and form through the window-system stand-in as a user would:
// menu commands, toolbar buttons, keys, clicks on list items, typing into fields, and the
// file dialogs and message boxes answered through the stand-in's hooks. Settings and files live
// in a temporary folder.
#include "main_frame.h"
#include "qoren_app.h"
#include "qoren_view.h"
#include "resource.h"
#include "win32_test.h"
#include "winres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <ostream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The test program's application object, as the real program has its own.
CQorenApp theApp;

namespace fs = std::filesystem;

namespace {

// Drives the converter's frame, form, menus, toolbar, file dialogs, profile and About box as a
// user would, then checks what the windows, message boxes and files show. SetUp gives each test a
// fresh per-process folder and settings location. Start initialises the application and creates
// its frame; tests then act through win32test and call Pump so queued messages and idle work run
// before anything is read. Hooks answer message boxes and file dialogs so nothing blocks, and the
// message-box log records each box. kCaption is the caption every error box must carry. Tests that
// need permissions to apply run in a child process as an unprivileged user.
constexpr char kCaption[] = "Meravin 1.0  Windows Application";

// The fixture shared by every test here. Parameterised suites derive from it together with
// WithParamInterface, so SetUp and TearDown wrap each row.
class Converter : public testing::Test {
protected:
    void SetUp() override {
        // The folder name carries the process ID, so test processes running at once do not share a
        // folder. Anything left from an earlier run with the same ID is removed first.
        dir = fs::temp_directory_path() / ("qoren2_test_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "config");
        // XDG_CONFIG_HOME moves the profile under the test folder;
        // ExitWritesTheRecentFilesToTheProfile checks that theApp.m_pszProfileName then lies in
        // dir / "config".
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        win32test::Reset();
        // Some tests install other resources, so each test starts again from ModuleResources.
        SetModuleResources(&ModuleResources);
        win32test::ClearMessageBoxLog();
        // Every message box is answered OK unless a test installs its own hook.
        win32test::SetMessageBoxHook([](const win32test::MessageBoxCall&) { return IDOK; });
        // A modal window still open when the watchdog expires is reported as a failure naming it,
        // so a box nobody closes fails the test instead of hanging it.
        win32test::SetModalWatchdog(
            5000, [](const std::string& what) { ADD_FAILURE() << "left open: " << what; });
        // Every dispatched message first goes through the application's PreTranslateMessage, which
        // is how its key table sees keys before the focused control does.
        win32test::SetMessageFilter([](MSG& msg) { return theApp.PreTranslateMessage(&msg) != 0; });
    }

    void TearDown() override {
        // AfxWinTerm runs while the message filter still points at theApp. The hooks are then
        // reset to empty functions, so none that captured a test's locals by reference outlives
        // the test.
        AfxWinTerm();
        win32test::SetMessageFilter({});
        win32test::SetFileDialogHook({});
        win32test::SetMessageBoxHook({});
        win32test::Reset();
        // Removing the folder also deletes the profile written under it, so no settings carry into
        // the next test.
        fs::remove_all(dir);
    }

    // Starts the program on a desktop of the given size, as the framework's entry does.
    void Start(int desktopWidth = 1024, int desktopHeight = 768) {
        // The desktop size is set before the frame is created, because the frame is centred on it,
        // as ConverterPlacement checks.
        win32test::SetDesktopSize(desktopWidth, desktopHeight);
        // The application is initialised with an empty command line and SW_SHOWNORMAL.
        ASSERT_TRUE(
            AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
        ASSERT_TRUE(theApp.InitInstance());
        ASSERT_NE(AfxGetMainWnd(), nullptr);
        // The last Pump lets start-up messages and idle work run, so tests can read the status
        // pane's "Ready" right after Start.
        Pump();
    }

    // Dispatches what is queued and lets the application have its idle time.
    void Pump() {
        win32test::PumpMessages();
        // OnIdle is called with a count from 0 upward until it returns false, the sequence the
        // framework's own idle loop uses. The second PumpMessages dispatches whatever idle
        // processing posted.
        for (LONG n = 0; theApp.OnIdle(n); ++n) {
        }
        win32test::PumpMessages();
    }

    HWND Frame() const { return AfxGetMainWnd()->m_hWnd; }
    // Searches the frame's windows by control ID and returns the first match, or nullptr when none
    // has that ID.
    HWND Child(int id) const {
        const auto found = win32test::FindWindows(Frame(), nullptr, nullptr, id);
        return found.empty() ? nullptr : found.front();
    }
    HWND ToolBar() const { return Child(ID_VIEW_TOOLBAR); }
    HWND StatusBar() const { return Child(ID_VIEW_STATUS_BAR); }
    std::string Text(int id) const { return win32test::WindowText(Child(id)); }

    // Pane 0 is the message pane; 1 to 3 are the lock indicators. The zero-filled 256-byte buffer
    // makes a pane that returns nothing read as an empty string.
    std::string StatusPane(int pane = 0) {
        char text[256] = {};
        SendMessageA(StatusBar(), SB_GETTEXTA, static_cast<WPARAM>(pane),
                     reinterpret_cast<LPARAM>(text));
        return text;
    }

    std::vector<std::string> ListItems(int id) {
        std::vector<std::string> items;
        HWND list = Child(id);
        // The count is read once, then each item is read by index into a zeroed 256-byte buffer.
        const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[256] = {};
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    // Returns LB_ERR when the list has no selection, as after a category change or a new document.
    int Selection(int id) { return static_cast<int>(SendMessageA(Child(id), LB_GETCURSEL, 0, 0)); }

    void Choose(UINT command) {
        // A fatal assertion here returns only from Choose, not from the test, but the failure is
        // still recorded and the test is marked failed.
        ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), command)) << command;
        Pump();
    }
    void PickUnit(int listId, const char* name) {
        HWND list = Child(listId);
        // A start of -1 searches the whole list; a name not in the current category fails the
        // assertion below, which reports that name.
        const int index = static_cast<int>(SendMessageA(
            list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name)));
        ASSERT_GE(index, 0) << name;
        ASSERT_TRUE(win32test::ClickListItem(list, index));
        Pump();
    }
    // Clicks into a field, selects its whole text and types over it.
    void TypeInto(int id, const char* text) {
        HWND field = Child(id);
        // Clicking first moves the focus into the field, as a user would; later tests check which
        // control has the focus.
        ASSERT_TRUE(win32test::Click(field));
        Pump();
        // Selecting 0 to -1 covers the whole text, which Delete removes, so the typed text
        // replaces the old value rather than extending it.
        SendMessageA(field, EM_SETSEL, 0, -1);
        win32test::PressKey(VK_DELETE);
        win32test::TypeText(text);
        Pump();
    }
    void Calculate() {
        ASSERT_TRUE(win32test::ClickChild(Frame(), IDC_CALCULATE));
        Pump();
    }
    void Key(UINT vk, unsigned modifiers = win32test::KEYMOD_NONE) {
        // No character goes with the key; tests that need the typed character call
        // win32test::PressKey directly.
        win32test::PressKey(vk, 0, modifiers);
        Pump();
    }
    // A conversion as the user does it: pick the category, the two units, type, Calculate.
    void Convert(UINT category, const char* value, const char* from, const char* to) {
        // The order matters: choosing the category refills both lists and clears their selections,
        // so the units must be picked after it.
        Choose(category);
        PickUnit(IDC_INPUT_UNITS, from);
        PickUnit(IDC_OUTPUT_UNITS, to);
        TypeInto(IDC_INPUT_VALUE, value);
        Calculate();
    }
    CQorenDoc* Document() {
        // The static_cast assumes the frame's active document is the program's document class.
        return static_cast<CQorenDoc*>(
            static_cast<CFrameWnd*>(AfxGetMainWnd())->GetActiveDocument());
    }
    std::string Contents(const fs::path& path) {
        // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

    // The per-test folder made in SetUp and removed in TearDown; tests put their files under it.
    fs::path dir;
};

// ---- Start-up and placement -----------------------------------------------------------------

TEST_F(Converter, StartsWithTitleBarsReadyAndEmptyLists) {
    // A fresh start shows the untitled document's name in the title, both bars visible, no
    // category chosen, and 0 in both fields.
    Start();
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
    ASSERT_NE(ToolBar(), nullptr);
    ASSERT_NE(StatusBar(), nullptr);
    EXPECT_TRUE(IsWindowVisible(ToolBar()));
    EXPECT_TRUE(IsWindowVisible(StatusBar()));
    EXPECT_EQ(StatusPane(), "Ready");
    EXPECT_TRUE(ListItems(IDC_INPUT_UNITS).empty());
    EXPECT_TRUE(ListItems(IDC_OUTPUT_UNITS).empty());
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "0");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0");
    // Calculate with no category and no units leaves the output at 0 and shows no message.
    Calculate();
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
}

TEST_F(Converter, StartsWithTheFocusInTheInputUnitsListAndTabsInTemplateOrder) {
    Start();
    EXPECT_EQ(GetFocus(), Child(IDC_INPUT_UNITS));
    // Each row is one Tab press and the control that must have the focus after it. Focus goes
    // forward through the five controls, wraps from Calculate to the input list, then moves back
    // two steps with Shift+Tab.
    const struct {
        int id;
        unsigned modifiers;
    } steps[] = {
        {IDC_OUTPUT_UNITS, win32test::KEYMOD_NONE},  {IDC_INPUT_VALUE, win32test::KEYMOD_NONE},
        {IDC_OUTPUT_VALUE, win32test::KEYMOD_NONE},  {IDC_CALCULATE, win32test::KEYMOD_NONE},
        {IDC_INPUT_UNITS, win32test::KEYMOD_NONE},   {IDC_CALCULATE, win32test::KEYMOD_SHIFT},
        {IDC_OUTPUT_VALUE, win32test::KEYMOD_SHIFT},
    };
    for (const auto& step : steps) {
        Key(VK_TAB, step.modifiers);
        EXPECT_EQ(GetFocus(), Child(step.id))
            << "expected " << step.id << ", focus on " << GetDlgCtrlID(GetFocus());
    }
}

// A desktop size and the top-left corner the frame must take on it.
struct PlacementRow {
    int desktopWidth, desktopHeight, left, top;
};

void PrintTo(const PlacementRow& r, std::ostream* os) {
    *os << r.desktopWidth << " x " << r.desktopHeight << " desktop -> (" << r.left << ", " << r.top
        << ")";
}

class ConverterPlacement : public Converter, public testing::WithParamInterface<PlacementRow> {};

TEST_P(ConverterPlacement, CentresA425By450Window) {
    const PlacementRow& r = GetParam();
    Start(r.desktopWidth, r.desktopHeight);
    RECT rc{};
    GetWindowRect(Frame(), &rc);
    EXPECT_EQ(rc.left, r.left);
    EXPECT_EQ(rc.top, r.top);
    EXPECT_EQ(rc.right - rc.left, 425);
    EXPECT_EQ(rc.bottom - rc.top, 450);
}

// The corners follow (desktop − frame) / 2 with the fraction dropped toward zero. 1024 x 768 gives
// (299.5, 159), so (299, 159), and 400 x 300 gives (−12.5, −75), so (−12, −75). A desktop smaller
// than the frame therefore puts the corner off screen rather than at 0.
INSTANTIATE_TEST_SUITE_P(Desktops, ConverterPlacement,
                         testing::Values(PlacementRow{1024, 768, 299, 159},
                                         PlacementRow{640, 480, 107, 15},
                                         PlacementRow{400, 300, -12, -75}),
                         [](const testing::TestParamInfo<PlacementRow>& info) {
                             // Test names such as 1024x768 are built from the desktop size.
                             return std::to_string(info.param.desktopWidth) + "x" +
                                    std::to_string(info.param.desktopHeight);
                         });

TEST_F(Converter, FormFitsTheFrameBetweenTheBars) {
    Start();
    HWND form = Child(AFX_IDW_PANE_FIRST);
    ASSERT_NE(form, nullptr);
    // The form adds scroll bars only when the frame leaves it too little room; at the default 425
    // x 450 it needs neither.
    const DWORD style = static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE));
    EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0u) << "no scroll bars at 425 x 450";
}

TEST_F(Converter, FormScrollsWhenTheFrameIsSmaller) {
    Start();
    HWND form = Child(AFX_IDW_PANE_FIRST);
    // 300 x 250 is smaller than the form both ways, so both scroll bars appear; going back to 425
    // x 450 removes them again.
    SetWindowPos(Frame(), nullptr, 0, 0, 300, 250, SWP_NOZORDER | SWP_NOMOVE);
    Pump();
    DWORD style = static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE));
    EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL));
    SetWindowPos(Frame(), nullptr, 0, 0, 425, 450, SWP_NOZORDER | SWP_NOMOVE);
    Pump();
    style = static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE));
    EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0u);
}

// Shrunk until the bars and the form have no room, scrolled to the far corner, and grown back:
// the form shows whole again, from its origin, and still converts.
TEST_F(Converter, AFrameShrunkToNothingComesBackWhole) {
    Start();
    HWND form = Child(AFX_IDW_PANE_FIRST);
    // Measures the input label's position relative to the form's window; while the form is
    // scrolled, this offset differs from the one taken at start.
    const auto labelOffset = [&] {
        RECT label{}, view{};
        GetWindowRect(Child(IDC_INPUT_LABEL), &label);
        GetWindowRect(form, &view);
        return std::make_pair(label.left - view.left, label.top - view.top);
    };
    const auto origin = labelOffset();
    // The sizes include 1 x 1 and 0 x 0, where the bars and the form get no room. After each size
    // the form is scrolled to its far end both ways.
    for (const SIZE size : {SIZE{300, 250}, SIZE{1, 1}, SIZE{0, 0}, SIZE{60, 40}, SIZE{425, 450}}) {
        SetWindowPos(Frame(), nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        Pump();
        SendMessageA(form, WM_HSCROLL, SB_BOTTOM, 0);
        SendMessageA(form, WM_VSCROLL, SB_BOTTOM, 0);
        Pump();
    }
    const DWORD style = static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE));
    EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0u);
    // The label back at its starting offset shows the scroll position returned to the origin once
    // scroll bars were no longer needed.
    EXPECT_EQ(labelOffset(), origin);
    EXPECT_EQ(StatusPane(), "Ready");
    // A conversion afterwards shows the form still works: 1 ft is 12 in.
    Convert(ID_UNITS_LENGTH, "1", "ft", "in");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "12");
}

// ---- Toolbar, menu prompts, View toggles ----------------------------------------------------

TEST_F(Converter, ThirdToolbarButtonIsAccelerationWithTipAndHeldPrompt) {
    Start();
    TBBUTTON button{};
    // Index 2 is the third button; Area and Density come before it.
    ASSERT_TRUE(SendMessageA(ToolBar(), TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&button)));
    EXPECT_EQ(button.idCommand, ID_UNITS_ACCELERATION);
    EXPECT_EQ(win32test::HoverToolbarButton(ToolBar(), ID_UNITS_ACCELERATION), "Acceleration");
    EXPECT_EQ(win32test::HoverToolbarButton(ToolBar(), ID_UNITS_AREA), "Area");
    Pump();
    EXPECT_EQ(StatusPane(), "Ready") << "resting on a button shows no prompt";
    // Holding the button shows the command's prompt; PumpMessages dispatches the press without
    // idle time.
    ASSERT_TRUE(win32test::PressToolbarButton(ToolBar(), ID_UNITS_ACCELERATION));
    win32test::PumpMessages();
    EXPECT_EQ(StatusPane(), "Acceleration Units");
    // Releasing over the button runs Acceleration, whose four units fill the input list, and the
    // pane goes back to its idle text.
    ASSERT_TRUE(win32test::ReleaseToolbarButton(ToolBar(), true));
    Pump();
    EXPECT_EQ(StatusPane(), "Ready");
    EXPECT_EQ(ListItems(IDC_INPUT_UNITS).size(), 4u) << "the button picked Acceleration";
}

// Left to right: Area, Density, Acceleration, then the rest in command order. Every category
// is enabled and never checked, in the menu as on the toolbar.
TEST_F(Converter, ToolbarButtonsAndUnitsItemsCarryTheirTipsAndPrompts) {
    Start();
    const struct {
        UINT id;
        const char* tip;
    } buttons[] = {
        {ID_UNITS_AREA, "Area"},
        {ID_UNITS_DENSITY, "Density"},
        {ID_UNITS_ACCELERATION, "Acceleration"},
        {ID_UNITS_ENERGY, "Energy"},
        {ID_UNITS_FORCE, "Force"},
        {ID_UNITS_LENGTH, "Length"},
        {ID_UNITS_MASS, "Mass"},
        {ID_UNITS_POWER, "Power"},
        {ID_UNITS_PRESSURE, "Pressure"},
        {ID_UNITS_SPEED, "Speed"},
        {ID_UNITS_TEMPERATURE, "Temperature"},
        {ID_UNITS_TIME, "Time"},
        {ID_UNITS_VOLUME, "Volume"},
    };
    // Thirteen buttons, one per category, each checked against the table row with the same index.
    ASSERT_EQ(SendMessageA(ToolBar(), TB_BUTTONCOUNT, 0, 0), 13);
    std::vector<std::string> tips;
    for (int i = 0; i < 13; ++i) {
        const auto& b = buttons[i];
        TBBUTTON button{};
        ASSERT_TRUE(SendMessageA(ToolBar(), TB_GETBUTTON, static_cast<WPARAM>(i),
                                 reinterpret_cast<LPARAM>(&button)));
        EXPECT_EQ(button.idCommand, static_cast<int>(b.id)) << i;
        // A button's image index equals its position.
        EXPECT_EQ(button.iBitmap, i);
        EXPECT_EQ(win32test::HoverToolbarButton(ToolBar(), b.id), b.tip);
        EXPECT_TRUE(SendMessageA(ToolBar(), TB_ISBUTTONENABLED, b.id, 0)) << b.tip;
        EXPECT_FALSE(SendMessageA(ToolBar(), TB_ISBUTTONCHECKED, b.id, 0)) << b.tip;
        tips.emplace_back(b.tip);
        ASSERT_TRUE(win32test::HighlightMenuItem(Frame(), b.id)) << b.tip;
        win32test::PumpMessages();
        // A category's menu prompt is its tip plus " Units", e.g. "Density Units".
        EXPECT_EQ(StatusPane(), std::string(b.tip) + " Units");
        EXPECT_TRUE(win32test::IsMenuItemEnabled(Frame(), b.id)) << b.tip;
        EXPECT_FALSE(win32test::IsMenuItemChecked(Frame(), b.id)) << b.tip;
        win32test::CloseMenu(Frame());
        Pump();
    }
    // The tips gathered in order must match the toolbar's accessible item names exactly.
    EXPECT_EQ(win32test::AccessibleItems(ToolBar()), tips);
    EXPECT_EQ(StatusPane(), "Ready");
}

TEST_F(Converter, AHeldButtonReleasedAwayRunsNothingAndTheMessagePaneIsReadyAgain) {
    Start();
    // Time's prompt shows while the button is held; releasing off the button (false) runs nothing.
    ASSERT_TRUE(win32test::PressToolbarButton(ToolBar(), ID_UNITS_TIME));
    win32test::PumpMessages();
    EXPECT_EQ(StatusPane(), "Time Units");
    ASSERT_TRUE(win32test::ReleaseToolbarButton(ToolBar(), false));
    Pump();
    EXPECT_EQ(StatusPane(), "Ready");
    // No category ran, so the input list is still empty.
    EXPECT_TRUE(ListItems(IDC_INPUT_UNITS).empty());
}

TEST_F(Converter, KeyIndicatorsFollowTheLocksWhenIdle) {
    Start();
    EXPECT_EQ(StatusPane(1), "");
    EXPECT_EQ(StatusPane(2), "");
    EXPECT_EQ(StatusPane(3), "");
    // (caps, num, scroll) = (1, 0, 1): after idle time panes 1 and 3 show their labels and pane 2
    // stays empty. The next call reverses all three.
    win32test::SetLockIndicators(1, 0, 1);
    Pump();
    EXPECT_EQ(StatusPane(1), "CAP");
    EXPECT_EQ(StatusPane(2), "");
    EXPECT_EQ(StatusPane(3), "SCRL");
    win32test::SetLockIndicators(0, 1, 0);
    Pump();
    EXPECT_EQ(StatusPane(1), "");
    EXPECT_EQ(StatusPane(2), "NUM");
    EXPECT_EQ(StatusPane(3), "");
    win32test::SetLockIndicators(-1, -1, -1);
}

TEST_F(Converter, HighlightedMenuItemsShowTheirPrompts) {
    Start();
    const struct {
        UINT id;
        const char* prompt;
    } rows[] = {
        {ID_APP_EXIT, "Quit the application"},
        {ID_UNITS_ACCELERATION, "Acceleration Units"},
        {ID_UNITS_VOLUME, "Volume Units"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar"},
        {ID_APP_ABOUT, "Display program information, version number and copyright"},
    };
    // Each highlighted item shows its prompt, and closing the menu with idle time brings back
    // "Ready". A failure names the command ID.
    for (const auto& r : rows) {
        ASSERT_TRUE(win32test::HighlightMenuItem(Frame(), r.id)) << r.id;
        win32test::PumpMessages();
        EXPECT_EQ(StatusPane(), r.prompt) << r.id;
        win32test::CloseMenu(Frame());
        Pump();
        EXPECT_EQ(StatusPane(), "Ready") << "after closing the menu on " << r.id;
    }
    // A drop-down's title has no prompt.
    SendMessageA(Frame(), WM_MENUSELECT, MAKEWPARAM(1, MF_POPUP | MF_HILITE),
                 reinterpret_cast<LPARAM>(GetMenu(Frame())));
    // The WM_MENUSELECT above names a drop-down's title by position 1 with MF_POPUP, not by a
    // command ID. It has no prompt, so the pane is emptied rather than set to "Ready".
    EXPECT_EQ(StatusPane(), "");
}

// The bar's own command shows its prompt while it is highlighted by the mouse or by Alt, and
// the pane goes back to "Ready" when nothing on the bar is highlighted any more.
TEST_F(Converter, MenuBarCommandPromptLastsOnlyWhileHighlighted) {
    Start();
    // Position 0 on the bar is the Exit command, which sits on the bar itself rather than in a
    // drop-down.
    ASSERT_TRUE(win32test::HoverMenuBar(Frame(), 0));
    Pump();
    EXPECT_EQ(StatusPane(), "Quit the application") << "mouse resting on Exit";
    ASSERT_TRUE(win32test::HoverMenuBar(Frame(), -1));
    Pump();
    EXPECT_EQ(StatusPane(), "Ready") << "mouse gone from the bar";

    // Alt alone highlights the same first item from the keyboard; Escape then leaves the bar.
    ASSERT_TRUE(win32test::MenuBarKey(Frame(), VK_MENU));
    Pump();
    EXPECT_EQ(StatusPane(), "Quit the application") << "Alt alone highlights Exit";
    ASSERT_TRUE(win32test::MenuBarKey(Frame(), VK_ESCAPE));
    Pump();
    EXPECT_EQ(StatusPane(), "Ready") << "Escape leaves the bar";
}

TEST_F(Converter, ViewTogglesHideAndShowTheBarsWithCheckMarks) {
    Start();
    const struct {
        UINT command;
        int barId;
    } rows[] = {{ID_VIEW_TOOLBAR, ID_VIEW_TOOLBAR}, {ID_VIEW_STATUS_BAR, ID_VIEW_STATUS_BAR}};
    // Each bar uses its View command as its child window ID, so a row pairs a command with itself.
    for (const auto& r : rows) {
        HWND form = Child(AFX_IDW_PANE_FIRST);
        RECT before{};
        GetWindowRect(form, &before);
        ASSERT_TRUE(win32test::HighlightMenuItem(Frame(), r.command));
        // Both bars start shown, so their View items start checked.
        EXPECT_TRUE(win32test::IsMenuItemChecked(Frame(), r.command));
        win32test::CloseMenu(Frame());
        Choose(r.command);
        EXPECT_FALSE(IsWindowVisible(Child(r.barId))) << r.command;
        RECT after{};
        GetWindowRect(form, &after);
        EXPECT_GT(after.bottom - after.top, before.bottom - before.top)
            << "the form takes the bar's room";
        ASSERT_TRUE(win32test::HighlightMenuItem(Frame(), r.command));
        EXPECT_FALSE(win32test::IsMenuItemChecked(Frame(), r.command));
        win32test::CloseMenu(Frame());
        // The second toggle restores the bar and its check mark, so the next row starts from the
        // original layout.
        Choose(r.command);
        EXPECT_TRUE(IsWindowVisible(Child(r.barId))) << r.command;
        ASSERT_TRUE(win32test::HighlightMenuItem(Frame(), r.command));
        EXPECT_TRUE(win32test::IsMenuItemChecked(Frame(), r.command));
        win32test::CloseMenu(Frame());
        Pump();
    }
}

// ---- Lists and keys ----------------------------------------------------------------------------

TEST_F(Converter, ListsShowTheCategorysUnitsSortedWithoutRegardToCase) {
    Start();
    Choose(ID_UNITS_TEMPERATURE);
    // The sort ignores case: lowercase "kelvin" falls between "Fahrenheit" and "Rankine", where a
    // case-sensitive sort would put it last.
    const std::vector<std::string> temperature = {"Celsius", "Fahrenheit", "kelvin", "Rankine"};
    EXPECT_EQ(ListItems(IDC_INPUT_UNITS), temperature);
    EXPECT_EQ(ListItems(IDC_OUTPUT_UNITS), temperature);
    Choose(ID_UNITS_AREA);
    const auto area = ListItems(IDC_INPUT_UNITS);
    ASSERT_EQ(area.size(), 9u);
    // Returns an iterator to the name, so comparing two results compares positions; a missing name
    // gives end(), which comes after every found name.
    const auto at = [&](const char* name) { return std::find(area.begin(), area.end(), name); };
    EXPECT_LT(at("m^2 [sq. meter]"), at("mi^2 [sq. miles]"));
    // The output list holds the same units in the same order.
    EXPECT_EQ(ListItems(IDC_OUTPUT_UNITS), area);
}

TEST_F(Converter, NewDocumentKeepsTheCategorysUnitsWithNoSelection) {
    Start();
    Choose(ID_UNITS_LENGTH);
    PickUnit(IDC_INPUT_UNITS, "ft");
    PickUnit(IDC_OUTPUT_UNITS, "in");
    // Ctrl+N starts a new document. The Length category's 18 units stay in both lists while both
    // selections are cleared to LB_ERR.
    Key('N', win32test::KEYMOD_CONTROL);
    EXPECT_EQ(ListItems(IDC_INPUT_UNITS).size(), 18u);
    EXPECT_EQ(ListItems(IDC_OUTPUT_UNITS).size(), 18u);
    EXPECT_EQ(Selection(IDC_INPUT_UNITS), LB_ERR);
    EXPECT_EQ(Selection(IDC_OUTPUT_UNITS), LB_ERR);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
}

TEST_F(Converter, NewDocumentRewritesTheFieldsFromTheLastExchange) {
    Start();
    Convert(ID_UNITS_LENGTH, "1", "ft", "in");
    // The fields are edited after the last Calculate, yet the new document writes back that
    // exchange's values, 1 and 12, not the typed 77 and 88.
    TypeInto(IDC_INPUT_VALUE, "77");
    TypeInto(IDC_OUTPUT_VALUE, "88");
    Key('N', win32test::KEYMOD_CONTROL);
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "1");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "12");
    EXPECT_EQ(StatusPane(), "Ready");
}

// The key table takes the edit keys before the field sees them, and nothing handles their
// commands; the pane keys are disabled outside a split window.
TEST_F(Converter, EditAndPaneKeysDoNothingInTheInputField) {
    Start();
    TypeInto(IDC_INPUT_VALUE, "12.5");
    HWND field = Child(IDC_INPUT_VALUE);
    const struct {
        const char* label;
        UINT vk;
        unsigned modifiers;
    } rows[] = {
        {"Ctrl+C", 'C', win32test::KEYMOD_CONTROL},
        {"Ctrl+X", 'X', win32test::KEYMOD_CONTROL},
        {"Ctrl+V", 'V', win32test::KEYMOD_CONTROL},
        {"Ctrl+Z", 'Z', win32test::KEYMOD_CONTROL},
        {"Ctrl+Insert", VK_INSERT, win32test::KEYMOD_CONTROL},
        {"Shift+Delete", VK_DELETE, win32test::KEYMOD_SHIFT},
        {"Shift+Insert", VK_INSERT, win32test::KEYMOD_SHIFT},
        {"Alt+Backspace", VK_BACK, win32test::KEYMOD_ALT},
        {"F6", VK_F6, win32test::KEYMOD_NONE},
        {"Shift+F6", VK_F6, win32test::KEYMOD_SHIFT},
    };
    for (const auto& r : rows) {
        // Each row selects everything, presses the key, then puts the caret after the fourth
        // character and presses Ctrl+V. A cut would empty the field and a paste at position 4
        // would extend "12.5", so an unchanged text shows neither reached the field.
        SendMessageA(field, EM_SETSEL, 0, -1);
        Key(r.vk, r.modifiers);
        SendMessageA(field, EM_SETSEL, 4, 4);
        Key('V', win32test::KEYMOD_CONTROL);
        EXPECT_EQ(Text(IDC_INPUT_VALUE), "12.5") << r.label;
    }
    // None of these keys may raise a message box or change the title.
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
}

// Variants of the undo, redo and clipboard keys that the key table does not take (other
// modifiers, the redo keys) must not reach the field's own editing either: nothing in the
// program undoes, redoes, cuts, copies or pastes.
TEST_F(Converter, UndoRedoAndClipboardKeysDoNothingInTheFieldsInAnyVariant) {
    Start();
    constexpr unsigned kCtrl = win32test::KEYMOD_CONTROL, kShift = win32test::KEYMOD_SHIFT,
                       kAlt = win32test::KEYMOD_ALT;
    // Each key with the character it types, as the keyboard reports it (Ctrl+letter types
    // the letter's control character).
    const struct {
        const char* label;
        UINT vk;
        char ch;
        unsigned modifiers;
    } rows[] = {
        {"Ctrl+Shift+Z", 'Z', 26, kCtrl | kShift},
        {"Ctrl+Alt+Z", 'Z', 26, kCtrl | kAlt},
        {"Ctrl+Y", 'Y', 25, kCtrl},
        {"Ctrl+Shift+Y", 'Y', 25, kCtrl | kShift},
        {"Ctrl+Shift+X", 'X', 24, kCtrl | kShift},
        {"Ctrl+Shift+C", 'C', 3, kCtrl | kShift},
        {"Ctrl+Shift+V", 'V', 22, kCtrl | kShift},
        {"Ctrl+Alt+V", 'V', 22, kCtrl | kAlt},
        {"Alt+Shift+Backspace", VK_BACK, '\b', kAlt | kShift},
        {"Ctrl+Shift+Insert", VK_INSERT, 0, kCtrl | kShift},
        {"Ctrl+Shift+Delete", VK_DELETE, 0, kCtrl | kShift},
    };
    // Presses the key with its character and modifiers, then Pump lets any command it triggers run
    // before the field is read.
    const auto press = [&](const auto& r) {
        win32test::PressKey(r.vk, r.ch, r.modifiers);
        Pump();
    };
    for (int id : {IDC_INPUT_VALUE, IDC_OUTPUT_VALUE}) {
        HWND field = Child(id);
        // The clipboard holds "7": a paste shows it, a cut or copy replaces it.
        SetWindowTextA(field, "7");
        SendMessageA(field, EM_SETSEL, 0, -1);
        // WM_COPY with the whole text selected puts "7" on the clipboard. A later paste of "7"
        // after "12.5" shows no row cut or copied over it.
        SendMessageA(field, WM_COPY, 0, 0);
        for (const auto& r : rows) {
            // Each row retypes "12.5" first, so one row's outcome cannot carry into the next.
            TypeInto(id, "12.5");
            SendMessageA(field, EM_SETSEL, 0, -1);
            // With the whole text selected, a cut or a paste would change the field; its text must
            // stay "12.5".
            press(r);
            EXPECT_EQ(Text(id), "12.5") << r.label << " in field " << id;
            SendMessageA(field, EM_SETSEL, 4, 4);
            // The program's own paste message works, and "12.57" shows the clipboard still holds
            // "7".
            SendMessageA(field, WM_PASTE, 0, 0);
            EXPECT_EQ(Text(id), "12.57") << r.label << " in field " << id;
            // With something to redo (the program's own undo), the keys redo nothing.
            SendMessageA(field, EM_UNDO, 0, 0);
            // EM_UNDO reverts the paste, leaving something to redo. The text after the undo is
            // kept so the second press can be checked against it.
            const std::string undone = Text(id);
            press(r);
            EXPECT_EQ(Text(id), undone) << r.label << " after an undo, in field " << id;
        }
    }
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
}

// ---- Conversions ------------------------------------------------------------------------------

struct ConversionRow {
    // The row's name, used in the test's name and in failure output.
    const char* label;
    UINT category;
    // The text typed into the input field, before the field rewrites it.
    const char* value;
    const char* from;
    const char* to;
    const char* input;  // the input field afterwards
    const char* output; // the output field afterwards
};

// gtest calls PrintTo to show a parameter row in failure messages.
void PrintTo(const ConversionRow& r, std::ostream* os) {
    *os << r.label << ": \"" << r.value << "\" " << r.from << " -> " << r.to;
}

class ConverterConversion : public Converter, public testing::WithParamInterface<ConversionRow> {};

// Each row starts a fresh program, runs a whole conversion, and checks both fields, because the
// input field is rewritten with the value as read.
TEST_P(ConverterConversion, ShowsTheResultInTheOutputField) {
    const ConversionRow& r = GetParam();
    Start();
    Convert(r.category, r.value, r.from, r.to);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), r.output);
    EXPECT_EQ(Text(IDC_INPUT_VALUE), r.input);
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ConverterConversion,
    testing::Values(ConversionRow{"FootToInch", ID_UNITS_LENGTH, "1", "ft", "in", "1", "12"},
                    ConversionRow{"MillimetreToInch", ID_UNITS_LENGTH, "1", "mm", "in", "1",
                                  "0.0393700787401575"},
                    ConversionRow{"LightYearToMillimetre", ID_UNITS_LENGTH, "1", "lt-yr", "mm", "1",
                                  "9.46052840488e+018"},
                    ConversionRow{"FermiToMetre", ID_UNITS_LENGTH, "1", "fermi", "m", "1",
                                  "1e-015"},
                    ConversionRow{"CelsiusToFahrenheit", ID_UNITS_TEMPERATURE, "100", "Celsius",
                                  "Fahrenheit", "100", "212"},
                    ConversionRow{"ExponentShownBackPlain", ID_UNITS_TIME, "1e3", "seconds",
                                  "seconds", "1000", "1000"},
                    ConversionRow{"BlanksAndTrailingZeroDropped", ID_UNITS_MASS, " 12.50 ",
                                  "kilogram", "kilogram", "12.5", "12.5"},
                    ConversionRow{"OverflowShowsTheLargestReadableNumber", ID_UNITS_LENGTH, "1e300",
                                  "lt-yr", "fermi", "1e+300", "1.79769313486231e+308"}),
    [](const testing::TestParamInfo<ConversionRow>& info) { return info.param.label; });

// A text the input field must reject, with its name for the test.
struct RejectedText {
    const char* label;
    const char* text;
};

void PrintTo(const RejectedText& r, std::ostream* os) {
    *os << r.label << " \"" << r.text << "\"";
}

class ConverterRejection : public Converter, public testing::WithParamInterface<RejectedText> {};

// After a good conversion of 2 ft to 24 in, each rejected text must raise exactly one exclamation
// box with kCaption. The focus goes to the input field, and both fields are restored to 2 and 24.
TEST_P(ConverterRejection, ReportsAndRestoresThePreviousValueAndItsConversion) {
    Start();
    Convert(ID_UNITS_LENGTH, "2", "ft", "in");
    ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "24");
    // The log is cleared after the good conversion so only the rejection's box is counted.
    win32test::ClearMessageBoxLog();
    TypeInto(IDC_INPUT_VALUE, GetParam().text);
    Calculate();
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    const auto& box = win32test::MessageBoxLog()[0];
    EXPECT_EQ(box.text, "Please enter a number.");
    EXPECT_EQ(box.caption, kCaption);
    EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(GetFocus(), Child(IDC_INPUT_VALUE)) << "the rejected field has the focus";
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "2");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "24");
}

// Besides letters and an empty field, the rejected texts are hexadecimal, the word inf, negative
// zero, and .5e-400, which is below the smallest double.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConverterRejection,
    testing::Values(RejectedText{"Empty", ""}, RejectedText{"Letters", "abc"},
                    RejectedText{"Hexadecimal", "0x10"}, RejectedText{"InfinityWord", "inf"},
                    RejectedText{"NegativeZero", "-0"}, RejectedText{"Underflow", ".5e-400"}),
    [](const testing::TestParamInfo<RejectedText>& info) { return info.param.label; });

// With only the input unit picked, Calculate reads the input value into the document but writes no
// result. The output stays 0 and no box appears.
TEST_F(Converter, OneSelectedListConvertsNothing) {
    Start();
    Choose(ID_UNITS_LENGTH);
    PickUnit(IDC_INPUT_UNITS, "ft");
    TypeInto(IDC_INPUT_VALUE, "5");
    Calculate();
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0");
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "5") << "the fields keep their text";
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
    EXPECT_EQ(Document()->m_dInputValue, 5.0) << "the document still got the value";
}

// A rejected field gets the focus with its whole text selected, and the fields after it are
// not read: with no unit selected nothing rewrites the fields, so what the user sees is left.
TEST_F(Converter, ARejectedFieldIsSelectedWholeAndStopsTheExchange) {
    Start();
    Choose(ID_UNITS_LENGTH);
    const auto selection = [&](int id) {
        // Starting at 1 and 0, a pair no expected selection equals, makes the check fail if
        // EM_GETSEL writes nothing.
        DWORD start = 1, end = 0;
        SendMessageA(Child(id), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return std::make_pair(start, end);
    };
    TypeInto(IDC_INPUT_VALUE, "abc");
    // The output field holds junk too, but only the first rejected field is reported: one box, not
    // two.
    TypeInto(IDC_OUTPUT_VALUE, "xyz1");
    Calculate();
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u) << "the output field is not read";
    EXPECT_EQ(GetFocus(), Child(IDC_INPUT_VALUE));
    // All of "abc", characters 0 to 3, is selected.
    EXPECT_EQ(selection(IDC_INPUT_VALUE), std::make_pair(DWORD{0}, DWORD{3}));

    win32test::ClearMessageBoxLog();
    // Once the input reads, the exchange reaches the output field and rejects "xyz1", selecting
    // all four characters. With no units picked, nothing overwrites it.
    TypeInto(IDC_INPUT_VALUE, "5");
    Calculate();
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxLog()[0].text, "Please enter a number.");
    EXPECT_EQ(GetFocus(), Child(IDC_OUTPUT_VALUE));
    EXPECT_EQ(selection(IDC_OUTPUT_VALUE), std::make_pair(DWORD{0}, DWORD{4}));
    EXPECT_EQ(Document()->m_dInputValue, 5.0) << "the input field was read before";
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "xyz1");
}

TEST_F(Converter, ARejectedOutputFieldIsReportedAndThenReplacedByTheResult) {
    Start();
    Convert(ID_UNITS_LENGTH, "1", "ft", "in");
    win32test::ClearMessageBoxLog();
    TypeInto(IDC_OUTPUT_VALUE, "xyz");
    TypeInto(IDC_INPUT_VALUE, "2");
    Calculate();
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxLog()[0].caption, kCaption);
    EXPECT_EQ(GetFocus(), Child(IDC_OUTPUT_VALUE));
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "2");
    // Here both units are picked, so after the output field's rejection the conversion still runs,
    // and 2 ft gives 24 in in place of "xyz".
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "24");
}

// The whole text of a field is read, however long; a value out of the double range either way
// is rejected like any other text that is no number.
TEST_F(Converter, LongTextsAndHugeExponentsAreReadWithoutHarm) {
    Start();
    Choose(ID_UNITS_LENGTH);
    PickUnit(IDC_INPUT_UNITS, "m");
    PickUnit(IDC_OUTPUT_UNITS, "cm");
    // 34 digits read as about 1.2346e33 and are written back to 15 significant digits. Metres to
    // centimetres multiplies by 100, giving e+035.
    TypeInto(IDC_INPUT_VALUE, "1234567890123456789012345678901234");
    Calculate();
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "1.23456789012346e+033");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1.23456789012346e+035");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());

    // A thousand ones, about 1.1e999, fit in the field unchanged but overflow a double. Calculate
    // rejects them and restores the previous value.
    const std::string ones(1000, '1');
    TypeInto(IDC_INPUT_VALUE, ones.c_str());
    EXPECT_EQ(Text(IDC_INPUT_VALUE), ones) << "the field has no limit of its own";
    Calculate();
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u) << "1.1e999 overflows";
    EXPECT_EQ(win32test::MessageBoxLog()[0].text, "Please enter a number.");
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "1.23456789012346e+033") << "the previous value";

    // Overflow either way and underflow to zero are each rejected, and each leaves both fields at
    // the last accepted conversion.
    for (const char* outOfRange : {"1e999", "-1e999", "1e-999"}) {
        win32test::ClearMessageBoxLog();
        TypeInto(IDC_INPUT_VALUE, outOfRange);
        Calculate();
        EXPECT_EQ(win32test::MessageBoxLog().size(), 1u) << outOfRange;
        EXPECT_EQ(Text(IDC_INPUT_VALUE), "1.23456789012346e+033") << outOfRange;
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1.23456789012346e+035") << outOfRange;
    }
}

// Enter anywhere in the form, and the button's mnemonic, press the default button.
TEST_F(Converter, EnterAndAltCPressCalculate) {
    Start();
    Choose(ID_UNITS_LENGTH);
    PickUnit(IDC_INPUT_UNITS, "m");
    PickUnit(IDC_OUTPUT_UNITS, "cm");
    const struct {
        const char* label;
        int focus; // the control the user is in
        const char* value;
        UINT vk;
        unsigned modifiers;
        const char* output;
    } rows[] = {
        {"Enter in the input field", IDC_INPUT_VALUE, "3", VK_RETURN, win32test::KEYMOD_NONE,
         "300"},
        {"Alt+C in the input field", IDC_INPUT_VALUE, "4", 'C', win32test::KEYMOD_ALT, "400"},
        {"Enter in a list", IDC_OUTPUT_UNITS, "5", VK_RETURN, win32test::KEYMOD_NONE, "500"},
        {"Enter in the output field", IDC_OUTPUT_VALUE, "6", VK_RETURN, win32test::KEYMOD_NONE,
         "600"},
        {"Alt+C in a list", IDC_INPUT_UNITS, "7", 'C', win32test::KEYMOD_ALT, "700"},
    };
    // Each row types a value, moves the focus to the row's control, then presses Enter or Alt+C.
    // Metres to centimetres multiplies by 100, so 3 gives 300.
    for (const auto& r : rows) {
        TypeInto(IDC_INPUT_VALUE, r.value);
        SetFocus(Child(r.focus));
        Pump();
        // Enter is sent with its carriage-return character and Alt+C with a lowercase 'c'.
        win32test::PressKey(r.vk, r.vk == VK_RETURN ? '\r' : 'c', r.modifiers);
        Pump();
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), r.output) << r.label;
    }
}

// The keypad's decimal key types ',' on a German layout; the field reads numbers with '.', and
// the key enters '.' there.
TEST_F(Converter, KeypadDecimalKeyEntersThePointWhereItTypesAComma) {
    Start();
    Choose(ID_UNITS_LENGTH);
    PickUnit(IDC_INPUT_UNITS, "m");
    PickUnit(IDC_OUTPUT_UNITS, "cm");
    TypeInto(IDC_INPUT_VALUE, "12");
    // The keypad key reports ',' as its character, but the field must enter '.'. So "12", the key
    // and "5" read as 12.5 m, which is 1250 cm.
    win32test::PressKey(VK_DECIMAL, ',', win32test::KEYMOD_KEYPAD);
    win32test::TypeText("5");
    Pump();
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "12.5");
    Calculate();
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1250");
}

TEST_F(Converter, FieldsExposeTheirContentsToAssistiveTechnology) {
    Start();
    Convert(ID_UNITS_LENGTH, "1", "ft", "in");
    // The accessible text reports what the fields hold after the conversion: 1 and 12.
    EXPECT_EQ(win32test::AccessibleText(Child(IDC_INPUT_VALUE)), "1");
    EXPECT_EQ(win32test::AccessibleText(Child(IDC_OUTPUT_VALUE)), "12");
    EXPECT_EQ(win32test::AccessibleName(Child(IDC_CALCULATE)), "Calculate");
    EXPECT_EQ(win32test::HoverToolbarButton(ToolBar(), ID_UNITS_VOLUME), "Volume");
    // Fields and lists are known by the label above them, whatever they hold.
    const struct {
        int id;
        const char* name;
    } labelled[] = {{IDC_INPUT_VALUE, "Input Value:"},
                    {IDC_OUTPUT_VALUE, "Output Value:"},
                    {IDC_INPUT_UNITS, "Input Units:"},
                    {IDC_OUTPUT_UNITS, "Output Units:"}};
    for (const auto& l : labelled)
        EXPECT_EQ(win32test::AccessibleName(Child(l.id)), l.name) << l.id;
}

TEST_F(Converter, ANewCategoryKeepsTheOldResultAndClearsTheSelections) {
    Start();
    Convert(ID_UNITS_LENGTH, "1", "ft", "in");
    // Changing the category refills both lists and clears their selections, but the last result of
    // 12 stays in the output field.
    Choose(ID_UNITS_MASS);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "12");
    EXPECT_EQ(Selection(IDC_INPUT_UNITS), LB_ERR);
    EXPECT_EQ(Selection(IDC_OUTPUT_UNITS), LB_ERR);
}

// ---- Files and the profile -------------------------------------------------------------------

TEST_F(Converter, OpenKeepsTheDocumentAndTheFileAndSaveNeverWritesOverIt) {
    const fs::path opened = dir / "notes.txt";
    const fs::path saved = dir / "saved.txt";
    // The file exists with known contents before the program starts, so any write to it shows as a
    // change.
    std::ofstream(opened) << "precious";
    Start();
    Convert(ID_UNITS_LENGTH, "1", "ft", "in");

    std::vector<std::pair<bool, std::string>> requests;
    std::vector<std::string> answers = {opened.string()};
    // The hook records each request's kind and proposed name, then answers with the next queued
    // path. Once the queue is empty it answers with an empty string, which cancels.
    win32test::SetFileDialogHook([&](bool save, const OPENFILENAMEA& ofn) {
        requests.emplace_back(save, ofn.lpstrFile ? ofn.lpstrFile : "");
        std::string answer = answers.empty() ? "" : answers.front();
        if (!answers.empty()) {
            answers.erase(answers.begin());
        }
        return answer;
    });
    // Opening sets the title to the file's name but neither reads the file into the form nor
    // changes it. The category's 18 units stay, with no selection, and the output keeps 12.
    Key('O', win32test::KEYMOD_CONTROL);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].first);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - notes.txt");
    EXPECT_EQ(Contents(opened), "precious");
    EXPECT_EQ(ListItems(IDC_INPUT_UNITS).size(), 18u) << "the document keeps its category";
    EXPECT_EQ(Selection(IDC_INPUT_UNITS), LB_ERR);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "12");

    // Save: the opened file is not proposed; picking it is refused, another name is taken.
    // The user also says Yes when asked whether to replace it.
    answers = {opened.string(), saved.string()};
    requests.clear();
    // Yes-or-no boxes, such as the question about replacing the existing opened file, are answered
    // Yes; all others OK.
    win32test::SetMessageBoxHook([](const win32test::MessageBoxCall& box) {
        return (box.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    win32test::ClearMessageBoxLog();
    Key('S', win32test::KEYMOD_CONTROL);
    // Two dialogs: the first answer, the opened file, is refused with a message, and the dialog
    // opens again and takes saved.txt.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].first);
    // The proposed name is the untitled document's, not the opened file's path or name.
    EXPECT_EQ(requests[0].second, "Harlix") << "neither the opened file nor its name";
    ASSERT_FALSE(win32test::MessageBoxLog().empty());
    const auto& refusal = win32test::MessageBoxLog().back();
    // rfind from position 0 tests for a prefix; the message may go on after it.
    EXPECT_EQ(refusal.text.rfind("The file " + opened.string() + " was opened, not saved", 0), 0u)
        << refusal.text;
    EXPECT_EQ(refusal.caption, kCaption);
    EXPECT_EQ(Contents(opened), "precious");
    ASSERT_TRUE(fs::exists(saved));
    // The saved file is created empty, because saving writes no contents.
    EXPECT_EQ(fs::file_size(saved), 0u);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - saved.txt");

    // Saving again writes the document's own file without asking.
    std::ofstream(saved) << "x";
    requests.clear();
    // With a path of its own, Ctrl+S writes straight to it without a dialog, cutting the "x" just
    // written back to zero bytes.
    Key('S', win32test::KEYMOD_CONTROL);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(fs::file_size(saved), 0u);
}

TEST_F(Converter, FileDialogsOfferAllFilesAndCancelChangesNothing) {
    Start();
    struct Request {
        bool save;
        std::string proposed, title, filter;
        DWORD flags;
    };
    std::vector<Request> requests;
    win32test::SetFileDialogHook([&](bool save, const OPENFILENAMEA& ofn) {
        std::string filter;
        // lpstrFilter is a run of zero-terminated strings ending with an empty one. Each string is
        // appended with "|", so one description and one pattern give "All Files (*.*)|*.*|".
        for (const char* p = ofn.lpstrFilter; p && *p; p += std::strlen(p) + 1) {
            filter += std::string(p) + "|";
        }
        requests.push_back({save, ofn.lpstrFile ? ofn.lpstrFile : "",
                            ofn.lpstrTitle ? ofn.lpstrTitle : "", filter, ofn.Flags});
        // Returning an empty string cancels the dialog, so neither command changes the document,
        // as the unchanged title shows.
        return std::string();
    });
    Key('S', win32test::KEYMOD_CONTROL);
    Key('O', win32test::KEYMOD_CONTROL);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].proposed, "Harlix");
    EXPECT_EQ(requests[0].title, "Save As");
    EXPECT_EQ(requests[0].filter, "All Files (*.*)|*.*|");
    EXPECT_TRUE(requests[0].flags & OFN_OVERWRITEPROMPT) << "it asks before replacing a file";
    EXPECT_FALSE(requests[1].save);
    EXPECT_EQ(requests[1].title, "Open");
    EXPECT_EQ(requests[1].filter, "All Files (*.*)|*.*|");
    EXPECT_TRUE(requests[1].flags & OFN_FILEMUSTEXIST);
    EXPECT_TRUE(requests[1].flags & OFN_HIDEREADONLY) << "no read-only check box";
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
}

TEST_F(Converter, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
    Start();
    Choose(ID_UNITS_LENGTH);
    // The Open dialog refuses missing files itself; a file can still vanish after the choice.
    const fs::path gone = dir / "gone.txt";
    // OpenDocumentFile is called directly because the Open dialog refuses a missing file; it
    // returns nullptr and shows one message.
    EXPECT_EQ(theApp.OpenDocumentFile(gone.c_str()), nullptr);
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    const auto& box = win32test::MessageBoxLog()[0];
    EXPECT_EQ(box.text, "The file " + gone.string() + " does not exist.");
    EXPECT_EQ(box.caption, kCaption);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
    EXPECT_EQ(ListItems(IDC_INPUT_UNITS).size(), 18u);
    // The document keeps its category's 18 units and gets no path.
    EXPECT_TRUE(Document()->GetPathName().IsEmpty());
}

// The Open dialog offers files only; a folder handed to the framework (a path that became a
// folder after the choice) is refused like a file that cannot be read.
TEST_F(Converter, AFolderIsNotOpenedAsTheDocumentsFile) {
    Start();
    Choose(ID_UNITS_LENGTH);
    // The folder, with and without a trailing slash, must be refused with the permission message,
    // not the missing-file one.
    for (const std::string& name : {dir.string(), dir.string() + "/"}) {
        win32test::ClearMessageBoxLog();
        EXPECT_EQ(theApp.OpenDocumentFile(name.c_str()), nullptr) << name;
        ASSERT_EQ(win32test::MessageBoxLog().size(), 1u) << name;
        EXPECT_EQ(win32test::MessageBoxLog()[0].text,
                  "You are not allowed to use the file " + name + ".");
        EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
        EXPECT_TRUE(Document()->GetPathName().IsEmpty());
    }
    EXPECT_EQ(ListItems(IDC_INPUT_UNITS).size(), 18u);
}

// A file's name goes into the message once, as it is, even when it holds the message's own
// placeholder.
TEST_F(Converter, FileMessagesShowNamesThatHoldAPlaceholder) {
    // Each name holds %1; the messages must show it literally, not replace it with the name a
    // second time.
    const fs::path opened = dir / "50%1 of %1.txt";
    const fs::path saved = dir / "saved %1.txt";
    std::ofstream(opened) << "precious";
    Start();
    const fs::path missing = dir / "gone %1";
    EXPECT_EQ(theApp.OpenDocumentFile(missing.c_str()), nullptr);
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxLog()[0].text,
              "The file " + missing.string() + " does not exist.");

    // Answers go in order: the Open dialog, then the first Save As (refused, since it names the
    // opened file), then the second Save As.
    std::vector<std::string> answers = {opened.string(), opened.string(), saved.string()};
    win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) {
        std::string answer = answers.empty() ? "" : answers.front();
        if (!answers.empty()) {
            answers.erase(answers.begin());
        }
        return answer;
    });
    Key('O', win32test::KEYMOD_CONTROL);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - 50%1 of %1.txt");
    // Yes to the overwrite question, so that the framework sees the opened file picked.
    win32test::SetMessageBoxHook([](const win32test::MessageBoxCall& box) {
        return (box.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    win32test::ClearMessageBoxLog();
    Key('S', win32test::KEYMOD_CONTROL);
    const auto& boxes = win32test::MessageBoxLog();
    const std::string refusal = "The file " + opened.string() + " was opened, not saved";
    // The refusal is searched for among all boxes, since the replace question can appear too. The
    // streamed text shows the last box, or says there was none.
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const auto& box) {
        return box.text.rfind(refusal, 0) == 0;
    })) << (boxes.empty() ? std::string("no message") : boxes.back().text);
    EXPECT_EQ(Contents(opened), "precious");
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - saved %1.txt");
}

TEST_F(Converter, SaveAsksAgainProposingItsOwnFileOnceThatFileHasGone) {
    const fs::path saved = dir / "saved.txt";
    Start();
    std::vector<std::string> proposals;
    win32test::SetFileDialogHook([&](bool save, const OPENFILENAMEA& ofn) {
        EXPECT_TRUE(save);
        proposals.emplace_back(ofn.lpstrFile ? ofn.lpstrFile : "");
        return saved.string();
    });
    // With no path yet, the first Ctrl+S shows the dialog proposing the untitled name and saves to
    // the answer.
    Key('S', win32test::KEYMOD_CONTROL);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - saved.txt");
    // Once the file is gone, the next Ctrl+S shows the dialog again, this time proposing the
    // vanished file's full path.
    fs::remove(saved);
    Key('S', win32test::KEYMOD_CONTROL);
    ASSERT_EQ(proposals.size(), 2u);
    EXPECT_EQ(proposals[0], "Harlix");
    EXPECT_EQ(proposals[1], saved.string());
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
    // A new document drops the path, and the title goes back to the untitled name.
    Key('N', win32test::KEYMOD_CONTROL);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
}

// At exit the recent-file section is rewritten from File1 on; other sections and a non-zero
// PreviewPages stay.
TEST_F(Converter, ExitRewritesTheRecentFileSectionAndKeepsTheRest) {
    // The profile's path is taken from theApp after AfxWinInit, and the file is written before
    // Start so that start-up reads it.
    ASSERT_TRUE(
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
    // The list has no File3. After the opened file is added, the entries above the gap move down
    // one, filling File3, and File4 keeps /d.
    std::ofstream(theApp.m_pszProfileName) << "[Other]\nKey=1\n"
                                              "[Recent File List]\nFile1=/a\nFile2=/b\nFile4=/d\n"
                                              "[Settings]\nPreviewPages=3\n";
    Start();
    const fs::path opened = dir / "recent.txt";
    std::ofstream(opened) << "";
    win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) { return opened.string(); });
    Key('O', win32test::KEYMOD_CONTROL);
    // Exit is chosen as a command, PumpMessages runs until the program quits, and ExitInstance
    // then writes the profile.
    ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), ID_APP_EXIT));
    EXPECT_TRUE(win32test::PumpMessages());
    theApp.ExitInstance();
    const std::string profile = Contents(theApp.m_pszProfileName);
    const auto value = [&](const char* section, const char* key) {
        char text[256] = {};
        // Values are read back through the profile API, so the check does not depend on how lines
        // are laid out in the file.
        GetPrivateProfileStringA(section, key, "", text, sizeof text, theApp.m_pszProfileName);
        return std::string(text);
    };
    EXPECT_EQ(value("Recent File List", "File1"), opened.string()) << profile;
    EXPECT_EQ(value("Recent File List", "File2"), "/a") << profile;
    EXPECT_EQ(value("Recent File List", "File3"), "/b") << profile;
    EXPECT_EQ(value("Recent File List", "File4"), "/d") << profile;
    EXPECT_EQ(value("Settings", "PreviewPages"), "3") << profile;
    EXPECT_EQ(value("Other", "Key"), "1") << profile;
}

TEST_F(Converter, AProfileThatIsAFolderStopsNeitherStartNorExit) {
    ASSERT_TRUE(
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
    // The profile's path is made a folder, so it can be neither read nor replaced. Start and exit
    // must still succeed with exit code 0 and leave the folder as it is.
    fs::create_directories(theApp.m_pszProfileName);
    Start();
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
    ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), ID_APP_EXIT));
    int exitCode = -1;
    EXPECT_TRUE(win32test::PumpMessages(&exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(theApp.ExitInstance(), 0);
    EXPECT_TRUE(fs::is_directory(theApp.m_pszProfileName));
}

TEST_F(Converter, ExitWritesTheRecentFilesToTheProfile) {
    const fs::path opened = dir / "recent.txt";
    std::ofstream(opened) << "";
    Start();
    win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) { return opened.string(); });
    Key('O', win32test::KEYMOD_CONTROL);
    ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), ID_APP_EXIT));
    int exitCode = -1;
    EXPECT_TRUE(win32test::PumpMessages(&exitCode)) << "the program quits";
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    theApp.ExitInstance();
    const std::string profile = Contents(theApp.m_pszProfileName);
    // The profile lies directly in the config folder that SetUp points XDG_CONFIG_HOME at.
    EXPECT_EQ(fs::path(theApp.m_pszProfileName).parent_path(), dir / "config");
    EXPECT_NE(profile.find("[Recent File List]"), std::string::npos) << profile;
    EXPECT_NE(profile.find("File1=" + opened.string()), std::string::npos) << profile;
}

TEST_F(Converter, ACorruptProfileGivesTheDefaults) {
    fs::create_directories(dir / "config");
    ASSERT_TRUE(
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
    // The explicit length of 28 keeps the leading zero byte, where a plain C string would end, so
    // the whole byte sequence reaches the file.
    std::ofstream(theApp.m_pszProfileName, std::ios::binary)
        << std::string("\0\xff[Recent File List\nFile1\n=\x01\n", 28);
    Start();
    ASSERT_TRUE(theApp.m_pRecentFileList != nullptr);
    // Every recent-file slot the list has must read empty.
    for (int i = 0; i < theApp.m_pRecentFileList->GetSize(); ++i) {
        EXPECT_TRUE((*theApp.m_pRecentFileList)[i].IsEmpty()) << i;
    }
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
}

TEST_F(Converter, AFrameThatCannotBeCreatedIsReportedAndLeavesNoWindow) {
    // The same resources without the toolbar bitmap: the frame's creation fails.
    static RESOURCE_TABLE withoutBitmap = ModuleResources;
    withoutBitmap.bitmaps = {};
    // SetModuleResources is handed a pointer, so the modified copy is static and outlives the
    // test.
    SetModuleResources(&withoutBitmap);
    ASSERT_TRUE(
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
    // InitInstance must return false so the program ends, leaving no main window, no top-level
    // window and exactly one error box.
    EXPECT_FALSE(theApp.InitInstance()) << "the program ends instead of waiting";
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxLog()[0].text, "Failed to create empty document.");
    EXPECT_EQ(win32test::MessageBoxLog()[0].caption, kCaption);
    EXPECT_TRUE(win32test::TopLevelWindows().empty());
    // Restores the full resources. SetUp also installs them for each test, so an early return here
    // cannot carry the missing bitmap into the next test.
    SetModuleResources(&ModuleResources);
}

// ---- Names in any script, permissions and failed profile writes ------------------------------

// Runs `body` in a child process as an ordinary user, since root passes every permission check:
// as root the child first becomes the "nobody" account (uid and gid 65534). Failures inside the
// child are printed by the child; its exit code says whether there were any.
int RunAsOrdinaryUser(const std::function<void()>& body) {
    // Output still buffered at the fork would be printed by both processes, so it is flushed
    // first.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0) {
            // The order matters: groups and gid are dropped while the process still has root's
            // rights, which setuid takes away.
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
                std::perror("cannot become the nobody user");
                // Exit code 3 marks a child that never reached the body.
                _exit(3);
            }
            prctl(PR_SET_DUMPABLE, 1); // the sanitizers read /proc/self
        }
        body();
        std::fflush(stdout);
        // _exit skips the static destructors and atexit handlers copied from the parent, so they
        // do not run twice. HasFailure sees only failures recorded in the child.
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    // Returns -1 when the fork or the wait fails, the child's exit code when it exited, and 128
    // plus the signal number when a signal ended it.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A folder the ordinary user of RunAsOrdinaryUser may write in.
fs::path FolderForOrdinaryUser(const fs::path& parent) {
    const fs::path folder = parent / "user";
    fs::create_directories(folder);
    if (geteuid() == 0) {
        // As root, the folder is handed to the uid and gid the child switches to; otherwise the
        // running user is already ordinary and owns it.
        EXPECT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    }
    return folder;
}

// File names with accents, CJK characters and an emoji, in a folder named the same way, reach
// their own files (never a file with question marks in their place), show in the title, and go
// through the recent-file list and the profile (itself in such a folder) unchanged.
TEST_F(Converter, NamesInAnyScriptReachTheirFilesAndComeBackFromTheProfile) {
    const fs::path folder = dir / "é 日本 😀";
    fs::create_directories(folder);
    const std::vector<std::string> names = {"é.txt", "日本.txt", "😀.txt"};
    for (const std::string& name : names) {
        std::ofstream(folder / name) << "precious";
    }
    // A file with question marks where the CJK characters would be; saving report-日本.txt must
    // create its own file and leave this one as it was.
    const fs::path unrelated = folder / "report-??.txt";
    std::ofstream(unrelated) << "unrelated";
    // The settings folder's name has a non-ASCII character too, so the profile's own path does.
    setenv("XDG_CONFIG_HOME", (folder / "config é").c_str(), 1);
    Start();
    std::string answer;
    // The hook returns whatever answer holds when the dialog is shown, so each pass sets it before
    // pressing Ctrl+O.
    win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) { return answer; });
    for (const std::string& name : names) {
        answer = (folder / name).string();
        Key('O', win32test::KEYMOD_CONTROL);
        EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - " + name);
        EXPECT_EQ(std::string(Document()->GetPathName()), answer);
    }
    // gtest builds the streamed text only when the expectation fails, so front() is read only from
    // a non-empty log.
    EXPECT_TRUE(win32test::MessageBoxLog().empty())
        << win32test::MessageBoxLog().front().text; // no "does not exist"

    Key('N', win32test::KEYMOD_CONTROL);
    const fs::path report = folder / "report-日本.txt";
    answer = report.string();
    Key('S', win32test::KEYMOD_CONTROL);
    EXPECT_TRUE(win32test::MessageBoxLog().empty()) << "nothing to replace";
    EXPECT_TRUE(fs::exists(report));
    EXPECT_EQ(Contents(unrelated), "unrelated");
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - report-日本.txt");

    ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), ID_APP_EXIT));
    EXPECT_TRUE(win32test::PumpMessages());
    theApp.ExitInstance();
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
    EXPECT_EQ(fs::path(theApp.m_pszProfileName).parent_path(), folder / "config é");
    // Most recent first: the saved report, then the opened files in reverse order of opening.
    const std::vector<std::string> expected = {report.string(), (folder / names[2]).string(),
                                               (folder / names[1]).string(),
                                               (folder / names[0]).string()};
    // Reloading four entries from the profile written at exit checks that the names survive the
    // round trip unchanged.
    theApp.LoadStdProfileSettings(4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::string((*theApp.m_pRecentFileList)[i]), expected[static_cast<size_t>(i)])
            << Contents(theApp.m_pszProfileName);
    }
}

// The Open dialog does not call a file "not found" because its folder may not be looked into;
// the framework then names the real cause.
TEST_F(Converter, AFileInAFolderWithoutPermissionIsReportedAsDenied) {
    // Prepared before the fork, where root can still hand the folder over to the ordinary user.
    const fs::path base = FolderForOrdinaryUser(dir);
    const int result = RunAsOrdinaryUser([&] {
        setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
        const fs::path locked = base / "locked";
        fs::create_directories(locked);
        const fs::path secret = locked / "secret.txt";
        std::ofstream(secret) << "secret";
        // Mode 0 on the folder lets nothing inside it be reached, so the file exists but cannot be
        // opened.
        chmod(locked.c_str(), 0);
        Start();
        Choose(ID_UNITS_LENGTH);
        int asked = 0;
        win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) {
            // Only the first dialog gets the locked file; any later dialog is cancelled, and asked
            // counts them.
            return ++asked == 1 ? secret.string() : std::string();
        });
        Key('O', win32test::KEYMOD_CONTROL);
        // The folder's permissions come back at once so it can be removed afterwards.
        chmod(locked.c_str(), 0700);
        EXPECT_EQ(asked, 1) << "the dialog took the choice";
        ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
        EXPECT_EQ(win32test::MessageBoxLog()[0].text,
                  "You are not allowed to use the file " + secret.string() + ".");
        EXPECT_EQ(win32test::MessageBoxLog()[0].caption, kCaption);
        EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
        EXPECT_EQ(ListItems(IDC_INPUT_UNITS).size(), 18u);
    });
    // The child's exit code is 0 only when no expectation inside it failed.
    EXPECT_EQ(result, 0);
}

// The recent-file list and the preview setting go to the profile in one replacement at exit,
// and in none when the session changed nothing.
TEST_F(Converter, ExitReplacesTheProfileOnceAndNotAtAllWhenNothingChanged) {
    ASSERT_TRUE(
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
    const std::string profile = theApp.m_pszProfileName;
    const std::string before = "[Other]\nKey=1\n"
                               "[Recent File List]\nFile1=/a\nFile2=/b\n"
                               "[Settings]\nPreviewPages=3\n";
    std::ofstream(profile) << before;
    int replacements = 0;
    // Each profile replacement calls the hook. Returning 0 injects no error, so the count grows
    // and the write still happens.
    win32test::SetProfileWriteHook([&](const char*) {
        ++replacements;
        return 0;
    });
    // One whole program run: start, optionally open a file, exit, write the profile, and terminate
    // so the next session starts afresh.
    const auto session = [&](const std::string& opened) {
        Start();
        if (!opened.empty()) {
            win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) { return opened; });
            Key('O', win32test::KEYMOD_CONTROL);
        }
        ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), ID_APP_EXIT));
        EXPECT_TRUE(win32test::PumpMessages());
        theApp.ExitInstance();
        AfxWinTerm();
    };
    // A session that opens nothing leaves the recent list unchanged, so the profile is not
    // replaced and stays byte for byte the same.
    session("");
    EXPECT_EQ(replacements, 0);
    EXPECT_EQ(Contents(profile), before);

    const fs::path opened = dir / "recent.txt";
    std::ofstream(opened) << "";
    session(opened.string());
    EXPECT_EQ(replacements, 1);
    // After one opened file the profile is replaced once: the file becomes File1, the old entries
    // move down one, and the other sections stay in place.
    EXPECT_EQ(Contents(profile), "[Other]\nKey=1\n"
                                 "[Recent File List]\nFile1=" +
                                     opened.string() +
                                     "\nFile2=/a\nFile3=/b\n"
                                     "[Settings]\nPreviewPages=3\n");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
}

// One way the profile write at exit can fail, with the message the user must see.
struct ProfileFailureRow {
    const char* label;
    bool ordinaryUser;        // the fault is a permission, which root would pass
    int fault;                // errno the profile writer fails with; 0: the disk decides
    const char* configFolder; // under the test's folder
    // Sets up the profile's location before the program starts, given the profile path and the
    // contents it should hold.
    void (*prepare)(const fs::path& profile, const std::string& contents);
    const char* message; // "@" stands for the profile's path
};

void PrintTo(const ProfileFailureRow& r, std::ostream* os) {
    *os << r.label;
}

class ConverterProfileFailure : public Converter,
                                public testing::WithParamInterface<ProfileFailureRow> {};

// When the profile cannot be written at exit, the user is told why, as the framework reports
// other file errors, and the old file stays as it was, with no temporary file beside it.
TEST_P(ConverterProfileFailure, IsReportedAtExitAndKeepsTheOldFile) {
    const ProfileFailureRow& row = GetParam();
    // Rows that depend on permissions get a folder the ordinary user owns; the others use the test
    // folder directly.
    const fs::path base = row.ordinaryUser ? FolderForOrdinaryUser(dir) : dir;
    const auto scenario = [&] {
        setenv("XDG_CONFIG_HOME", (base / row.configFolder).c_str(), 1);
        ASSERT_TRUE(
            AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
        const fs::path profile = theApp.m_pszProfileName;
        const std::string before = "[Recent File List]\nFile1=/old\n";
        // The profile's path is read only after AfxWinInit, so the row prepares it after that call
        // and before Start.
        row.prepare(profile, before);
        const fs::path opened = base / "recent.txt";
        std::ofstream(opened) << "";
        Start();
        win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) { return opened.string(); });
        Key('O', win32test::KEYMOD_CONTROL);
        // A non-zero row errno is injected in place of the real write's outcome; with 0 the
        // prepared files decide whether the write fails.
        if (row.fault != 0) {
            win32test::SetProfileWriteHook([&](const char*) { return row.fault; });
        }
        ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), ID_APP_EXIT));
        EXPECT_TRUE(win32test::PumpMessages());
        // Boxes from earlier steps are cleared so exactly the exit's message is counted.
        win32test::ClearMessageBoxLog();
        theApp.ExitInstance();

        ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
        std::string message = row.message;
        // The first "@" in the row's message is replaced by the profile's full path.
        message.replace(message.find('@'), 1, profile.string());
        EXPECT_EQ(win32test::MessageBoxLog()[0].text, message);
        EXPECT_EQ(win32test::MessageBoxLog()[0].caption, kCaption);
        std::error_code ec;
        // Owner permissions are restored, with errors ignored through the error_code overloads, so
        // the file can be read and the folder listed and later removed.
        fs::permissions(profile.parent_path(), fs::perms::owner_all, ec);
        fs::permissions(profile, fs::perms::owner_read | fs::perms::owner_write, ec);
        // Only a regular file is compared; in the folder row the profile's path is a directory.
        if (fs::is_regular_file(profile)) {
            EXPECT_EQ(Contents(profile), before);
        }
        for (const auto& entry : fs::directory_iterator(profile.parent_path(), ec)) {
            // No entry in the folder may start with the profile's file name followed by a dot, the
            // form a temporary file beside it would take.
            EXPECT_NE(entry.path().filename().string().rfind(profile.filename().string() + ".", 0),
                      0u)
                << "left behind: " << entry.path();
        }
    };
    // Permission rows run in a child as the ordinary user, since root would pass every check.
    if (row.ordinaryUser) {
        EXPECT_EQ(RunAsOrdinaryUser(scenario), 0);
    } else {
        scenario();
    }
}

// Creates the profile's folder if needed and writes the given contents.
void WriteProfile(const fs::path& profile, const std::string& contents) {
    fs::create_directories(profile.parent_path());
    std::ofstream(profile) << contents;
}

// ParentFolderCannotBeMade puts a file where the config folder's parent should be. ReadOnlyFolder
// (0500) lets the file be read but nothing be created beside it. UnreadableFile (mode 0) lets the
// file be neither read nor written.
INSTANTIATE_TEST_SUITE_P(
    Causes, ConverterProfileFailure,
    testing::Values(ProfileFailureRow{"DiskFull", false, ENOSPC, "config", WriteProfile,
                                      "There is no room left on the disk to write @."},
                    ProfileFailureRow{"FolderInItsPlace", false, 0, "config",
                                      [](const fs::path& profile, const std::string&) {
                                          fs::create_directories(profile);
                                      },
                                      "You are not allowed to use the file @."},
                    ProfileFailureRow{"ParentFolderCannotBeMade", false, 0, "plain/config",
                                      [](const fs::path& profile, const std::string&) {
                                          // "plain" is a file, so the folder cannot be made in it.
                                          std::ofstream(profile.parent_path().parent_path()) << "x";
                                      },
                                      "The folder of @ does not exist."},
                    ProfileFailureRow{"ReadOnlyFolder", true, 0, "config",
                                      [](const fs::path& profile, const std::string& contents) {
                                          WriteProfile(profile, contents);
                                          chmod(profile.parent_path().c_str(), 0500);
                                      },
                                      "You are not allowed to use the file @."},
                    ProfileFailureRow{"UnreadableFile", true, 0, "config",
                                      [](const fs::path& profile, const std::string& contents) {
                                          WriteProfile(profile, contents);
                                          chmod(profile.c_str(), 0);
                                      },
                                      "You are not allowed to use the file @."}),
    [](const testing::TestParamInfo<ProfileFailureRow>& info) { return info.param.label; });

// ---- About box ----------------------------------------------------------------------------------

TEST_F(Converter, AboutBoxShowsItsCaptionAndClosesOnEnter) {
    Start();
    std::string caption;
    bool closed = false;
    // Queued before Choose, since the modal box stays up until Choose returns. It reads the
    // caption and presses Enter to close the box.
    win32test::RunWhenIdle([&] {
        HWND box = win32test::FindTopLevel(nullptr, "About Meravin 1.0");
        caption = box ? win32test::WindowText(box) : "";
        win32test::PressKey(VK_RETURN, '\r');
    });
    win32test::RunWhenIdle([&] { closed = true; });
    Choose(ID_APP_ABOUT);
    EXPECT_EQ(caption, "About Meravin 1.0");
    EXPECT_EQ(win32test::FindTopLevel(nullptr, "About Meravin 1.0"), nullptr);
    (void)closed;
}

// One way to close the box, named for the test and given the box's window.
struct AboutCloseRow {
    const char* label;
    void (*close)(HWND box);
};

void PrintTo(const AboutCloseRow& r, std::ostream* os) {
    *os << r.label;
}

class ConverterAbout : public Converter, public testing::WithParamInterface<AboutCloseRow> {};

// The box shows its texts over the frame and gives the focus back to the control that had it.
TEST_P(ConverterAbout, ClosesAndGivesTheFocusBack) {
    Start();
    // The output field has the focus before the box opens, and the box must hand it back there
    // when it closes.
    TypeInto(IDC_OUTPUT_VALUE, "5");
    ASSERT_EQ(GetFocus(), Child(IDC_OUTPUT_VALUE));
    std::vector<std::string> texts;
    win32test::RunWhenIdle([&] {
        HWND box = win32test::FindTopLevel(nullptr, "About Meravin 1.0");
        ASSERT_NE(box, nullptr);
        for (HWND h : win32test::FindWindows(box, nullptr, nullptr)) {
            texts.push_back(win32test::WindowText(h));
        }
        // The row's way of closing runs last, after the texts are collected.
        GetParam().close(box);
    });
    Choose(ID_APP_ABOUT);
    EXPECT_EQ(win32test::FindTopLevel(nullptr, "About Meravin 1.0"), nullptr);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_NE(texts[1].find("Copyright"), std::string::npos) << texts[1];
    EXPECT_EQ(texts[2], "OK");
    EXPECT_EQ(texts[3], "Harlix");
    EXPECT_EQ(GetFocus(), Child(IDC_OUTPUT_VALUE));
    EXPECT_EQ(StatusPane(), "Ready");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
}

// Four rows: Enter, Escape, the OK button and the system menu's Close.
INSTANTIATE_TEST_SUITE_P(
    Ways, ConverterAbout,
    testing::Values(AboutCloseRow{"Enter", [](HWND) { win32test::PressKey(VK_RETURN, '\r'); }},
                    AboutCloseRow{"Escape", [](HWND) { win32test::PressKey(VK_ESCAPE, 27); }},
                    AboutCloseRow{"OkButton", [](HWND box) { win32test::ClickChild(box, IDOK); }},
                    AboutCloseRow{"CloseBox",
                                  [](HWND box) { SendMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const testing::TestParamInfo<AboutCloseRow>& info) { return info.param.label; });

// ---- Results the fields cannot hold ----------------------------------------------------------

// A result that overflows shows as the largest number a field reads, and a result of negative
// zero as 0: both read back, so the next Calculate runs without a message.
TEST_F(Converter, AResultOutOfRangeDoesNotBlockTheNextCalculate) {
    Start();
    // 1e300 light-years is near 9.46e330 fermi, beyond the double range. The field shows the
    // largest double, which reads back as a number, so the next Calculate gives the same text and
    // no box.
    Convert(ID_UNITS_LENGTH, "1e300", "lt-yr", "fermi");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1.79769313486231e+308");
    Calculate();
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1.79769313486231e+308");
    TypeInto(IDC_INPUT_VALUE, "-1e300");
    Calculate();
    // The same overflow with a negative input shows the negative of the largest double.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "-1.79769313486231e+308");
    TypeInto(IDC_INPUT_VALUE, "2");
    Calculate();
    // 2 light-years gives 1.892105680976e+031 fermi, twice 9.46052840488e+030.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1.892105680976e+031");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());

    // 1e-300 fermi is about 1.06e-331 light-years, below the smallest double. The negative input
    // therefore gives negative zero, which the field shows as 0.
    Convert(ID_UNITS_LENGTH, "-1e-300", "fermi", "lt-yr");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0") << "negative zero";
    TypeInto(IDC_INPUT_VALUE, "1");
    Calculate();
    // 1 fermi is 1.05702341053611e-031 light-years, the inverse of 9.46052840488e+030.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1.05702341053611e-031");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
}

// The corrected catalogue factors, as the user sees them.
TEST_F(Converter, KilopoundForceIsAThousandPoundsForceAndAFathomSixFeet) {
    Start();
    Convert(ID_UNITS_FORCE, "1", "kilopound force", "Newton");
    // One kilopound force is 1000 times the pound-force of 4.4482216152605 newtons; a fathom is 6
    // feet.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "4448.2216152605");
    Convert(ID_UNITS_LENGTH, "1", "fath", "ft");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "6");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
}

} // namespace
