/* The least a Windows program does before its window is mapped: register a class, create and show
 * one window, run the loop. Its start-up under Wine is Wine's own share of any program's. Built
 * and measured by wine_startup.sh beside the real programs. */
#include <windows.h>

static LRESULT CALLBACK floor_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
    (void)previous;
    (void)command_line;
    WNDCLASSA window_class = {0};
    window_class.lpfnWndProc = floor_proc;
    window_class.hInstance = instance;
    window_class.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    window_class.lpszClassName = "WineFloor";
    RegisterClassA(&window_class);
    HWND window = CreateWindowA("WineFloor", "WineFloor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 208, 429, NULL, NULL, instance, NULL);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
