/*
 * Records every message the test window receives in `g_received`, then gives the optional
 * `g_handler` a chance to answer it before DefWindowProcA does. ReceivedOf and KeyTrace read that
 * log back, filtered or rendered as text. SetUp resets the library, clears the log and handler,
 * and turns watchdog reports and any message box into non-fatal test failures.
 */
#include "test_support.h"

#include <sstream>

// Cleared at each SetUp, so a test sees only its own messages.
std::vector<Received> g_received;
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> g_handler;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Recorded before the handler runs, so messages the handler consumes still appear in the log.
    g_received.push_back({hwnd, msg, wParam, lParam});
    LRESULT result = 0;
    // A handler that returns true supplies the result itself and skips DefWindowProcA.
    if (g_handler && g_handler(hwnd, msg, wParam, lParam, &result))
        return result;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

std::vector<Received> ReceivedOf(UINT msg) {
    std::vector<Received> out;
    for (const Received& r : g_received)
        if (r.msg == msg)
            out.push_back(r);
    return out;
}

std::string KeyTrace(bool markRepeats) {
    std::ostringstream out;
    for (const Received& r : g_received) {
        const char* name = nullptr;
        switch (r.msg) {
        case WM_KEYDOWN:
            // Bit 30 of lParam is the key's previous state. For example, lParam 0x40000001 becomes
            // "KD+" when repeats are marked.
            name = (markRepeats && (r.lParam & (1L << 30))) ? "KD+" : "KD";
            break;
        case WM_KEYUP:
            name = "KU";
            break;
        case WM_CHAR:
            name = "C";
            break;
        case WM_SYSKEYDOWN:
            name = "SKD";
            break;
        case WM_SYSKEYUP:
            name = "SKU";
            break;
        case WM_SYSCHAR:
            name = "SC";
            break;
        default:
            continue;
        }
        // Adds a separator only once something has been written, so the trace has no leading
        // space.
        if (out.tellp() > 0)
            out << ' ';
        // std::hex stays set on the stream, so wParam 0x38 prints as "38".
        out << name << ' ' << std::hex << r.wParam;
    }
    return out.str();
}

void Win32Test::SetUp() {
    win32test::Reset();
    g_received.clear();
    g_handler = nullptr;
    win32test::SetModalWatchdog(5000, [](const std::string& what) { ADD_FAILURE() << what; });
    win32test::SetMessageBoxHook([](const win32test::MessageBoxCall& call) {
        ADD_FAILURE() << "unexpected message box: " << call.text;
        // Answers IDCANCEL so that the code showing the box carries on after the failure is
        // recorded.
        return IDCANCEL;
    });
}

void Win32Test::TearDown() {
    win32test::Reset();
    // Cleared here too, so a handler that captures test locals cannot be called after the test
    // ends.
    g_handler = nullptr;
    SetModuleResources(nullptr);
}

HWND Win32Test::CreateTestWindow(DWORD style, DWORD exStyle, int width, int height, HMENU menu) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // Win32 convention: a system colour index plus one stands in for a class background brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "TestWindow";
    RegisterClassExA(&wc); // fails harmlessly when a test registers twice
    return CreateWindowExA(exStyle, "TestWindow", "Test", style, CW_USEDEFAULT, CW_USEDEFAULT,
                           width, height, nullptr, menu, GetModuleHandleA(nullptr), nullptr);
}

HWND Win32Test::CreateButton(HWND parent, int id, const char* text, DWORD style) {
    // For a child window, the HMENU argument carries the control ID. Casting through INT_PTR
    // widens the int to pointer size first.
    return CreateWindowExA(0, "Button", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | style, 10, 10,
                           60, 24, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}
