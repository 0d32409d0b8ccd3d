// The message queue: posted messages, WM_QUIT, WM_PAINT for invalid windows, WM_TIMER, and
// the blocking wait, which the backend spends in the toolkit's event loop.
#include "keys.h"
#include "queue.h"
#include "window.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <vector>

namespace win32 {
namespace {

using Clock = std::chrono::steady_clock;

// A timer is due once its time has come and stays due until its WM_TIMER is taken; meanwhile
// its next time keeps the period, so a late loop gets one WM_TIMER, not a burst.
struct Timer {
    // The owning window, or null for a timer SetTimer made without one; the pair of hwnd and id is
    // the key SetTimer and KillTimer look up, so the same id on two windows makes two timers.
    HWND hwnd;
    UINT_PTR id;
    TIMERPROC proc;
    // Never under 10 ms, since SetTimer raises smaller periods to that; this keeps the catch-up
    // loop in MarkDueTimers short.
    Clock::duration period;
    // The first time at which the timer counts as due; MarkDueTimers moves it forward in whole
    // periods only, so the timer keeps its phase however late it is noticed.
    Clock::time_point next;
    // Set by MarkDueTimers and cleared only when Take removes the timer's WM_TIMER or SetTimer
    // restarts it; a peek leaves it set.
    bool due = false;
};

// Built on first use inside a function, so the queue is constructed before any caller touches it,
// whatever order other statics start in.
std::deque<MSG>& Queue() {
    static std::deque<MSG> queue;
    return queue;
}
// Kept in the order the timers were first set; Take scans this order, so when several are due the
// oldest one is delivered first.
std::vector<Timer>& Timers() {
    static std::vector<Timer> timers;
    return timers;
}
// A first-in, first-out list; TakeIdleAction runs one per pass of a loop, so a long list never
// holds up messages that arrive between actions.
std::deque<std::function<void()>>& IdleActions() {
    static std::deque<std::function<void()>> actions;
    return actions;
}

// A pending WM_QUIT is this flag, not a queue entry, so Take reports it only after every matching
// posted message. A second PostQuitMessage before it is taken only replaces the code.
bool g_quit = false;
int g_quitCode = 0;
// Time and pointer position of the last message removed from the queue, for GetMessageTime and
// GetMessagePos; PostFront stamps its messages with g_lastTime so they carry the key's time. A
// peek changes neither.
DWORD g_lastTime = 0;
DWORD g_lastPos = 0;
// SetTimer pre-increments this for each timer without a window, so each such timer gets a new id
// and ids are not handed out twice in a run.
UINT_PTR g_nextThreadTimer = 0x7000;
// Window procedures (and timer procedures) running right now, nested or not.
int g_procDepth = 0;

// Counts a running procedure while it lives, so the count drops on every way out of the call;
// copying is deleted so one scope counts once.
struct ProcScope {
    ProcScope() { ++g_procDepth; }
    ~ProcScope() { --g_procDepth; }
    ProcScope(const ProcScope&) = delete;
    ProcScope& operator=(const ProcScope&) = delete;
};

// A range of 0 to 0 is no filter and lets every message through; otherwise both ends are
// inclusive, so min = max = WM_PAINT matches only WM_PAINT.
bool InRange(UINT msg, UINT min, UINT max) {
    return (min == 0 && max == 0) || (msg >= min && msg <= max);
}

// A null filter matches everything, including messages with no window; otherwise the window itself
// or any descendant found through IsChild matches, but an owned top-level window does not.
bool ForWindow(HWND target, HWND filter) {
    return !filter || target == filter || IsChild(filter, target);
}

// The toolkit parts of destroyed windows may only be freed where no window procedure, and so
// no toolkit handler that called one, is on the stack.
void Pump() {
    // Passing true only at depth zero lets destroyed windows' toolkit parts be freed from the
    // outermost loop, never from a loop nested inside a window procedure.
    ProcessToolkitEvents(g_procDepth == 0);
}

// Example: period 100 ms, next at 1000 ms, now 1350 ms: the timer turns due and next steps 1100,
// 1200, 1300, 1400, stopping at 1400, so three missed periods still give a single WM_TIMER.
void MarkDueTimers() {
    const Clock::time_point now = Clock::now();
    for (Timer& t : Timers()) {
        if (now < t.next)
            continue;
        t.due = true;
        while (t.next <= now)
            t.next += t.period;
    }
}

// The next time a timer comes due; none without timers.
std::optional<Clock::time_point> NextTimer() {
    // A linear scan for the earliest next time; after MarkDueTimers every next lies after now, so
    // the result is always in the future.
    std::optional<Clock::time_point> next;
    for (const Timer& t : Timers())
        if (!next || t.next < *next)
            next = t.next;
    return next;
}

// Due timers are marked first so their next times are moved on and the deadline is a real future
// time; the earlier of the timer deadline and `until` wins, and no deadline at all waits without
// limit.
void Wait(std::optional<Clock::time_point> until = {}) {
    MarkDueTimers();
    const std::optional<Clock::time_point> timer = NextTimer();
    if (timer && (!until || *timer < *until))
        until = timer;
    // The pointer refers to the local optional, which lives until the call returns.
    WaitForToolkitEvents(until ? &*until : nullptr);
}

// Takes the next message that matches, in the platform's order: posted messages and input,
// WM_QUIT, WM_PAINT, WM_TIMER.
bool Take(MSG* out, HWND hwnd, UINT min, UINT max, bool remove) {
    auto& q = Queue();
    for (auto it = q.begin(); it != q.end(); ++it) {
        // The first matching entry in queue order is taken, so a filtered call leaves non-matching
        // entries where they are and in order.
        if (ForWindow(it->hwnd, hwnd) && InRange(it->message, min, max)) {
            *out = *it;
            // Without removal the queue, the key bookkeeping and the last time and position all
            // stay as they were.
            if (remove) {
                q.erase(it);
                NoteKeyMessageTaken(*out);
                g_lastTime = out->time;
                // MAKELONG puts x in the low word and y in the high word: a point (10, 20) becomes
                // 0x0014000A.
                g_lastPos = MAKELONG(out->pt.x, out->pt.y);
            }
            return true;
        }
    }
    // WM_QUIT belongs to no window, so a call filtered to a window never sees it.
    if (g_quit && !hwnd && InRange(WM_QUIT, min, max)) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0, GetTickCount(), {}};
        // A peek leaves the quit pending, so a later GetMessageA still ends its loop.
        if (remove)
            g_quit = false;
        return true;
    }
    // WM_PAINT is made up on demand and never queued; taking it does not clear `invalid`, so a
    // window keeps getting WM_PAINT until the flag is cleared, as ValidateRect does.
    if (InRange(WM_PAINT, min, max)) {
        // Windows are tried in creation order, so the oldest invalid visible window is painted
        // first.
        for (HWND h : AllWindows()) {
            Window* w = FromHandle(h);
            if (w->invalid && ForWindow(h, hwnd) && IsWindowVisible(h)) {
                *out = MSG{h, WM_PAINT, 0, 0, GetTickCount(), {}};
                return true;
            }
        }
    }
    if (InRange(WM_TIMER, min, max)) {
        // Marked again here because a timer may have come due since the last wait, with no wait in
        // between to notice it.
        MarkDueTimers();
        for (Timer& t : Timers()) {
            // A window filter never matches a timer without a window, since ForWindow with a null
            // target and a non-null filter is false.
            if (t.due && (!hwnd || ForWindow(t.hwnd, hwnd))) {
                *out = MSG{t.hwnd,         WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc),
                           GetTickCount(), {}};
                // Removal clears only the due flag; the next time was already moved forward by
                // MarkDueTimers.
                if (remove)
                    t.due = false;
                return true;
            }
        }
    }
    return false;
}

} // namespace

