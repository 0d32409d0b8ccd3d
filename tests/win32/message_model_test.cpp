// Painting with the real controls and device contexts: a paint never causes another, and
// BeginPaint erases only when asked to. The toolkit-free rules of the queue are tested with the
// model (model/).
#include "test_support.h"

using MessageModel = Win32Test;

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
