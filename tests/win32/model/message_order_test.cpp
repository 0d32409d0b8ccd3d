// The message model: sends nest in the caller, posted messages come before paints and paints
// before timers, a paint happens only for an invalid window, GetMessageA blocks until a
// message arrives, and creation and destruction send their messages in the platform's order.
#include "model_support.h"

#include <algorithm>
#include <chrono>
#include <thread>

using MessageModel = ModelTest;

namespace {

// The messages of the given kinds that `hwnd` received, in order.
std::vector<UINT> OrderOf(const std::vector<UINT>& kinds, HWND hwnd = nullptr) {
    // g_received holds the messages the test windows received, in order; a null hwnd takes them
    // from any window.
    std::vector<UINT> order;
    for (const Received& r : g_received)
        if ((!hwnd || r.hwnd == hwnd) &&
            std::find(kinds.begin(), kinds.end(), r.msg) != kinds.end())
            order.push_back(r.msg);
    return order;
}

} // namespace

TEST_F(MessageModel, SendMessageRunsTheProcedureNestedInTheCaller) {
    HWND hwnd = CreateTestWindow();
    std::vector<std::string> trace;
    // The handler returns true to give its own result and false to leave the message unhandled.
    g_handler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg == WM_USER) {
            trace.push_back("outer begins");
            *result = SendMessageA(h, WM_USER + 1, 0, 0) + 1;
            trace.push_back("outer ends");
            return true;
        }
        if (msg == WM_USER + 1) {
            trace.push_back("inner");
            *result = 41;
            return true;
        }
        return false;
    };
    EXPECT_EQ(SendMessageA(hwnd, WM_USER, 0, 0), 42);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begins", "inner", "outer ends"}));
}

TEST_F(MessageModel, PostedMessagesComeBeforeThePaintOfAnInvalidWindow) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Creation and the first paint are pumped through and forgotten, so only the messages below
    // are counted.
    PumpMessages();
    g_received.clear();

    // The window is invalid before the posts, yet its paint arrives after both of them.
    InvalidateRect(hwnd, nullptr, FALSE);
    PostMessageA(hwnd, WM_USER, 1, 0);
    PostMessageA(hwnd, WM_USER, 2, 0);
    PumpMessages();

    EXPECT_EQ(OrderOf({WM_USER, WM_PAINT}), (std::vector<UINT>{WM_USER, WM_USER, WM_PAINT}));
}

// A timer that came due while the window was invalid and messages were queued waits for both.
TEST_F(MessageModel, ADueTimerComesAfterPostedMessagesAndThePaint) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PumpMessages();
    g_received.clear();
    // SetTimer returns the id it was given for a window timer.
    ASSERT_EQ(SetTimer(hwnd, 4, 100, nullptr), 4u);
    InvalidateRect(hwnd, nullptr, FALSE);
    PostMessageA(hwnd, WM_USER, 0, 0);
    // Sleeping past the 100 ms period makes the timer due before anything is pumped.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    PumpMessages();
    std::vector<UINT> order = OrderOf({WM_USER, WM_PAINT, WM_TIMER});
    // Only the first three are compared, since a pump that lasts past another period can add a
    // second WM_TIMER.
    order.resize(std::min<std::size_t>(order.size(), 3)); // a slow machine may see it again
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageModel, AValidWindowGetsNoPaint) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PumpMessages();
    // Showing the window paints it once; a posted message leaves it valid, so no second paint
    // follows.
    ASSERT_EQ(ReceivedOf(WM_PAINT).size(), 1u); // the first paint after showing
    PostMessageA(hwnd, WM_USER, 0, 0);
    PumpMessages();
    EXPECT_EQ(ReceivedOf(WM_PAINT).size(), 1u);
}

TEST_F(MessageModel, AHiddenWindowIsNotPaintedUntilShown) {
    HWND hwnd = CreateTestWindow();
    PumpMessages();
    EXPECT_EQ(ReceivedOf(WM_PAINT).size(), 0u);
    ShowWindow(hwnd, SW_SHOW);
    // UpdateWindow paints at once, before any pumping, and the paint leaves the window valid, so
    // the pump adds none.
    UpdateWindow(hwnd);
    EXPECT_EQ(ReceivedOf(WM_PAINT).size(), 1u);
    PumpMessages();
    EXPECT_EQ(ReceivedOf(WM_PAINT).size(), 1u);
}

TEST_F(MessageModel, GetMessageBlocksUntilAMessageIsPosted) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // The queue is emptied first, so GetMessageA has nothing to take until the post 50 ms later.
    PumpMessages();
    fake::Later([hwnd] { PostMessageA(hwnd, WM_USER + 7, 7, 0); }, 50);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 7));
    EXPECT_EQ(msg.hwnd, hwnd);
}