// A command from an accelerator has notification code 1 and one from a control has its handle in
// lParam, so neither counts here.
bool MenuCommandWaiting() {
    // A menu's command carries notification code 0 and no control.
    return std::any_of(Queue().begin(), Queue().end(), [](const MSG& m) {
        return m.message == WM_COMMAND && HIWORD(m.wParam) == 0 && m.lParam == 0;
    });
}

// WakeUp lets a thread blocked in Wait return and see the new message.
void Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Queue().push_back(MSG{hwnd, msg, wParam, lParam, GetTickCount(), CursorPosition()});
    WakeUp();
}

// The pointer position is left at zero; the message belongs to the key already taken, so it comes
// before anything posted after it.
void PostFront(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Queue().push_front(MSG{hwnd, msg, wParam, lParam, g_lastTime, {}});
    WakeUp();
}

// A class with a factory is a standard control: it never gets the invalid flag, so Take never
// makes a WM_PAINT for it.
void Invalidate(Window& w, bool erase) {
    if (w.cls->factory) {
        // Standard controls are drawn by their own peers.
        if (w.peer)
            w.peer->update();
        return;
    }
    w.invalid = true;
    // An erase request sticks: a later call without erase keeps the one already pending.
    w.erasePending = w.erasePending || erase;
    WakeUp();
}

