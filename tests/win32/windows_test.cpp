// Windows, menus, buttons, fonts and boxes of the stand-in.
#include "test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>

#include <fstream>

namespace {

// Describes one frame to measure: the window's style and extended style, whether a menu bar is
// attached, the outer size it is created with, and the client size expected inside that frame.
struct FrameCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    bool menu;
    int width, height;
    LONG clientWidth, clientHeight;
};

// Lets googletest print a case by its name alone instead of dumping the raw bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

class ClientArea : public Win32Test, public ::testing::WithParamInterface<FrameCase> {};

// Menu items pair a label with a command id; the ampersand marks the access key, so "&Binary" is
// reached with B.
const RES_MENUITEM kFile[] = {{"E&xit", 40006}};
const RES_MENUITEM kBase[] = {{"&Binary", 40001}, {"&Decimal", 40003}};
// RES_SEPARATOR takes a position, so the Help popup has three items and "&About" (40005) sits at
// position 2, which the menu tests rely on.
const RES_MENUITEM kHelp[] = {{"&Help", 40009}, RES_SEPARATOR, {"&About", 40005}};
// Three popups followed by a plain command, so the bar holds four items and 40010 can be chosen
// directly from the bar without opening a drop-down.
const RES_MENUITEM kBar[] = {RES_POPUP("&File", kFile),
                             RES_POPUP("&Base", kBase),
                             RES_POPUP("&Help", kHelp),
                             {"&Quit", 40010}};
// A command first on the bar, as the converter's "E&xit".
const RES_MENUITEM kCommandFirstBar[] = {
    {"E&xit", 40006}, RES_POPUP("&Units", kBase), RES_POPUP("&Help", kHelp)};
// Menu 7333 loads kBar and menu 7334 loads kCommandFirstBar; each test picks its bar by these ids.
const RES_MENU kMenus[] = {{7333, kBar}, {7334, kCommandFirstBar}};
const RES_STRING kStrings[] = {{1, "first"}, {57345, "Ready"}};
// Designated initializers leave every other resource table empty, so only these menus and strings
// can be loaded.
const RESOURCE_TABLE kResources = {.menus = kMenus, .strings = kStrings};

} // namespace

// The client area follows from the classic non-client metrics (caption 19, menu 19, fixed
// frame 3, sizing frame 4, static edge 1), whatever frame the desktop draws.
TEST_P(ClientArea, FollowsFromTheClassicNonClientMetrics) {
    const FrameCase& c = GetParam();
    SetModuleResources(&kResources);
    // A menu is loaded only for cases that ask for one, because the menu bar alone adds 19 to the
    // height taken from the client area.
    HMENU menu = c.menu ? LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(7333)) : nullptr;
    HWND hwnd = CreateTestWindow(c.style, c.exStyle, c.width, c.height, menu);
    ASSERT_NE(hwnd, nullptr);
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    // Example for the fixed-frame case: the width is 208 minus 2×3 frame minus 2×1 static edge,
    // giving 200; the height is 429 minus 6 minus 2 minus 19 caption minus 19 menu, giving 383.
    EXPECT_EQ(window.right - window.left, c.width);
    EXPECT_EQ(window.bottom - window.top, c.height);
    EXPECT_EQ(client.right, c.clientWidth);
    EXPECT_EQ(client.bottom, c.clientHeight);
    RECT adjusted = client;
    // AdjustWindowRectEx must undo the subtraction: growing the client rectangle by the same
    // metrics has to give back the outer size the window was created with.
    AdjustWindowRectEx(&adjusted, c.style, c.menu, c.exStyle);
    EXPECT_EQ(adjusted.right - adjusted.left, c.width);
    EXPECT_EQ(adjusted.bottom - adjusted.top, c.height);
}