TEST_F(MessageModel, QuitEndsTheLoopWithItsCodeAfterQueuedMessages) {
    HWND hwnd = CreateTestWindow();
    PostMessageA(hwnd, WM_USER, 0, 0);
    // The quit is posted after WM_USER and comes out after it; GetMessageA then returns false with
    // the quit code in wParam.
    PostQuitMessage(3);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageModel, CloseDestroysTheWindowWhichGetsDestroyThenNcDestroy) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = CreateChild(hwnd, 5, "x");
    // WM_CLOSE reaches the default handling, which destroys the window together with its child.
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(OrderOf({WM_DESTROY, WM_NCDESTROY}, hwnd),
              (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
}

// The parent hears of its end before its children, which are gone before the parent's last
// message; owned windows go first of all; each peer is hidden before WM_DESTROY and destroyed
// with its window.
TEST_F(MessageModel, DestructionTellsOwnedWindowsThenTheWindowThenItsChildren) {
    HWND main = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetWindowTextA(main, "main");
    HWND child = CreateChild(main, 1, "child");
    HWND owned = CreateWindowExA(0, "TestWindow", "owned", WS_POPUP, 0, 0, 10, 10, main, nullptr,
                                 nullptr, nullptr);
    ASSERT_EQ(GetWindow(owned, GW_OWNER), main);
    g_received.clear();
    // Both logs are cleared so only the messages and peer calls of the destruction are traced.
    fake::PeerLog().clear();

    DestroyWindow(main);

    std::vector<std::string> trace;
    for (const Received& r : g_received) {
        // Any window other than main and child is the owned one.
        const char* who = r.hwnd == main ? "main" : r.hwnd == child ? "child" : "owned";
        if (r.msg == WM_DESTROY)
            trace.push_back(std::string(who) + " destroy");
        else if (r.msg == WM_NCDESTROY)
            trace.push_back(std::string(who) + " ncdestroy");
    }
    EXPECT_EQ(trace,
              (std::vector<std::string>{"owned destroy", "owned ncdestroy", "main destroy",
                                        "child destroy", "child ncdestroy", "main ncdestroy"}));
    // at gives an entry's index in the peer log, or the log's size when the entry is missing.
    const auto& log = fake::PeerLog();
    auto at = [&](const std::string& entry) {
        return std::find(log.begin(), log.end(), entry) - log.begin();
    };
    // main's peer is hidden before it is destroyed, child's peer is destroyed before main's, and
    // main's destruction is the last peer call of all.
    EXPECT_LT(at("main: show 0"), at("main: destroyed"));
    EXPECT_LT(at("child: destroyed"), at("main: destroyed"));
    EXPECT_EQ(static_cast<std::size_t>(at("main: destroyed")), log.size() - 1);
    // No top-level handle is left, the owned window's included.
    EXPECT_TRUE(win32::TopLevelHandles().empty());
}

TEST_F(MessageModel, CreationSendsNcCreateCreateSizeWithTheCreateStruct) {
    // Static so the pointer stays valid for the whole creation; seen ends with the value WM_CREATE
    // carried and must equal it.
    static int param = 5;
    std::vector<UINT> order;
    void* seen = nullptr;
    g_handler = [&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        if (msg == WM_NCCREATE || msg == WM_CREATE) {
            order.push_back(msg);
            seen = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
        } else if (msg == WM_SIZE) {
            order.push_back(msg);
        }
        return false;
    };
    // Fields in WNDCLASSEXA order: size, style, the procedure RecordingProc, and nothing else set
    // but the class name.
    WNDCLASSEXA wc{sizeof wc, 0,       RecordingProc, 0,      0, nullptr, nullptr, nullptr,
                   nullptr,   nullptr, "ParamWindow", nullptr};
    ASSERT_NE(RegisterClassExA(&wc), 0);
    HWND hwnd = CreateWindowExA(0, "ParamWindow", "p", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                nullptr, nullptr, &param);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(order, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE}));
    EXPECT_EQ(seen, &param);
    char text[8] = {};
    // The window's text is the title passed to CreateWindowExA.
    GetWindowTextA(hwnd, text, sizeof text);
    EXPECT_STREQ(text, "p");
}

