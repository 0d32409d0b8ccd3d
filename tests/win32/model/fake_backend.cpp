// The fake backend: peers that log, an event loop of queued functions on the real clock.
#include "fake_backend.h"

#include "queue.h"
#include "resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

namespace fake {
namespace {

using Clock = std::chrono::steady_clock;

struct Event {
    Clock::time_point due;
    std::function<void()> run;
};

std::vector<Event>& Events() {
    static std::vector<Event> events;
    return events;
}

SIZE g_screen{1024, 768};

class Peer : public win32::WindowPeer {
public:
    explicit Peer(win32::Window& w) : w_(w) {}
    ~Peer() override { log("destroyed"); }

    void attached() override { log("attached"); }
    void show(int cmd) override {
        hidden_ = cmd == SW_HIDE;
        log("show " + std::to_string(cmd));
    }
    bool hidden() const override { return hidden_; }
    bool minimized() const override { return false; }
    bool maximized() const override { return false; }
    void applyGeometry() override {
        const RECT& r = w_.rect;
        log("geometry " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
            std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
    }
    void reparented() override { log("reparented"); }
    void raise() override { log("raise"); }
    void lower() override { log("lower"); }
    void setEnabled(bool enabled) override { log(enabled ? "enabled" : "disabled"); }
    void textChanged() override { log("text"); }
    void fontChanged() override { log("font"); }
    void iconChanged(HICON) override { log("icon"); }
    void scrollBarChanged(int bar) override { log("scroll bar " + std::to_string(bar)); }
    void menuChanged() override { log("menu"); }
    void makeModal() override { log("modal"); }
    void update() override { log("update"); }
    void updateClient() override { log("update client"); }
    void takeFocus() override { log("focus"); }
    void activate() override { log("activate"); }

private:
    void log(const std::string& what) { PeerLog().push_back(w_.text + ": " + what); }

    win32::Window& w_;
    bool hidden_ = true;
};

} // namespace

std::vector<std::string>& PeerLog() {
    static std::vector<std::string> log;
    return log;
}

void Later(std::function<void()> event, int delayMs) {
    Events().push_back(Event{Clock::now() + std::chrono::milliseconds(delayMs), std::move(event)});
}

void SetScreenSize(int width, int height) {
    g_screen = SIZE{width, height};
}

void Reset() {
    for (HWND h : win32::TopLevelHandles())
        win32::DestroySilently(h);
    win32::ResetQueue();
    for (const std::string& name : win32::ProgramClassNames())
        UnregisterClassA(name.c_str(), nullptr);
    win32::Hooks() = win32::HookState{};
    Events().clear();
    PeerLog().clear();
    g_screen = SIZE{1024, 768};
}

} // namespace fake

// ---- The seam -------------------------------------------------------------------------------

namespace win32 {

std::unique_ptr<WindowPeer> NewPeer(Window& window) {
    return std::make_unique<fake::Peer>(window);
}

void StartToolkit() {}

void ProcessToolkitEvents(bool) {
    auto& events = fake::Events();
    const auto now = fake::Clock::now();
    for (std::size_t i = 0; i < events.size();) {
        if (events[i].due <= now) {
            auto run = std::move(events[i].run);
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
            run();
        } else {
            ++i;
        }
    }
}

void WaitForToolkitEvents(const Deadline* deadline) {
    std::optional<fake::Clock::time_point> until;
    if (deadline)
        until = *deadline;
    for (const fake::Event& e : fake::Events())
        if (!until || e.due < *until)
            until = e.due;
    if (!until) {
        ADD_FAILURE() << "the loop waits for toolkit events, and none will come";
        throw std::runtime_error("endless wait");
    }
    std::this_thread::sleep_until(*until);
}

void WakeUp() {}

HFONT DialogFontHandle() {
    return nullptr;
}

SIZE DialogBaseUnitsOfFont(HFONT) {
    return SIZE{6, 13};
}

int LockIndicator(int) {
    return 0;
}

SIZE ScreenSize() {
    return fake::g_screen;
}

POINT CursorPosition() {
    return POINT{0, 0};
}

} // namespace win32

// ---- The rest of the layer ----------------------------------------------------------------
//
// API functions the model calls that belong to parts still living in the toolkit backend
// (painting, colours, fonts, cursors, resources). Here they do the least the model's rules need:
// BeginPaint validates, as it does there; the rest do nothing.

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    ValidateRect(hwnd, nullptr);
    if (paint)
        *paint = PAINTSTRUCT{};
    return nullptr;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT*) {
    return TRUE;
}

COLORREF WINAPI SetTextColor(HDC, COLORREF) {
    return 0;
}

COLORREF WINAPI SetBkColor(HDC, COLORREF) {
    return 0;
}

DWORD WINAPI GetSysColor(int) {
    return 0;
}

HBRUSH WINAPI GetSysColorBrush(int) {
    return nullptr;
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA*) {
    return nullptr;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR) {
    return nullptr;
}

// The program's resources: none.
const RES_MENU* win32::FindMenuResource(LPCSTR) {
    return nullptr;
}
const RES_DIALOG* win32::FindDialogResource(LPCSTR) {
    return nullptr;
}
const RES_ACCELTABLE* win32::FindAcceleratorResource(LPCSTR) {
    return nullptr;
}
