// The fake backend: peers that log, an event loop of queued functions on the real clock.
#include "fake_backend.h"

#include "gdi.h"
#include "queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <thread>

namespace fake {
namespace {

using Clock = std::chrono::steady_clock;

// A queued toolkit event, run by ProcessToolkitEvents once its due time has passed.
struct Event {
    Clock::time_point due;
    std::function<void()> run;
};

// Later, ProcessToolkitEvents, WaitForToolkitEvents and Reset all share this one list.
std::vector<Event>& Events() {
    static std::vector<Event> events;
    return events;
}

// The size ScreenSize reports. Reset restores this default.
SIZE g_screen{1024, 768};

class Peer : public win32::WindowPeer {
public:
    // Keeps a reference to the model's window and reads its text and rect on every log, so the
    // window must outlive the peer.
    explicit Peer(win32::Window& w) : w_(w) {}
    ~Peer() override { log("destroyed"); }

    void attached() override { log("attached"); }
    void show(int cmd) override {
        // A peer starts hidden. Any command other than SW_HIDE counts as shown.
        hidden_ = cmd == SW_HIDE;
        log("show " + std::to_string(cmd));
    }
    bool hidden() const override { return hidden_; }
    // The fake never reports a minimized or maximized window.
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
    void enterMenuBar() override { log("menu bar"); }
    void accessibilityEvent(DWORD event, LONG object, LONG child) override {
        log("accessibility " + std::to_string(event) + " " + std::to_string(object) + " " +
            std::to_string(child));
    }

private:
    // Each entry is prefixed with the window's current text, so a renamed window logs under its
    // new name.
    void log(const std::string& what) { PeerLog().push_back(w_.text + ": " + what); }

    win32::Window& w_;
    bool hidden_ = true;
};

} // namespace

std::vector<std::string>& PeerLog() {
    static std::vector<std::string> log;
    return log;
}

// The due time is measured from this call, not from when events are next processed.
void Later(std::function<void()> event, int delayMs) {
    Events().push_back(Event{Clock::now() + std::chrono::milliseconds(delayMs), std::move(event)});
}

void SetScreenSize(int width, int height) {
    g_screen = SIZE{width, height};
}

// Destroying windows makes each peer log "destroyed". The log is cleared only afterwards, so those
// lines do not reach the next test.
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

// Every model window gets a logging fake peer.
std::unique_ptr<WindowPeer> NewPeer(Window& window) {
    return std::make_unique<fake::Peer>(window);
}

void StartToolkit() {}

void ProcessToolkitEvents(bool) {
    auto& events = fake::Events();
    const auto now = fake::Clock::now();
    // The size is re-read on each step because run() may call Later. An event queued with no delay
    // during this pass is due at or after the captured now, so it runs in this pass only if the
    // clock has not moved.
    for (std::size_t i = 0; i < events.size();) {
        if (events[i].due <= now) {
            // The function is moved out and erased before it runs, so it runs once even if it
            // re-enters this loop.
            auto run = std::move(events[i].run);
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
            run();
        } else {
            ++i;
        }
    }
}

// Sleeps until the earlier of the deadline and the first due event. An event already due makes the
// sleep return at once.
void WaitForToolkitEvents(const Deadline* deadline) {
    std::optional<fake::Clock::time_point> until;
    if (deadline)
        until = *deadline;
    for (const fake::Event& e : fake::Events())
        if (!until || e.due < *until)
            until = e.due;
    // With no deadline and no queued event, nothing could ever end the wait, so the test fails and
    // the throw ends it.
    if (!until) {
        ADD_FAILURE() << "the loop waits for toolkit events, and none will come";
        throw std::runtime_error("endless wait");
    }
    std::this_thread::sleep_until(*until);
}

void WakeUp() {}

// The same base units for every font. The dialog tests' 6 x 13 figures rest on this.
SIZE DialogBaseUnitsOfFont(HFONT) {
    return SIZE{6, 13};
}

// Every indicator reads as off.
int LockIndicator(int) {
    return 0;
}

SIZE ScreenSize() {
    return fake::g_screen;
}

POINT CursorPosition() {
    return POINT{0, 0};
}

// Text measures: 7 pixels a character in the system font and 6 in any other, a line 2 pixels
// higher than the font's em.
namespace {

// Compares object identity with the system font, not face or size.
int CharWidth(const Font& font) {
    return &font == FontObjectFromHandle(SystemFontHandle()) ? 7 : 6;
}

} // namespace

TEXTMETRICA MeasureFont(const Font& font) {
    TEXTMETRICA tm{};
    tm.tmHeight = font.pixelSize + 2;
    tm.tmAveCharWidth = CharWidth(font);
    return tm;
}

SIZE MeasureText(const Font& font, const char* text, int count) {
    // A negative count means the text runs to its terminating zero. The height is the font's pixel
    // size plus 2.
    const auto length = count < 0 ? static_cast<LONG>(std::strlen(text)) : count;
    return SIZE{length * CharWidth(font), font.pixelSize + 2};
}

} // namespace win32