// The peer exists and is placed before the first message; a visible window is shown after
// WM_CREATE, WM_SIZE and WM_MOVE, and its first paint waits for the queue.
TEST_F(MessageModel, CreationMakesThePeerFirstAndShowsAVisibleWindowLast) {
    std::vector<std::string> trace;
    g_handler = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
        // The peer log's length when each message arrives; "ncc after 1" shows that only the
        // attach was logged before WM_NCCREATE.
        const std::size_t peerCalls = fake::PeerLog().size();
        switch (msg) {
        case WM_NCCREATE:
            trace.push_back("ncc after " + std::to_string(peerCalls));
            break;
        case WM_CREATE:
            trace.push_back("create");
            break;
        case WM_SIZE:
            trace.push_back("size");
            break;
        case WM_MOVE:
            trace.push_back("move");
            break;
        case WM_SHOWWINDOW:
            trace.push_back("showwindow");
            break;
        case WM_PAINT:
            trace.push_back("paint");
            break;
        default:
            break;
        }
        return false;
    };
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(fake::PeerLog().at(0), ": attached");
    // Marks where CreateTestWindow returns: everything before it is sent during creation, and the
    // paint comes after, only once the queue is pumped.
    trace.push_back("returned");
    PumpMessages();
    EXPECT_EQ(trace, (std::vector<std::string>{"ncc after 1", "create", "size", "move",
                                               "showwindow", "returned", "paint"}));
    EXPECT_NE(std::find(fake::PeerLog().begin(), fake::PeerLog().end(), "Test: show 5"),
              fake::PeerLog().end());
}

TEST_F(MessageModel, CreationFailsForAnUnknownClassOrARefusedCreate) {
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    g_handler = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        // Returning -1 from WM_CREATE refuses the creation, so CreateTestWindow gives nullptr and
        // no top-level handle remains.
        if (msg != WM_CREATE)
            return false;
        *result = -1;
        return true;
    };
    EXPECT_EQ(CreateTestWindow(), nullptr);
    EXPECT_TRUE(win32::TopLevelHandles().empty());
}

TEST_F(MessageModel, IdleActionsRunFromInsideTheProgramsLoop) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Idle actions run from inside GetMessageA when the queue is empty; the first posts WM_USER
    // and the second ends the loop with a quit.
    win32::AddIdleAction([hwnd] { PostMessageA(hwnd, WM_USER, 1, 0); });
    win32::AddIdleAction([] { PostQuitMessage(0); });
    MSG msg;
    int users = 0;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        // The bool adds 1 for each WM_USER taken, and exactly one must arrive before the quit.
        users += msg.message == WM_USER;
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(users, 1);
}

TEST_F(MessageModel, TimersArriveAsWmTimerWhenTheQueueIsEmpty) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_EQ(SetTimer(hwnd, 9, 20, nullptr), 9u);
    MSG msg;
    // Dispatching each message keeps the loop as a program's would until the timer's message
    // comes.
    do {
        ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
        DispatchMessageA(&msg);
    } while (msg.message != WM_TIMER);
    EXPECT_EQ(msg.wParam, 9u);
    // The first KillTimer finds the timer; the second has nothing left to kill.
    EXPECT_TRUE(KillTimer(hwnd, 9));
    EXPECT_FALSE(KillTimer(hwnd, 9));
}

// A loop late by several periods gets one WM_TIMER, not one per period; a killed timer and
// the timers of a destroyed window send nothing more; a timer procedure is called in place of
// the window procedure.
TEST_F(MessageModel, TimersComeOnceWhenLateAndEndWithKillTimerOrTheirWindow) {
    HWND a = CreateTestWindow();
    HWND b = CreateTestWindow();
    // Static because the timer procedure is a lambda without captures; reset since a static keeps
    // its value between runs.
    static int procCalls = 0;
    procCalls = 0;
    SetTimer(a, 1, 100, nullptr);
    SetTimer(a, 2, 100, [](HWND, UINT, UINT_PTR, DWORD) { ++procCalls; });
    SetTimer(b, 3, 100, nullptr);
    // 450 ms is four whole 100 ms periods, so each timer is due four times over, yet each gives
    // one message.
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    PumpMessages();
    std::vector<WPARAM> ids;
    for (const Received& r : ReceivedOf(WM_TIMER))
        ids.push_back(r.wParam);
    // Timer 2 has a procedure, so it calls that in place of sending WM_TIMER to a's procedure.
    EXPECT_EQ(ids, (std::vector<WPARAM>{1, 3}));
    EXPECT_EQ(procCalls, 1);

    g_received.clear();
    KillTimer(a, 1);
    DestroyWindow(b);
    // One more period passes with timer 1 killed and b gone, leaving only timer 2, whose procedure
    // runs once more.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    PumpMessages();
    EXPECT_TRUE(ReceivedOf(WM_TIMER).empty());
    EXPECT_EQ(procCalls, 2);
}