// The name generator reuses each case's own name, so a failing frame is reported by name instead
// of by index.
INSTANTIATE_TEST_SUITE_P(
    Frames, ClientArea,
    ::testing::Values(
        FrameCase{"FixedFrameWithStaticEdgeAndMenu", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                  WS_EX_STATICEDGE, true, 208, 429, 200, 383},
        FrameCase{"SizingFrameWithMenu", WS_OVERLAPPEDWINDOW, 0, true, 425, 450, 417, 404},
        FrameCase{"SizingFrameWithoutMenu", WS_OVERLAPPEDWINDOW, 0, false, 300, 200, 292, 173}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(Win32Test, ChildRectanglesAreRelativeToTheParentsClientArea) {
    HWND hwnd = CreateTestWindow(WS_CAPTION | WS_SYSMENU, 0, 208, 429);
    HWND child =
        CreateWindowExA(WS_EX_CLIENTEDGE, "Button", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 7, 16,
                        189, 160, hwnd, reinterpret_cast<HMENU>(201), nullptr, nullptr);
    RECT parent, r;
    GetWindowRect(hwnd, &parent);
    GetWindowRect(child, &r);
    // A WS_CAPTION window without a sizing frame has the fixed frame of 3, so the child's x offset
    // of 7 lands 10 from the parent's outer left edge.
    EXPECT_EQ(r.left - parent.left, 3 + 7);
    // Vertically the offset adds the frame (3) and the caption (19) before the child's own 16;
    // this window has no menu bar.
    EXPECT_EQ(r.top - parent.top, 3 + 19 + 16);
    EXPECT_EQ(r.right - r.left, 189);
    EXPECT_EQ(GetDlgCtrlID(child), 201);
    EXPECT_EQ(GetDlgItem(hwnd, 201), child);
    EXPECT_EQ(GetParent(child), hwnd);
    // The button is the only child, so it is also the first one returned by GW_CHILD.
    EXPECT_EQ(GetWindow(hwnd, GW_CHILD), child);
}

// A window larger than the desktop, centred on it, stands partly off its top left corner.
TEST_F(Win32Test, AWindowPlacedAtANegativePositionReportsThatPosition) {
    // The desktop is made smaller than the 425×450 window placed later, so that window must
    // overhang it.
    win32test::SetDesktopSize(400, 300);
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 300, 200);
    win32test::PumpMessages();
    // SWP_NOZORDER makes the null insert-after handle ignored, and SWP_NOACTIVATE keeps focus
    // where it is.
    ASSERT_TRUE(SetWindowPos(hwnd, nullptr, -12, -75, 425, 450, SWP_NOZORDER | SWP_NOACTIVATE));
    win32test::PumpMessages();
    RECT r{};
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, -12);
    EXPECT_EQ(r.top, -75);
    EXPECT_EQ(r.right - r.left, 425);
    EXPECT_EQ(r.bottom - r.top, 450);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // The client origin lies inside the sizing frame (4) on both axes and, vertically, also below
    // the caption (19): -12+4 = -8 and -75+23 = -52.
    EXPECT_EQ(origin.x, -12 + 4);
    EXPECT_EQ(origin.y, -75 + 4 + 19);
}

TEST_F(Win32Test, TheSystemFontMeasuresSevenBySixteen) {
    HWND hwnd = CreateTestWindow();
    HDC dc = GetDC(hwnd);
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    // The metrics are copied into tm, so the DC can be released before the values are checked.
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    EXPECT_EQ(tm.tmHeight, 16);
}

TEST_F(Win32Test, CheckMenuItemMovesTheCheckMarkAndReportsThePreviousState) {
    SetModuleResources(&kResources);
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW, 0, 300, 200,
                                 LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(7333)));
    HMENU menu = GetMenu(hwnd);
    ASSERT_NE(menu, nullptr);
    // CheckMenuItem returns the item's state before the change, so the first check of 40003
    // reports MF_UNCHECKED.
    EXPECT_EQ(CheckMenuItem(menu, 40003, MF_BYCOMMAND | MF_CHECKED),
              static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_TRUE(win32test::IsMenuItemChecked(hwnd, 40003));
    EXPECT_FALSE(win32test::IsMenuItemChecked(hwnd, 40001));
    EXPECT_EQ(CheckMenuItem(menu, 40003, MF_BYCOMMAND | MF_UNCHECKED),
              static_cast<DWORD>(MF_CHECKED));
    // Checking 40001 does not uncheck 40003 by itself; the test unchecks 40003 first to move the
    // mark from one item to the other.
    EXPECT_EQ(CheckMenuItem(menu, 40001, MF_BYCOMMAND | MF_CHECKED),
              static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_TRUE(win32test::IsMenuItemChecked(hwnd, 40001));
    EXPECT_FALSE(win32test::IsMenuItemChecked(hwnd, 40003));
    // Without MF_BYCOMMAND the value is taken as a position, and position 49999 does not exist, so
    // the result is -1.
    EXPECT_EQ(CheckMenuItem(menu, 49999, MF_CHECKED), static_cast<DWORD>(-1));
    // The count includes the bar command "&Quit" next to the three popups; the Help popup counts
    // its separator too.
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 2)), 3);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 2), 2), 40005u);
}

