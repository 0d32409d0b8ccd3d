// What windows and resources leave behind: a destroyed window's widgets are freed by the
// message loop (never while a handler that may still use them runs), and an icon resource is
// one shared icon however often it is loaded.
#include "test_support.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QWidget>

using Lifetime = Win32Test;

namespace {

int WidgetCount() {
    return static_cast<int>(QApplication::allWidgets().size());
}

} // namespace

TEST_F(Lifetime, ADestroyedWindowsWidgetsAreGoneAfterTheLoopRuns) {
    win32test::PumpMessages();
    const int before = WidgetCount();
    for (int i = 0; i < 3; ++i) {
        HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        CreateButton(hwnd, 10, "OK", WS_VISIBLE);
        win32test::PumpMessages();
        ASSERT_GT(WidgetCount(), before);
        DestroyWindow(hwnd);
    }
    win32test::PumpMessages();
    EXPECT_EQ(WidgetCount(), before);
}

TEST_F(Lifetime, AWindowDestroyedFromInsideItsOwnWidgetsHandlerIsFreedOnlyAfterwards) {
    win32test::PumpMessages();
    const int before = WidgetCount();
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 20,
                                hwnd, reinterpret_cast<HMENU>(10), nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
    win32test::PumpMessages();
    int widgetsInsideTheHandler = -1;
    g_handler = [&](HWND h, UINT msg, WPARAM wParam, LPARAM, LRESULT* result) {
        if (msg != WM_COMMAND || wParam != MAKEWPARAM(10, EN_CHANGE))
            return false;
        // The field's own key handler is on the stack, below this notification: its widget
        // must stay, through a nested loop too, until the program's loop is back outside.
        DestroyWindow(h);
        win32test::PumpMessages();
        widgetsInsideTheHandler = WidgetCount();
        *result = 0;
        return true;
    };
    win32test::TypeText("a");
    win32test::PumpMessages();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_GT(widgetsInsideTheHandler, before);
    win32test::PumpMessages();
    EXPECT_EQ(WidgetCount(), before);
}

TEST_F(Lifetime, LoadIconGivesTheSameSharedIconForTheSameResource) {
    static const QByteArray ico = [] {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::yellow);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "ICO");
        return bytes;
    }();
    ASSERT_FALSE(ico.isEmpty());
    static const RES_BINARY icons[] = {
        {7, reinterpret_cast<const unsigned char*>(ico.constData()),
         static_cast<std::size_t>(ico.size())},
        {8, reinterpret_cast<const unsigned char*>(ico.constData()),
         static_cast<std::size_t>(ico.size())},
    };
    static const RESOURCE_TABLE resources = {.icons = icons};
    SetModuleResources(&resources);
    HINSTANCE module = GetModuleHandleA(nullptr);

    HICON first = LoadIconA(module, MAKEINTRESOURCEA(7));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LoadIconA(module, MAKEINTRESOURCEA(7)), first);
    EXPECT_EQ(LoadIconA(module, "#7"), first);
    EXPECT_NE(LoadIconA(module, MAKEINTRESOURCEA(8)), first) << "another resource";
    EXPECT_EQ(LoadIconA(module, MAKEINTRESOURCEA(9)), nullptr);
    // A shared icon outlives DestroyIcon.
    DestroyIcon(first);
    EXPECT_EQ(LoadIconA(module, MAKEINTRESOURCEA(7)), first);
    EXPECT_EQ(LoadIconA(nullptr, IDI_APPLICATION), LoadIconA(nullptr, IDI_APPLICATION));

    // An icon control names its icon in its text; each text change shows the one shared icon.
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND control = CreateWindowExA(0, "Static", "#7", WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10, 32,
                                   32, hwnd, nullptr, module, nullptr);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(control, STM_GETICON, 0, 0)), first);
    SetWindowTextA(control, "#7");
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(control, STM_GETICON, 0, 0)), first);
}

// The toolkit keeps the pictures it derives from a window icon per icon object, so an icon
// made for every window would leave a set of them behind with each window opened.
TEST_F(Lifetime, WindowsShowingTheSameIconShareOneFrameIcon) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.lpszClassName = "IconWindow";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    auto frameIconKey = [](const char* title) -> qint64 {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowTitle() == QLatin1String(title))
                return top->windowIcon().cacheKey();
        return 0;
    };
    auto create = [&](const char* className, const char* title) {
        return CreateWindowExA(0, className, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                               100, nullptr, nullptr, wc.hInstance, nullptr);
    };
    ASSERT_NE(create("IconWindow", "First"), nullptr);
    ASSERT_NE(create("IconWindow", "Second"), nullptr);
    WNDCLASSEXA plain = wc;
    plain.hIcon = nullptr;
    plain.lpszClassName = "PlainWindow";
    ASSERT_NE(RegisterClassExA(&plain), 0);
    HWND other = create("PlainWindow", "Third");
    ASSERT_NE(other, nullptr);
    SendMessageA(other, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(wc.hIcon));
    win32test::PumpMessages();

    const qint64 first = frameIconKey("First");
    EXPECT_NE(first, 0);
    EXPECT_EQ(frameIconKey("Second"), first) << "another window of the class";
    EXPECT_EQ(frameIconKey("Third"), first) << "the icon set with WM_SETICON";
}
