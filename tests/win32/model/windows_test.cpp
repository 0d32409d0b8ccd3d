// The window tree, geometry, scroll bars and focus as the model keeps them, and what the peer is
// told.
#include "model_support.h"

#include <algorithm>

using Windows = ModelTest;

namespace {

bool Logged(const std::string& entry) {
    const auto& log = fake::PeerLog();
    return std::find(log.begin(), log.end(), entry) != log.end();
}

} // namespace

TEST_F(Windows, ChildRectanglesAreRelativeToTheParentsClientArea) {
    HWND hwnd = CreateTestWindow(WS_CAPTION | WS_SYSMENU, 0, 208, 429);
    HWND child =
        CreateWindowExA(WS_EX_CLIENTEDGE, "TestWindow", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 7,
                        16, 189, 160, hwnd, reinterpret_cast<HMENU>(201), nullptr, nullptr);
    RECT parent, r;
    GetWindowRect(hwnd, &parent);
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left - parent.left, 3 + 7);
    EXPECT_EQ(r.top - parent.top, 3 + 19 + 16);
    EXPECT_EQ(r.right - r.left, 189);
    EXPECT_EQ(GetDlgCtrlID(child), 201);
    EXPECT_EQ(GetDlgItem(hwnd, 201), child);
    EXPECT_EQ(GetParent(child), hwnd);
    EXPECT_EQ(GetWindow(hwnd, GW_CHILD), child);
}

// Siblings in creation order; a child moved to another parent leaves the old one's list and
// ends the new one's; owned windows are no children of their owner.
TEST_F(Windows, TheTreeKeepsCreationOrderAcrossSetParent) {
    HWND a = CreateTestWindow();
    HWND b = CreateTestWindow();
    HWND c1 = CreateChild(a, 1, "c1");
    HWND c2 = CreateChild(a, 2, "c2");
    HWND c3 = CreateChild(a, 3, "c3");
    HWND owned = CreateWindowExA(0, "TestWindow", "owned", WS_POPUP, 0, 0, 10, 10, c2, nullptr,
                                 nullptr, nullptr);
    EXPECT_EQ(GetWindow(c1, GW_HWNDNEXT), c2);
    EXPECT_EQ(GetWindow(c3, GW_HWNDPREV), c2);
    EXPECT_EQ(GetWindow(c2, GW_HWNDLAST), c3);
    EXPECT_EQ(GetWindow(c3, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), a); // the owner is the parent's top-level window
    EXPECT_EQ(GetParent(owned), a);
    EXPECT_FALSE(IsChild(a, owned));

    fake::PeerLog().clear();
    EXPECT_EQ(SetParent(c2, b), a);
    EXPECT_TRUE(Logged("c2: reparented"));
    EXPECT_EQ(GetWindow(c1, GW_HWNDNEXT), c3);
    EXPECT_EQ(GetWindow(b, GW_CHILD), c2);
    EXPECT_TRUE(IsChild(b, c2));
    EXPECT_FALSE(IsChild(a, c2));
    EXPECT_EQ(GetDlgItem(b, 2), c2);
    EXPECT_EQ(GetDlgItem(a, 2), nullptr);
}