TEST_F(Win32Test, AMenuPickHighlightsThenClosesThenSendsTheCommand) {
    SetModuleResources(&kResources);
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 300, 200,
                                 LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(7333)));
    win32test::PumpMessages();
    // Messages from creating and showing the window are dropped, so the trace holds only what the
    // menu pick produces.
    g_received.clear();
    ASSERT_TRUE(win32test::ChooseMenuCommand(hwnd, 40005));
    win32test::PumpMessages();
    std::vector<std::string> trace;
    for (const Received& r : g_received) {
        // Only menu messages are kept. For a popup, LOWORD of WM_MENUSELECT is its position, which
        // is why Help shows as "select 2". A zero lParam marks the menu closing.
        if (r.msg == WM_INITMENUPOPUP)
            trace.push_back("init popup");
        else if (r.msg == WM_MENUSELECT)
            trace.push_back("select " + std::to_string(LOWORD(r.wParam)) +
                            (r.lParam ? "" : " closed"));
        else if (r.msg == WM_COMMAND)
            trace.push_back("command " + std::to_string(r.wParam));
    }
    // The order matters: the owner sees the popup highlighted and initialised, then the item, then
    // the close, and only after the close the WM_COMMAND.
    EXPECT_EQ(trace, (std::vector<std::string>{"select 2", "init popup", "select 40005",
                                               "select 0 closed", "command 40005"}));
    // A command that sits on the bar itself can be chosen without opening any popup.
    EXPECT_TRUE(win32test::ChooseMenuCommand(hwnd, 40010)); // a command on the bar itself
    // Choosing fails for an id that no menu item carries, and for an item that has been grayed.
    EXPECT_FALSE(win32test::ChooseMenuCommand(hwnd, 12345));
    EnableMenuItem(GetMenu(hwnd), 40001, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_FALSE(win32test::ChooseMenuCommand(hwnd, 40001));
}

// What the owner was last told by WM_MENUSELECT: "select <id>" or "closed", and how many
// times the menu loop was left.
std::string LastMenuSelect() {
    // Only the latest WM_MENUSELECT counts; an empty record gives "none", so a test can tell that
    // no menu message was sent at all.
    auto selects = ReceivedOf(WM_MENUSELECT);
    if (selects.empty())
        return "none";
    const Received& r = selects.back();
    // A high word of 0xFFFF together with a null menu handle is the notification that the menu was
    // closed, rather than a selection.
    if (HIWORD(r.wParam) == 0xFFFF && r.lParam == 0)
        return "closed";
    return "select " + std::to_string(LOWORD(r.wParam));
}

TEST_F(Win32Test, ACommandOnTheBarHighlightedByTheMouseIsForgottenWhenTheMouseLeaves) {
    SetModuleResources(&kResources);
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 300, 200,
                                 LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(7334)));
    win32test::PumpMessages();
    g_received.clear();
    // In menu 7334, position 0 on the bar is the command "E&xit", so hovering over it reports
    // 40006 as the selection and not a popup position.
    ASSERT_TRUE(win32test::HoverMenuBar(hwnd, 0));
    win32test::PumpMessages();
    EXPECT_EQ(LastMenuSelect(), "select 40006");
    EXPECT_EQ(win32test::HighlightedMenuBarItem(hwnd), 0);
    // Position -1 takes the pointer off the bar. This must close the menu loop exactly once
    // without sending the command.
    ASSERT_TRUE(win32test::HoverMenuBar(hwnd, -1));
    win32test::PumpMessages();
    EXPECT_EQ(LastMenuSelect(), "closed");
    EXPECT_EQ(ReceivedOf(WM_EXITMENULOOP).size(), 1u);
    EXPECT_EQ(win32test::HighlightedMenuBarItem(hwnd), -1);
    EXPECT_TRUE(ReceivedOf(WM_COMMAND).empty());
}

