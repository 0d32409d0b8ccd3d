// The message model: sends nest in the caller, posted messages come before paints, a paint
// happens only for an invalid window and never causes another, GetMessageA blocks until a
// message arrives.
#include "test_support.h"

#include <QTimer>

using MessageModel = Win32Test;

TEST_F(MessageModel, SendMessageRunsTheProcedureNestedInTheCaller) {
    HWND hwnd = CreateTestWindow();
    std::vector<std::string> trace;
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
    win32test::PumpMessages();
    g_received.clear();

    InvalidateRect(hwnd, nullptr, FALSE);
    PostMessageA(hwnd, WM_USER, 1, 0);
    PostMessageA(hwnd, WM_USER, 2, 0);
    win32test::PumpMessages();

    std::vector<UINT> order;
    for (const Received& r : g_received)
        if (r.msg == WM_USER || r.msg == WM_PAINT)
            order.push_back(r.msg);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_USER, WM_PAINT}));
}

TEST_F(MessageModel, AValidWindowGetsNoPaint) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win32test::PumpMessages();
    ASSERT_EQ(win32test::PaintCount(hwnd), 1); // the first paint after showing
    PostMessageA(hwnd, WM_USER, 0, 0);
    win32test::PumpMessages();
    EXPECT_EQ(win32test::PaintCount(hwnd), 1);
}

TEST_F(MessageModel, AHiddenWindowIsNotPaintedUntilShown) {
    HWND hwnd = CreateTestWindow();
    win32test::PumpMessages();
    EXPECT_EQ(win32test::PaintCount(hwnd), 0);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    EXPECT_EQ(win32test::PaintCount(hwnd), 1);
    win32test::PumpMessages();
    EXPECT_EQ(win32test::PaintCount(hwnd), 1);
}

// The calculator's display pattern: WM_PAINT sets the text of a child control. The child
// repaints itself, but that must not make the parent due for another paint.
TEST_F(MessageModel, APaintThatSetsAChildTextPaintsOnce) {
    HWND hwnd = CreateTestWindow();
    HWND child = CreateButton(hwnd, 201, "", BS_LEFT | BS_MULTILINE);
    int n = 0;
    g_handler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        SetWindowTextA(child, ("paint " + std::to_string(++n)).c_str());
        EndPaint(h, &ps);
        *result = 0;
        return true;
    };
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    for (int i = 0; i < 5; ++i)
        win32test::PumpMessages();
    EXPECT_EQ(win32test::PaintCount(hwnd), 1);
    EXPECT_EQ(win32test::WindowText(child), "paint 1");

    InvalidateRect(hwnd, nullptr, FALSE);
    InvalidateRect(hwnd, nullptr, FALSE); // two invalidations, one paint
    for (int i = 0; i < 5; ++i)
        win32test::PumpMessages();
    EXPECT_EQ(win32test::PaintCount(hwnd), 2);
}

TEST_F(MessageModel, BeginPaintAsksForTheBackgroundOnlyWhenErasing) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win32test::PumpMessages();
    g_received.clear();
    InvalidateRect(hwnd, nullptr, FALSE);
    win32test::PumpMessages();
    EXPECT_TRUE(ReceivedOf(WM_ERASEBKGND).empty());
    InvalidateRect(hwnd, nullptr, TRUE);
    win32test::PumpMessages();
    EXPECT_EQ(ReceivedOf(WM_ERASEBKGND).size(), 1u);
}

TEST_F(MessageModel, GetMessageBlocksUntilAMessageIsPosted) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win32test::PumpMessages();
    QTimer::singleShot(50, [hwnd] { PostMessageA(hwnd, WM_USER + 7, 7, 0); });
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 7));
    EXPECT_EQ(msg.hwnd, hwnd);
}

TEST_F(MessageModel, QuitEndsTheLoopWithItsCodeAfterQueuedMessages) {
    HWND hwnd = CreateTestWindow();
    PostMessageA(hwnd, WM_USER, 0, 0);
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
    HWND child = CreateButton(hwnd, 5, "x");
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(IsWindow(child));
    std::vector<UINT> tail;
    for (const Received& r : g_received)
        if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY)
            tail.push_back(r.msg);
    EXPECT_EQ(tail, (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(MessageModel, CreationSendsNcCreateCreateSizeWithTheCreateStruct) {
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
    WNDCLASSEXA wc{sizeof wc, 0,       RecordingProc, 0,      0, nullptr, nullptr, nullptr,
                   nullptr,   nullptr, "ParamWindow", nullptr};
    ASSERT_NE(RegisterClassExA(&wc), 0);
    HWND hwnd = CreateWindowExA(0, "ParamWindow", "p", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                nullptr, nullptr, &param);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(order, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE}));
    EXPECT_EQ(seen, &param);
    EXPECT_EQ(win32test::WindowText(hwnd), "p");
}

TEST_F(MessageModel, CreationFailsForAnUnknownClassOrARefusedCreate) {
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    g_handler = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg != WM_CREATE)
            return false;
        *result = -1;
        return true;
    };
    EXPECT_EQ(CreateTestWindow(), nullptr);
    EXPECT_TRUE(win32test::TopLevelWindows().empty());
}

TEST_F(MessageModel, IdleActionsRunFromInsideTheProgramsLoop) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win32test::RunWhenIdle([hwnd] { PostMessageA(hwnd, WM_USER, 1, 0); });
    win32test::RunWhenIdle([] { PostQuitMessage(0); });
    MSG msg;
    int users = 0;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        users += msg.message == WM_USER;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(users, 1);
}

TEST_F(MessageModel, TimersArriveAsWmTimerWhenTheQueueIsEmpty) {
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_EQ(SetTimer(hwnd, 9, 20, nullptr), 9u);
    MSG msg;
    do {
        ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
        DispatchMessageA(&msg);
    } while (msg.message != WM_TIMER);
    EXPECT_EQ(msg.wParam, 9u);
    EXPECT_TRUE(KillTimer(hwnd, 9));
    EXPECT_FALSE(KillTimer(hwnd, 9));
}
