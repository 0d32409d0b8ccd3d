// The toolbar's buttons and tips, the status bar's prompts and key indicators, and the menus.
#include "converter_fixture.h"

namespace {

// Checks the toolbar, the status bar and the menus of the running frame. The toolbar tests read
// each button's command, image and tip, and they hold and release buttons with the mouse.
// Meanwhile they watch the message pane, which shows a command's prompt only while its button is
// held or its menu item highlighted, then goes back to "Ready". The status bar test switches the
// lock keys and lets idle time update the indicator panes. The menu tests highlight items and the
// bar itself, and toggle both bars from the View menu.
class Toolbar : public Converter {};

class StatusBar : public Converter {};

class Menus : public Converter {};

TEST_F(Toolbar, ThirdToolbarButtonIsAccelerationWithTipAndHeldPrompt) {
    Start();
    TBBUTTON button{};
    // TB_GETBUTTON takes a zero-based index, so 2 is the third button from the left.
    ASSERT_TRUE(SendMessageA(ToolBar(), TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&button)));
    EXPECT_EQ(button.idCommand, ID_UNITS_ACCELERATION);
    // Hovering returns the tip, but as the Pump below shows, it leaves the message pane at its
    // idle text.
    EXPECT_EQ(win32test::HoverToolbarButton(ToolBar(), ID_UNITS_ACCELERATION), "Acceleration");
    EXPECT_EQ(win32test::HoverToolbarButton(ToolBar(), ID_UNITS_AREA), "Area");
    Pump();
    EXPECT_EQ(StatusPane(), "Ready") << "resting on a button shows no prompt";
    ASSERT_TRUE(win32test::PressToolbarButton(ToolBar(), ID_UNITS_ACCELERATION));
    // PumpMessages dispatches the press without giving idle time before the prompt is read.
    win32test::PumpMessages();
    EXPECT_EQ(StatusPane(), "Acceleration Units");
    // Released over the button (true), the press runs the command; the Acceleration category's
    // four units then fill the input list.
    ASSERT_TRUE(win32test::ReleaseToolbarButton(ToolBar(), true));
    Pump();
    EXPECT_EQ(StatusPane(), "Ready");
    EXPECT_EQ(ListItems(IDC_INPUT_UNITS).size(), 4u) << "the button picked Acceleration";
}

// Left to right: Area, Density, Acceleration, then the rest in command order. Every category
// is enabled and never checked, in the menu as on the toolbar.
TEST_F(Toolbar, ToolbarButtonsAndUnitsItemsCarryTheirTipsAndPrompts) {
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
    // The table has one row per button, so the count is asserted first to keep buttons[i] in
    // range.
    ASSERT_EQ(SendMessageA(ToolBar(), TB_BUTTONCOUNT, 0, 0), 13);
    std::vector<std::string> tips;
    for (int i = 0; i < 13; ++i) {
        const auto& b = buttons[i];
        TBBUTTON button{};
        ASSERT_TRUE(SendMessageA(ToolBar(), TB_GETBUTTON, static_cast<WPARAM>(i),
                                 reinterpret_cast<LPARAM>(&button)));
        EXPECT_EQ(button.idCommand, static_cast<int>(b.id)) << i;
        EXPECT_EQ(button.iBitmap, i);
        EXPECT_EQ(win32test::HoverToolbarButton(ToolBar(), b.id), b.tip);
        EXPECT_TRUE(SendMessageA(ToolBar(), TB_ISBUTTONENABLED, b.id, 0)) << b.tip;
        EXPECT_FALSE(SendMessageA(ToolBar(), TB_ISBUTTONCHECKED, b.id, 0)) << b.tip;
        tips.emplace_back(b.tip);
        // Highlighting the same command in the menu must show the tip plus " Units" in the message
        // pane, e.g. "Area Units".
        ASSERT_TRUE(win32test::HighlightMenuItem(Frame(), b.id)) << b.tip;
        win32test::PumpMessages();
        EXPECT_EQ(StatusPane(), std::string(b.tip) + " Units");
        EXPECT_TRUE(win32test::IsMenuItemEnabled(Frame(), b.id)) << b.tip;
        EXPECT_FALSE(win32test::IsMenuItemChecked(Frame(), b.id)) << b.tip;
        // Closing the menu and giving idle time puts the pane back to "Ready" before the next row,
        // as checked after the loop.
        win32test::CloseMenu(Frame());
        Pump();
    }
    // The toolbar's accessible item names must equal the tips, in button order.
    EXPECT_EQ(win32test::AccessibleItems(ToolBar()), tips);
    EXPECT_EQ(StatusPane(), "Ready");
}

TEST_F(Toolbar, AHeldButtonReleasedAwayRunsNothingAndTheMessagePaneIsReadyAgain) {
    Start();
    // Held, then released off the button (false): no command runs, so the input list stays empty
    // as at start-up.
    ASSERT_TRUE(win32test::PressToolbarButton(ToolBar(), ID_UNITS_TIME));
    win32test::PumpMessages();
    EXPECT_EQ(StatusPane(), "Time Units");
    ASSERT_TRUE(win32test::ReleaseToolbarButton(ToolBar(), false));
    Pump();
    EXPECT_EQ(StatusPane(), "Ready");
    EXPECT_TRUE(ListItems(IDC_INPUT_UNITS).empty());
}