TEST_F(Win32Test, AltAloneHighlightsTheFirstBarItemUntilEscapeOrAClickElsewhere) {
    SetModuleResources(&kResources);
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 300, 200,
                                 LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(7334)));
    // The button gives a click target outside the menu for the second half of the test.
    CreateButton(hwnd, 305, "5");
    win32test::PumpMessages();
    g_received.clear();
    // Alt pressed alone highlights the first bar item without opening anything; here that item is
    // a command, so its id is reported.
    ASSERT_TRUE(win32test::MenuBarKey(hwnd, VK_MENU));
    win32test::PumpMessages();
    EXPECT_EQ(win32test::HighlightedMenuBarItem(hwnd), 0);
    EXPECT_EQ(LastMenuSelect(), "select 40006");
    ASSERT_TRUE(win32test::MenuBarKey(hwnd, VK_ESCAPE));
    win32test::PumpMessages();
    EXPECT_EQ(win32test::HighlightedMenuBarItem(hwnd), -1);
    EXPECT_EQ(LastMenuSelect(), "closed");
    EXPECT_EQ(ReceivedOf(WM_EXITMENULOOP).size(), 1u);

    // The record is cleared again, so the single WM_EXITMENULOOP checked below comes only from the
    // click and not from the earlier Escape.
    g_received.clear();
    ASSERT_TRUE(win32test::MenuBarKey(hwnd, VK_MENU));
    win32test::PumpMessages();
    EXPECT_EQ(LastMenuSelect(), "select 40006");
    ASSERT_TRUE(win32test::ClickChildByText(hwnd, "5"));
    win32test::PumpMessages();
    EXPECT_EQ(win32test::HighlightedMenuBarItem(hwnd), -1);
    EXPECT_EQ(LastMenuSelect(), "closed");
    EXPECT_EQ(ReceivedOf(WM_EXITMENULOOP).size(), 1u);
}

TEST_F(Win32Test, LeftFromADropDownToACommandOnTheBarKeepsThatCommandsPrompt) {
    SetModuleResources(&kResources);
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 300, 200,
                                 LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(7334)));
    win32test::PumpMessages();
    ASSERT_TRUE(win32test::MenuBarKey(hwnd, VK_MENU));
    // With the menu active after Alt, 'U' opens "&Units", which is bar position 1.
    ASSERT_TRUE(win32test::MenuBarKey(hwnd, 'U'));
    win32test::PumpMessages();
    EXPECT_EQ(win32test::HighlightedMenuBarItem(hwnd), 1);
    g_received.clear();
    // Left moves from the open drop-down to the command at position 0. The owner is told that
    // command's id and stays in the menu loop.
    ASSERT_TRUE(win32test::MenuBarKey(hwnd, VK_LEFT));
    win32test::PumpMessages();
    EXPECT_EQ(win32test::HighlightedMenuBarItem(hwnd), 0);
    EXPECT_EQ(LastMenuSelect(), "select 40006");
    EXPECT_TRUE(ReceivedOf(WM_EXITMENULOOP).empty());
    ASSERT_TRUE(win32test::MenuBarKey(hwnd, VK_ESCAPE));
    win32test::PumpMessages();
    EXPECT_EQ(LastMenuSelect(), "closed");
    EXPECT_EQ(ReceivedOf(WM_EXITMENULOOP).size(), 1u);
}