// SetWindowPos tells the window what changed, in the platform's order, after the peer has
// been placed; WM_MOVE carries the client area's origin.
TEST_F(Windows, SetWindowPosPlacesThePeerThenSendsPosChangedMoveSize) {
    struct Case {
        const char* name;
        int x, y, cx, cy;
        UINT flags;
        std::vector<UINT> messages;
    };
    const Case cases[] = {
        {"move and size", 50, 60, 400, 300, SWP_NOZORDER, {WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
        {"move only", 70, 80, 0, 0, SWP_NOZORDER | SWP_NOSIZE, {WM_WINDOWPOSCHANGED, WM_MOVE}},
        {"size only", 0, 0, 200, 100, SWP_NOZORDER | SWP_NOMOVE, {WM_WINDOWPOSCHANGED, WM_SIZE}},
        {"nothing changes", 70, 80, 200, 100, SWP_NOZORDER, {}},
    };
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW);
    std::size_t placedBeforeFirst = 0;
    g_handler = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if ((msg == WM_WINDOWPOSCHANGED || msg == WM_MOVE || msg == WM_SIZE) &&
            placedBeforeFirst == 0)
            placedBeforeFirst = fake::PeerLog().size();
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_received.clear();
        fake::PeerLog().clear();
        placedBeforeFirst = 0;
        ASSERT_TRUE(SetWindowPos(hwnd, nullptr, c.x, c.y, c.cx, c.cy, c.flags));
        std::vector<UINT> got;
        for (const Received& r : g_received)
            if (r.msg == WM_WINDOWPOSCHANGED || r.msg == WM_MOVE || r.msg == WM_SIZE)
                got.push_back(r.msg);
        EXPECT_EQ(got, c.messages);
        if (!c.messages.empty()) {
            EXPECT_EQ(placedBeforeFirst, 1u);
        }
    }
    // WM_MOVE carries the client area's origin: the sizing frame and the caption inside.
    g_received.clear();
    SetWindowPos(hwnd, nullptr, 10, 20, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    ASSERT_EQ(ReceivedOf(WM_MOVE).size(), 1u);
    EXPECT_EQ(ReceivedOf(WM_MOVE)[0].lParam, MAKELPARAM(10 + 4, 20 + 4 + 19));
    EXPECT_TRUE(Logged("Test: geometry 10,20 200x100"));
}

TEST_F(Windows, TheScreenSizeComesFromTheBackendUnlessATestSetsTheDesktop) {
    fake::SetScreenSize(1280, 800);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
    win32::Hooks().desktopWidth = 640;
    win32::Hooks().desktopHeight = 480;
    win32::Hooks().desktopSet = true;
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(desktop.right, 640);
    EXPECT_EQ(desktop.bottom, 480);
}

TEST_F(Windows, FocusMovesWithKillAndSetFocus) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND button = CreateChild(hwnd, 1, "b");
    SetFocus(hwnd);
    g_received.clear();
    SetFocus(button);
    EXPECT_EQ(GetFocus(), button);
    ASSERT_EQ(ReceivedOf(WM_KILLFOCUS, hwnd).size(), 1u);
    SetFocus(hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_EQ(ReceivedOf(WM_SETFOCUS, hwnd).size(), 1u);
}

// Each window hears which window the focus comes from or goes to; focus in another top-level
// window activates that window first; a disabled window takes no focus, and disabling the
// focus window leaves nobody with it. The peer is asked to take the toolkit's focus.
TEST_F(Windows, FocusMessagesNameTheOtherWindowAndFollowActivation) {
    HWND one = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND two = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = CreateChild(one, 1, "child");
    ASSERT_EQ(GetActiveWindow(), two);
    g_received.clear();
    fake::PeerLog().clear();

    SetFocus(child);

    std::vector<std::string> trace;
    for (const Received& r : g_received) {
        auto name = [&](HWND h) {
            return std::string(h == one ? "one" : h == two ? "two" : h == child ? "child" : "-");
        };
        if (r.msg == WM_ACTIVATE)
            trace.push_back(name(r.hwnd) + (LOWORD(r.wParam) ? " active" : " inactive") +
                            " other " + name(reinterpret_cast<HWND>(r.lParam)));
        else if (r.msg == WM_KILLFOCUS || r.msg == WM_SETFOCUS)
            trace.push_back(name(r.hwnd) + (r.msg == WM_SETFOCUS ? " setfocus" : " killfocus") +
                            " other " + name(reinterpret_cast<HWND>(r.wParam)));
    }
    EXPECT_EQ(trace,
              (std::vector<std::string>{"two inactive other one", "one active other two",
                                        "two killfocus other child", "child setfocus other two"}));
    EXPECT_EQ(GetActiveWindow(), one);
    EXPECT_TRUE(Logged("child: focus"));
    EXPECT_TRUE(Logged("Test: activate"));

    EnableWindow(child, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(Logged("child: disabled"));
    EXPECT_EQ(SetFocus(child), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

// Showing and hiding go to the peer; what GWL_STYLE reports as WS_VISIBLE follows the peer.
TEST_F(Windows, ShowWindowDrivesThePeerAndVisibilityFollowsTheParent) {
    HWND hwnd = CreateTestWindow();
    HWND child = CreateChild(hwnd, 1, "child");
    EXPECT_FALSE(IsWindowVisible(child)); // its parent is hidden
    EXPECT_FALSE(GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE);
    ShowWindow(hwnd, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE);
    ShowWindow(hwnd, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_FALSE(GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(Logged("Test: show 5"));
    EXPECT_TRUE(Logged("Test: show 0"));
}

// The window system moved or sized a window: the window hears what changed, as after
// SetWindowPos, with the state the window system gives it; the peer is not asked to place
// the window again.
TEST_F(Windows, AWindowPlacedByTheWindowSystemHearsWhatChanged) {
    struct Case {
        const char* name;
        RECT now;
        bool maximized;
        UINT posFlags; // besides SWP_NOZORDER | SWP_NOACTIVATE
        std::vector<UINT> messages;
        WPARAM sizeKind;
    };
    const Case cases[] = {
        {"moved", {40, 50, 340, 250}, false, SWP_NOSIZE, {WM_WINDOWPOSCHANGED, WM_MOVE}, 0},
        {"maximised",
         {40, 50, 1064, 818},
         true,
         SWP_NOMOVE,
         {WM_WINDOWPOSCHANGED, WM_SIZE},
         SIZE_MAXIMIZED},
        {"restored elsewhere",
         {0, 0, 300, 200},
         false,
         0,
         {WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE},
         SIZE_RESTORED},
    };
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win32::Window* w = win32::FromHandle(hwnd);
    ASSERT_NE(w, nullptr);
    UINT flags = 0;
    g_handler = [&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        if (msg == WM_WINDOWPOSCHANGED)
            flags = reinterpret_cast<const WINDOWPOS*>(lParam)->flags;
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_received.clear();
        fake::PeerLog().clear();
        const RECT old = w->rect;
        w->rect = c.now;
        win32::TellPlacedByWindowSystem(hwnd, old, c.maximized);
        std::vector<UINT> got;
        for (const Received& r : g_received)
            if (r.msg == WM_WINDOWPOSCHANGED || r.msg == WM_MOVE || r.msg == WM_SIZE)
                got.push_back(r.msg);
        EXPECT_EQ(got, c.messages);
        EXPECT_EQ(flags, SWP_NOZORDER | SWP_NOACTIVATE | c.posFlags);
        if (auto sizes = ReceivedOf(WM_SIZE); !sizes.empty()) {
            EXPECT_EQ(sizes[0].wParam, c.sizeKind);
            RECT client{};
            GetClientRect(hwnd, &client);
            EXPECT_EQ(sizes[0].lParam, MAKELPARAM(client.right, client.bottom));
        }
        if (auto moves = ReceivedOf(WM_MOVE); !moves.empty()) {
            EXPECT_EQ(moves[0].lParam, MAKELPARAM(c.now.left + 4, c.now.top + 4 + 19));
        }
        for (const std::string& entry : fake::PeerLog())
            EXPECT_EQ(entry.find("geometry"), std::string::npos) << entry;
    }
}

TEST_F(Windows, ScrollBarsShowWhileTheRangeExceedsThePage) {
    HWND frame = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 300, 250);
    RECT before;
    GetClientRect(frame, &before);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 405, 200, 50, 0};
    SetScrollInfo(frame, SB_HORZ, &si, TRUE);
    EXPECT_NE(GetWindowLongA(frame, GWL_STYLE) & WS_HSCROLL, 0);
    RECT after;
    GetClientRect(frame, &after);
    EXPECT_EQ(after.bottom, before.bottom - GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(GetScrollPos(frame, SB_HORZ), 50);
    SetScrollPos(frame, SB_HORZ, 1000, TRUE);
    EXPECT_EQ(GetScrollPos(frame, SB_HORZ), 405 - 199) << "clamped to the last page";
    si.nPage = 500;
    SetScrollInfo(frame, SB_HORZ, &si, TRUE);
    EXPECT_EQ(GetWindowLongA(frame, GWL_STYLE) & WS_HSCROLL, 0);
}

// A disabled top-level window (a modal box's owner) is only kept from input: its peer is not
// disabled, as a control's is. Either way the window hears of the change, once.
TEST_F(Windows, EnableWindowDisablesOnlyAChildsPeerAndTellsTheWindowOnce) {
    HWND top = CreateTestWindow();
    HWND child = CreateChild(top, 1, "child");
    SetWindowTextA(top, "top");
    fake::PeerLog().clear();
    g_received.clear();
    EXPECT_FALSE(EnableWindow(top, FALSE));
    EXPECT_TRUE(EnableWindow(top, FALSE)); // already disabled: nothing new
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_FALSE(IsWindowEnabled(top));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_EQ(ReceivedOf(WM_ENABLE, top).size(), 1u);
    EXPECT_EQ(ReceivedOf(WM_ENABLE, child).size(), 1u);
    EXPECT_FALSE(Logged("top: disabled"));
    EXPECT_TRUE(Logged("child: disabled"));
}

TEST_F(Windows, PropertiesAreKeptByNameUntilRemovedOrTheWindowGoes) {
    HWND hwnd = CreateTestWindow();
    static const char kName[] = "plus";
    HANDLE name = const_cast<char*>(kName);
    EXPECT_TRUE(SetPropA(hwnd, "AccName", name));
    EXPECT_EQ(GetPropA(hwnd, "AccName"), name);
    EXPECT_EQ(GetPropA(hwnd, "accname"), nullptr); // names keep their case
    EXPECT_TRUE(SetPropA(hwnd, "AccName", nullptr));
    EXPECT_EQ(GetPropA(hwnd, "AccName"), nullptr); // replaced, not added
    EXPECT_TRUE(SetPropA(hwnd, "AccName", name));
    EXPECT_EQ(RemovePropA(hwnd, "AccName"), name);
    EXPECT_EQ(GetPropA(hwnd, "AccName"), nullptr);
    EXPECT_EQ(RemovePropA(hwnd, "AccName"), nullptr);
    // An atom as a name, or a window that is gone, keeps nothing.
    EXPECT_FALSE(SetPropA(hwnd, MAKEINTRESOURCEA(7), name));
    EXPECT_TRUE(SetPropA(hwnd, "Kept", name));
    DestroyWindow(hwnd);
    EXPECT_FALSE(SetPropA(hwnd, "Kept", name));
    EXPECT_EQ(GetPropA(hwnd, "Kept"), nullptr);
}

TEST_F(Windows, F10PutsTheKeyboardOnTheMenuBarOfTheTopLevelWindowThatHasOne) {
    HWND hwnd = CreateTestWindow();
    HWND child = CreateChild(hwnd, 1, "Child");
    SendMessageA(child, WM_SYSKEYDOWN, VK_F10, 0);
    PumpMessages();
    EXPECT_FALSE(Logged("Test: menu bar")) << "no menu, no menu bar";
    HMENU menu = CreateMenu();
    AppendMenuA(menu, MF_STRING, 100, "&File");
    SetMenu(hwnd, menu);
    g_received.clear();
    SendMessageA(child, WM_SYSKEYDOWN, VK_F10, 0);
    PumpMessages();
    const auto commands = ReceivedOf(WM_SYSCOMMAND, hwnd);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(SC_KEYMENU));
    EXPECT_TRUE(Logged("Test: menu bar"));
    // Behind a modal box (disabled), the window's menu bar stays out of reach.
    fake::PeerLog().clear();
    EnableWindow(hwnd, FALSE);
    SendMessageA(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    EXPECT_FALSE(Logged("Test: menu bar"));
}

TEST_F(Windows, NotifyWinEventReachesThePeerOfItsWindow) {
    HWND hwnd = CreateTestWindow();
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, hwnd, OBJID_CLIENT, 8);
    EXPECT_TRUE(
        Logged("Test: accessibility " + std::to_string(EVENT_OBJECT_LIVEREGIONCHANGED) + " -4 8"));
    DestroyWindow(hwnd);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, hwnd, OBJID_CLIENT, 8); // gone: ignored
}