// Only entries for exactly this window go; children are cleared when they are forgotten
// themselves.
void ForgetWindowMessages(HWND hwnd) {
    auto& q = Queue();
    q.erase(std::remove_if(q.begin(), q.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
            q.end());
    auto& timers = Timers();
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->hwnd == hwnd)
            it = timers.erase(it);
        else
            ++it;
    }
}

// The last message time and position and the thread timer counter are left as they are.
void ResetQueue() {
    Queue().clear();
    Timers().clear();
    IdleActions().clear();
    g_quit = false;
    g_quitCode = 0;
}

namespace {

// Runs the first idle action; false when there is none.
bool TakeIdleAction() {
    auto& actions = IdleActions();
    if (actions.empty())
        return false;
    // Moved out and popped before it runs, so an action that adds another idle action or runs a
    // nested loop sees the list without itself.
    auto action = std::move(actions.front());
    actions.pop_front();
    action();
    return true;
}

} // namespace

// Idle actions run only when Take finds nothing, so they come after posted messages, paints and
// due timers.
void AddIdleAction(std::function<void()> action) {
    IdleActions().push_back(std::move(action));
    WakeUp();
}

void RunModalLoop(const std::function<bool()>& done, const std::string& what,
                  const std::function<void()>& onWatchdog,
                  const std::function<bool(MSG&)>& preTranslate,
                  const std::function<void()>& onIdle) {
    // A watchdog deadline exists only when the hook sets a positive time; without one the loop can
    // wait forever.
    std::optional<Clock::time_point> watchdog;
    if (Hooks().watchdogMs > 0)
        watchdog = Clock::now() + std::chrono::milliseconds(Hooks().watchdogMs);
    bool busy = true; // something happened since the owner was last told of idle time
    while (!done()) {
        MSG msg;
        // One message per pass, so done() is checked again after each dispatch.
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            busy = true;
            if (msg.message == WM_QUIT) {
                // Posted again so the loop that called this one also ends; PostQuitMessage only
                // sets the flag, so this loop does not take the quit back itself.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            // The caller's hook and then the global filter get the message first; either one
            // returning true skips translation and dispatch.
            if (preTranslate && preTranslate(msg))
                continue;
            if (Hooks().messageFilter && Hooks().messageFilter(msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        // onIdle runs once per quiet stretch: `busy` stays false until a message or idle action
        // arrives, so an empty queue does not call it again and again.
        if (busy && onIdle) {
            busy = false;
            onIdle();
            continue;
        }
        // Idle actions run only after onIdle has had its turn; each counts as activity, so onIdle
        // is called again once the queue next empties.
        if (TakeIdleAction()) {
            busy = true;
            continue;
        }
        // The deadline is checked only when there is nothing left to do, so a loop that keeps
        // getting messages runs on past it.
        if (watchdog && Clock::now() >= *watchdog) {
            if (onWatchdog)
                onWatchdog();
            if (Hooks().watchdogExpired)
                Hooks().watchdogExpired(
                    std::string("a modal ").append(what).append(" was left open"));
            break;
        }
        // The toolkit's events handled by PeekMessageA may have ended the box (a key or click
        // on its own widgets); waiting now would keep it on screen until the next event.
        if (done())
            break;
        // Passing the deadline makes the wait end in time for the watchdog check even when no
        // event comes.
        Wait(watchdog);
    }
}

} // namespace win32

using namespace win32;

// Returns FALSE only for WM_QUIT; otherwise it blocks until a message matches, running idle
// actions before each wait.
BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT min, UINT max) {
    StartToolkit();
    for (;;) {
        // Pumped on every pass so toolkit events become queued messages before Take looks.
        Pump();
        if (Take(msg, hwnd, min, max, true))
            return msg->message != WM_QUIT;
        if (TakeIdleAction())
            continue;
        Wait();
    }
}

// Never blocks and never runs idle actions; without PM_REMOVE nothing is taken, not even a pending
// WM_QUIT or a due timer.
BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT remove) {
    StartToolkit();
    Pump();
    return Take(msg, hwnd, min, max, (remove & PM_REMOVE) != 0);
}