TEST_F(Win32Test, ButtonClickSendsBnClickedToTheParent) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND button = CreateButton(hwnd, 305, "5");
    win32test::PumpMessages();
    g_received.clear();
    ASSERT_TRUE(win32test::ClickChildByText(hwnd, "5"));
    win32test::PumpMessages();
    auto commands = ReceivedOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    // The notification carries the button's id in the low word and BN_CLICKED in the high word;
    // the lParam is the button's own handle.
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(305, BN_CLICKED));
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(button));
}

TEST_F(Win32Test, SetStateShowsAButtonPushedWithoutClickingIt) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND button = CreateButton(hwnd, 308, "8");
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    // BM_SETSTATE only changes how the button is drawn: BST_PUSHED follows the flag, and no
    // WM_COMMAND is sent.
    SendMessageA(button, BM_SETSTATE, TRUE, 0);
    EXPECT_NE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    SendMessageA(button, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    win32test::PumpMessages();
    EXPECT_TRUE(ReceivedOf(WM_COMMAND).empty());
}

TEST_F(Win32Test, ButtonsExposeTheirTextToAssistiveTechnology) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND display = CreateButton(hwnd, 201, "", BS_LEFT | BS_MULTILINE);
    // Carriage returns, line feeds and trailing spaces must all reach the accessible name
    // unchanged, just as they were set.
    SetWindowTextA(display, "8:\r\n1:   7.0\r\n$ ");
    EXPECT_EQ(win32test::AccessibleName(display), "8:\r\n1:   7.0\r\n$ ");
    HWND enter = CreateButton(hwnd, 318, "Ent  --->", BS_MULTILINE);
    EXPECT_EQ(win32test::AccessibleName(enter), "Ent  --->");
}

TEST_F(Win32Test, FocusMovesWithKillAndSetFocus) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND button = CreateButton(hwnd, 1, "b");
    // Focus is placed on the parent before clearing the record, so only the later moves are
    // counted.
    SetFocus(hwnd);
    g_received.clear();
    SetFocus(button);
    EXPECT_EQ(GetFocus(), button);
    // Moving focus from the parent to the button records one WM_KILLFOCUS; moving it back records
    // one WM_SETFOCUS.
    ASSERT_EQ(ReceivedOf(WM_KILLFOCUS).size(), 1u);
    SetFocus(hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_EQ(ReceivedOf(WM_SETFOCUS).size(), 1u);
}

TEST_F(Win32Test, StringsComeFromTheModulesTable) {
    SetModuleResources(&kResources);
    char buffer[16];
    // The return value is the number of characters copied without the terminator: 5 for "Ready".
    EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), 57345, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Ready");
    // A buffer of 3 takes 2 characters plus the terminator, and the returned count shrinks to
    // match.
    EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), 57345, buffer, 3), 2);
    EXPECT_STREQ(buffer, "Re");
    // An id missing from kStrings yields 0.
    EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), 999, buffer, sizeof buffer), 0);
    // No room: nothing is copied and no pointer to the text is handed out.
    std::memset(buffer, 'x', sizeof buffer);
    // A size of zero or a negative size returns 0, and the 'x' fill shows that no byte of the
    // buffer was written.
    for (int size : {0, -1}) {
        EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), 57345, buffer, size), 0) << size;
        EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, 'x')) << size;
    }
}

TEST_F(Win32Test, MessageBoxesAreAnsweredByTheHook) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win32test::SetMessageBoxHook([](const win32test::MessageBoxCall& call) {
        // MB_TYPEMASK strips the icon bits, so only the Yes/No button set selects IDNO, whatever
        // icon is asked for.
        return (call.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    });
    EXPECT_EQ(MessageBoxA(hwnd, "Replace it?", "Save As", MB_YESNO | MB_ICONQUESTION), IDNO);
    // The hook answers the box without showing anything, and each call is still logged with its
    // text and caption.
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxLog()[0].text, "Replace it?");
    EXPECT_EQ(win32test::MessageBoxLog()[0].caption, "Save As");
}