// The prompt lasts while the held button shows pushed: the mouse dragged off it gives the idle
// text, back on it the prompt, and the system cancelling the hold (WM_CANCELMODE) the idle
// text for good.
TEST_F(Toolbar, HeldPromptFollowsTheMouseOnAndOffTheButtonAndEndsWhenCancelled) {
    Start();
    HWND bar = ToolBar();
    const auto index = SendMessageA(bar, TB_COMMANDTOINDEX, ID_UNITS_TIME, 0);
    RECT r{};
    ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, static_cast<WPARAM>(index),
                             reinterpret_cast<LPARAM>(&r)));
    // A point three pixels inside the button's top-left corner counts as on it; forty pixels right
    // of its right edge, at the same height, counts as off it.
    const LPARAM on = MAKELPARAM(r.left + 3, r.top + 3), off = MAKELPARAM(r.right + 40, r.top + 3);
    ASSERT_TRUE(win32test::PressToolbarButton(bar, ID_UNITS_TIME));
    win32test::PumpMessages();
    EXPECT_EQ(StatusPane(), "Time Units");
    // Each step posts one message to the bar and names the text the pane must show after it. Once
    // the hold is cancelled, moving back onto the button no longer brings the prompt back.
    const struct {
        UINT msg;
        LPARAM at;
        const char* pane;
    } steps[] = {
        {WM_MOUSEMOVE, off, "Ready"}, {WM_MOUSEMOVE, on, "Time Units"}, {WM_CANCELMODE, 0, "Ready"},
        {WM_MOUSEMOVE, on, "Ready"},  {WM_LBUTTONUP, on, "Ready"},
    };
    for (const auto& step : steps) {
        // Mouse moves carry MK_LBUTTON so the toolbar treats them as drags of the held button;
        // WM_CANCELMODE and the button-up carry no key state.
        PostMessageA(bar, step.msg, step.msg == WM_MOUSEMOVE ? MK_LBUTTON : 0, step.at);
        win32test::PumpMessages();
        EXPECT_EQ(StatusPane(), step.pane) << std::hex << step.msg;
    }
    ASSERT_TRUE(win32test::ReleaseToolbarButton(bar, true));
    Pump();
    EXPECT_EQ(StatusPane(), "Ready");
    EXPECT_TRUE(ListItems(IDC_INPUT_UNITS).empty()) << "a cancelled hold runs nothing";
}

TEST_F(StatusBar, KeyIndicatorsFollowTheLocksWhenIdle) {
    Start();
    // Panes 1 to 3 are the caps, num and scroll lock indicators, in that order; each is empty
    // while its lock is off.
    EXPECT_EQ(StatusPane(1), "");
    EXPECT_EQ(StatusPane(2), "");
    EXPECT_EQ(StatusPane(3), "");
    // The arguments go caps, num, scroll. So (1, 0, 1) turns on the first and last, and the panes
    // follow once Pump gives idle time.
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

TEST_F(Menus, HighlightedMenuItemsShowTheirPrompts) {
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
    // The WM_MENUSELECT just sent uses MF_POPUP, so its low word is the item's position (1 on the
    // menu bar), not a command ID. A drop-down has no prompt, so the pane is emptied rather than
    // set to "Ready".
    EXPECT_EQ(StatusPane(), "");
}

// The bar's own command shows its prompt while it is highlighted by the mouse or by Alt, and
// the pane goes back to "Ready" when nothing on the bar is highlighted any more.
TEST_F(Menus, MenuBarCommandPromptLastsOnlyWhileHighlighted) {
    Start();
    // Position 0 on the bar is the Exit command, which sits on the bar itself; -1 moves the mouse
    // off the bar.
    ASSERT_TRUE(win32test::HoverMenuBar(Frame(), 0));
    Pump();
    EXPECT_EQ(StatusPane(), "Quit the application") << "mouse resting on Exit";
    ASSERT_TRUE(win32test::HoverMenuBar(Frame(), -1));
    Pump();
    EXPECT_EQ(StatusPane(), "Ready") << "mouse gone from the bar";

    // Alt alone puts the highlight on that same first item from the keyboard, as the mouse did.
    ASSERT_TRUE(win32test::MenuBarKey(Frame(), VK_MENU));
    Pump();
    EXPECT_EQ(StatusPane(), "Quit the application") << "Alt alone highlights Exit";
    ASSERT_TRUE(win32test::MenuBarKey(Frame(), VK_ESCAPE));
    Pump();
    EXPECT_EQ(StatusPane(), "Ready") << "Escape leaves the bar";
}

TEST_F(Menus, ViewTogglesHideAndShowTheBarsWithCheckMarks) {
    Start();
    const struct {
        UINT command;
        // A bar's child window ID equals its View command, so each row pairs a command with itself
        // and Child finds the bar by it.
        int barId;
    } rows[] = {{ID_VIEW_TOOLBAR, ID_VIEW_TOOLBAR}, {ID_VIEW_STATUS_BAR, ID_VIEW_STATUS_BAR}};
    for (const auto& r : rows) {
        HWND form = Child(AFX_IDW_PANE_FIRST);
        RECT before{};
        GetWindowRect(form, &before);
        ASSERT_TRUE(win32test::HighlightMenuItem(Frame(), r.command));
        // Highlighting opens the menu so the check state can be read; each bar starts shown and
        // checked.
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
        // The second toggle shows the bar again and restores the check mark, leaving the frame as
        // it started for the next row.
        Choose(r.command);
        EXPECT_TRUE(IsWindowVisible(Child(r.barId))) << r.command;
        ASSERT_TRUE(win32test::HighlightMenuItem(Frame(), r.command));
        EXPECT_TRUE(win32test::IsMenuItemChecked(Frame(), r.command));
        win32test::CloseMenu(Frame());
        Pump();
    }
}

} // namespace
