// The model tests' recording window and fixture (model_support.h).
#include "model_support.h"

// Cleared by SetUp; every message is appended before g_handler sees it, so the messages a handler
// claims are recorded too.
std::vector<Received> g_received;
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> g_handler;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    g_received.push_back({hwnd, msg, wParam, lParam});
    LRESULT result = 0;
    // A claimed message returns the handler's result and skips both the paint handling and
    // DefWindowProcA.
    if (g_handler && g_handler(hwnd, msg, wParam, lParam, &result))
        return result;
    if (msg == WM_PAINT) {
        // The test window draws nothing: a paint only validates it.
        ValidateRect(hwnd, nullptr);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

std::vector<Received> ReceivedOf(UINT msg, HWND hwnd) {
    std::vector<Received> out;
    for (const Received& r : g_received)
        if (r.msg == msg && (!hwnd || r.hwnd == hwnd))
            out.push_back(r);
    return out;
}

// Loops until the queue is empty, so messages posted during dispatch are handled in the same call.
void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

void ModelTest::SetUp() {
    fake::Reset();
    // Keeps one test's messages and captured handler out of the next test.
    g_received.clear();
    g_handler = nullptr;
}

void ModelTest::TearDown() {
    // Dropped first, so nothing sent after this point reaches a lambda whose captures belong to
    // the finished test.
    g_handler = nullptr;
    fake::Reset();
}

HWND ModelTest::CreateTestWindow(DWORD style, DWORD exStyle, int width, int height) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "TestWindow";
    RegisterClassExA(&wc); // fails harmlessly when a test registers twice
    return CreateWindowExA(exStyle, "TestWindow", "Test", style, CW_USEDEFAULT, CW_USEDEFAULT,
                           width, height, nullptr, nullptr, nullptr, nullptr);
}

// Registers no class itself and relies on "TestWindow" being registered, as CreateTestWindow does;
// the id rides in the menu argument, widened through INT_PTR.
HWND ModelTest::CreateChild(HWND parent, int id, const char* text, DWORD style) {
    return CreateWindowExA(0, "TestWindow", text, WS_CHILD | WS_VISIBLE | style, 10, 10, 60, 24,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                           nullptr);
}