// A desktop whose theme puts icons on dialog buttons.
class ButtonsWithIcons : public QProxyStyle {
public:
    // Everything except one hint is passed through to the Fusion style.
    ButtonsWithIcons() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // Forcing this hint makes dialog button boxes put icons on their buttons, which is the
        // case under test.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

TEST_F(Win32Test, MessageBoxButtonsShowTextOnlyWhateverTheDesktopTheme) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win32test::SetMessageBoxHook(nullptr);
    // The palette is saved, because changing the style can replace it, and it is restored so later
    // tests see the same colours.
    const QPalette palette = QApplication::palette();
    QApplication::setStyle(new ButtonsWithIcons);
    std::vector<std::string> withIcons;
    int buttons = 0;
    // A zero-delay timer fires only once the modal box's own event loop is running, which is when
    // the visible box can be inspected.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible())
                continue;
            for (QAbstractButton* b : box->buttons()) {
                ++buttons;
                if (!b->icon().isNull())
                    withIcons.push_back(b->text().toStdString());
            }
            // Clicking No ends the modal loop, so MessageBoxA below returns and the test goes on.
            box->button(QMessageBox::No)->click();
        }
    });
    // With the hook cleared, a real QMessageBox is shown and blocks here until the timer clicks
    // its button.
    int answer = MessageBoxA(hwnd, "Replace it?", "Save As", MB_YESNO | MB_ICONQUESTION);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(palette);
    EXPECT_EQ(answer, IDNO);
    // Yes/No gives exactly two buttons. The empty list shows that neither one received an icon
    // from the theme.
    EXPECT_EQ(buttons, 2);
    EXPECT_EQ(withIcons, std::vector<std::string>{});
}

TEST_F(Win32Test, AForgottenMessageBoxIsClosedByTheWatchdog) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win32test::SetMessageBoxHook(nullptr);
    std::string expired;
    // The watchdog is given a limit of 100 and a callback; the callback receives a description of
    // the box it closed.
    win32test::SetModalWatchdog(100, [&](const std::string& what) { expired = what; });
    // The unanswered Yes/No box comes back as IDNO, and the description checked below names its
    // text.
    EXPECT_EQ(MessageBoxA(hwnd, "Left open", "Box", MB_YESNO), IDNO);
    EXPECT_NE(expired.find("Left open"), std::string::npos);
}

TEST_F(Win32Test, HelpForAMissingFileIsReportedByTheViewerAndTheCallerGoesOn) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // The error box raised for the missing file is answered by this hook, so the call cannot
    // block.
    win32test::SetMessageBoxHook([](const win32test::MessageBoxCall&) { return IDOK; });
    // WinHelpA fails, and the window stays open without any viewer being left behind.
    EXPECT_FALSE(WinHelpA(hwnd, "no-such-file.hlp", HELP_CONTENTS, 0));
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    EXPECT_NE(win32test::MessageBoxLog()[0].text.find("no-such-file.hlp"), std::string::npos);
    EXPECT_FALSE(win32test::IsHelpViewerOpen());
    EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(Win32Test, HelpBesideTheExecutableIsShownWithItsHeadings) {
    char exe[4096];
    ASSERT_GT(GetModuleFileNameA(nullptr, exe, sizeof exe), 0u);
    std::string path(exe);
    // The help file is looked up in the executable's directory, so it is written next to the test
    // binary.
    path = path.substr(0, path.rfind('/')) + "/win32-test-help.hlp";
    {
        // The stream is closed at the end of the block, so the text is flushed before WinHelpA
        // reads the file.
        std::ofstream out(path);
        out << "# Using it\n\nPress Enter to push.\nThen an operator.\n";
    }
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_TRUE(WinHelpA(hwnd, "win32-test-help.hlp", HELP_CONTENTS, 0));
    EXPECT_TRUE(win32test::IsHelpViewerOpen());
    std::string text = win32test::HelpViewerText();
    // Both the heading text and a body line must appear in the viewer's text.
    EXPECT_NE(text.find("Using it"), std::string::npos);
    EXPECT_NE(text.find("Press Enter to push."), std::string::npos);
    // EXPECT failures do not end the test early, so the temporary file is removed even when a
    // check fails.
    std::remove(path.c_str());
}