// Looks without removing and with no filter, so a pending WM_PAINT or due timer makes it return at
// once until taken.
BOOL WINAPI WaitMessage() {
    StartToolkit();
    MSG msg;
    for (;;) {
        Pump();
        if (Take(&msg, nullptr, 0, 0, false))
            return TRUE;
        Wait();
    }
}

// A WM_TIMER whose lParam holds a procedure goes to that procedure, not to the window procedure;
// its last argument is the current tick, not the message time.
LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        ProcScope scope;
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    // A message without a window and without a timer procedure reaches nobody and gives 0.
    if (!msg->hwnd)
        return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Calls the window procedure at once without the queue; an unknown handle or a window without a
// procedure gives 0.
LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FromHandle(hwnd);
    if (!w || !w->proc)
        return 0;
    // Counts every WM_PAINT sent, from the queue through DispatchMessageA or from UpdateWindow.
    if (msg == WM_PAINT)
        ++w->paintCount;
    ProcScope scope;
    return w->proc(hwnd, msg, wParam, lParam);
}

// A null handle is allowed and makes a message for no window, which only an unfiltered GetMessageA
// or PeekMessageA takes.
BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !FromHandle(hwnd))
        return FALSE;
    Post(hwnd, msg, wParam, lParam);
    return TRUE;
}

void WINAPI PostQuitMessage(int code) {
    g_quit = true;
    g_quitCode = code;
    WakeUp();
}

DWORD WINAPI GetMessagePos() {
    return g_lastPos;
}
LONG WINAPI GetMessageTime() {
    return static_cast<LONG>(g_lastTime);
}

// Measured from the first call, plus one so the first value is 1, not 0: 1500 ms after the first
// call gives 1501. The cast to DWORD wraps after about 49.7 days.
DWORD WINAPI GetTickCount() {
    static const Clock::time_point start = Clock::now();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    return static_cast<DWORD>(elapsed.count()) + 1;
}

// A timer without a window gets a new id each time and the id passed in is ignored; a window timer
// whose id is already set is restarted in place and keeps its scan position.
UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    StartToolkit();
    if (hwnd && !FromHandle(hwnd))
        return 0;
    if (!hwnd)
        id = ++g_nextThreadTimer;
    auto& timers = Timers();
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end()) {
        timers.push_back(Timer{hwnd, id, proc, {}, {}, false});
        it = timers.end() - 1;
    }
    it->proc = proc;
    it->due = false;
    // Example: an elapse of 0 or 5 gives a 10 ms period; 250 stays 250 ms.
    it->period = std::chrono::milliseconds(std::max<UINT>(elapse, 10));
    // Restarting puts the first due time a full period from now and drops a pending due state.
    it->next = Clock::now() + it->period;
    return id;
}

// Matches window and id exactly; a timer without a window needs the id SetTimer returned and a
// null window.
BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = Timers();
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    return TRUE;
}

// ---- Painting --------------------------------------------------------------------------------

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT*, BOOL erase) {
    // The rectangle is ignored: the whole window is marked.
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    Invalidate(*w, erase != FALSE);
    return TRUE;
}

// Only `invalid` is cleared; a pending erase stays set.
BOOL WINAPI ValidateRect(HWND hwnd, const RECT*) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    w->invalid = false;
    return TRUE;
}

// Reports the whole client area or an empty rectangle, since only a whole-window flag is kept.
BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = w->invalid ? ClientRectOf(*w) : RECT{0, 0, 0, 0};
    return w->invalid;
}

// Sends WM_PAINT directly, bypassing the queue, under the same conditions Take uses: invalid and
// visible.
BOOL WINAPI UpdateWindow(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    if (w->invalid && IsWindowVisible(hwnd))
        SendMessageA(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}
