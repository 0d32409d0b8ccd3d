// The message queue: posted messages, WM_QUIT, WM_PAINT for invalid windows, WM_TIMER, and
// the blocking wait inside the toolkit's event loop.
#include "win32_internal.h"

#include "keys.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace win32 {
namespace {

// One entry per (window, id) pair. The QTimer is owned here and deleted by KillTimer,
// ForgetWindowMessages or ResetQueue. `due` is only a flag, so several timeouts before the message
// is taken still give one WM_TIMER.
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    TIMERPROC proc;
    QTimer* qt;
    bool due = false;
};

// Function-local statics, so each container is built on first use rather than at load time.
std::deque<MSG>& Queue() {
    static std::deque<MSG> queue;
    return queue;
}
std::vector<Timer>& Timers() {
    static std::vector<Timer> timers;
    return timers;
}
std::deque<std::function<void()>>& IdleActions() {
    static std::deque<std::function<void()>> actions;
    return actions;
}

// WM_QUIT is kept as a flag, not a queued message, so Take reports it only once the posted
// messages that match are gone. A second PostQuitMessage before it is taken just replaces the
// code.
bool g_quit = false;
int g_quitCode = 0;
// The time and packed cursor position (x in the low word, y in the high word) of the last message
// removed from the queue, for GetMessageTime and GetMessagePos.
DWORD g_lastTime = 0;
DWORD g_lastPos = 0;
// Timers without a window ignore the caller's id and are numbered upwards from one above this
// value.
UINT_PTR g_nextThreadTimer = 0x7000;
// Window procedures (and timer procedures) running right now, nested or not.
int g_procDepth = 0;

// Counts nested procedure calls for as long as it lives. This is what lets DeleteDestroyedWidgets
// tell when it is at the outer level.
struct ProcScope {
    ProcScope() { ++g_procDepth; }
    ~ProcScope() { --g_procDepth; }
    ProcScope(const ProcScope&) = delete;
    ProcScope& operator=(const ProcScope&) = delete;
};

// A filter of 0 and 0 takes every message. Otherwise both bounds are inclusive.
bool InRange(UINT msg, UINT min, UINT max) {
    return (min == 0 && max == 0) || (msg >= min && msg <= max);
}

// A null filter matches every target. Otherwise it matches the filter window itself or a window
// IsChild places under it.
bool ForWindow(HWND target, HWND filter) {
    return !filter || target == filter || IsChild(filter, target);
}

// The widgets of destroyed windows are deleted later (a window may be destroyed from inside
// one of its own widgets' handlers). The toolkit deletes them only when an event loop it runs
// itself returns, which ours never does, so the program's loop deletes them: only at its outer
// level, where no window procedure, and so no widget handler that called one, is on the stack.
void DeleteDestroyedWidgets() {
    if (g_procDepth == 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Toolkit events run before the queue is read, so input they turn into posted messages is already
// queued when Take looks.
void ProcessToolkitEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    DeleteDestroyedWidgets();
    HandOnHeldKeys();
}

// Takes the next message that matches, in the platform's order: posted messages and input,
// WM_QUIT, WM_PAINT, WM_TIMER.
bool Take(MSG* out, HWND hwnd, UINT min, UINT max, bool remove) {
    auto& q = Queue();
    // The first match wins, so messages put at the front by PostFront come out before older ones.
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (ForWindow(it->hwnd, hwnd) && InRange(it->message, min, max)) {
            *out = *it;
            if (remove) {
                q.erase(it);
                NoteKeyMessageTaken(*out);
                g_lastTime = out->time;
                g_lastPos = MAKELONG(out->pt.x, out->pt.y);
            }
            return true;
        }
    }
    // Only a take without a window filter sees WM_QUIT. A peek without PM_REMOVE leaves the flag
    // set.
    if (g_quit && !hwnd && InRange(WM_QUIT, min, max)) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0, GetTickCount(), {}};
        if (remove)
            g_quit = false;
        return true;
    }
    // The invalid flag is not cleared here, even when removing. The window keeps getting WM_PAINT
    // until something validates it. The first invalid visible window in AllWindows order is
    // chosen.
    if (InRange(WM_PAINT, min, max)) {
        for (HWND h : AllWindows()) {
            Window* w = FromHandle(h);
            if (w->invalid && ForWindow(h, hwnd) && IsWindowVisible(h)) {
                *out = MSG{h, WM_PAINT, 0, 0, GetTickCount(), {}};
                return true;
            }
        }
    }
    // lParam carries the timer procedure, so DispatchMessageA can call it instead of the window
    // procedure.
    if (InRange(WM_TIMER, min, max)) {
        for (Timer& t : Timers()) {
            if (t.due && (!hwnd || ForWindow(t.hwnd, hwnd))) {
                *out = MSG{t.hwnd,         WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc),
                           GetTickCount(), {}};
                if (remove)
                    t.due = false;
                return true;
            }
        }
    }
    return false;
}

void WaitForToolkitEvents() {
    QEventLoop loop;
    loop.processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

bool MenuCommandWaiting() {
    // A menu's command carries notification code 0 and no control.
    return std::any_of(Queue().begin(), Queue().end(), [](const MSG& m) {
        return m.message == WM_COMMAND && HIWORD(m.wParam) == 0 && m.lParam == 0;
    });
}

// The message is stamped with the time and cursor position at the moment it is posted, not when it
// is taken.
void Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    QPoint cursor = QCursor::pos();
    Queue().push_back(MSG{hwnd, msg, wParam, lParam, GetTickCount(), {cursor.x(), cursor.y()}});
    WakeUp();
}

// TranslateMessage's characters come next, before anything queued after the key.
void PostFront(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // It takes the time of the last message taken, which is that of the key being translated, and
    // no position.
    Queue().push_front(MSG{hwnd, msg, wParam, lParam, g_lastTime, {}});
    WakeUp();
}

void WakeUp() {
    if (auto* d = QAbstractEventDispatcher::instance())
        d->wakeUp();
}

// Only flags are set here. Take makes the WM_PAINT later, and an erase request stays pending until
// something else clears it.
void Invalidate(Window& w, bool erase) {
    if (w.cls->factory) {
        // Standard controls are drawn by their own widgets.
        if (w.widget)
            w.widget->update();
        return;
    }
    w.invalid = true;
    w.erasePending = w.erasePending || erase;
    WakeUp();
}

// Only messages and timers addressed to exactly this handle are dropped. Child windows keep
// theirs.
void ForgetWindowMessages(HWND hwnd) {
    auto& q = Queue();
    q.erase(std::remove_if(q.begin(), q.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
            q.end());
    auto& timers = Timers();
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->hwnd == hwnd) {
            delete it->qt;
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
}

// g_lastTime and g_lastPos survive a reset.
void ResetQueue() {
    Queue().clear();
    for (Timer& t : Timers())
        delete t.qt;
    Timers().clear();
    IdleActions().clear();
    g_quit = false;
    g_quitCode = 0;
}

// One action runs per call. It is moved out and popped before it runs, so an action may queue
// further actions.
bool TakeIdleAction() {
    auto& actions = IdleActions();
    if (actions.empty())
        return false;
    auto action = std::move(actions.front());
    actions.pop_front();
    action();
    return true;
}

void AddIdleAction(std::function<void()> action) {
    IdleActions().push_back(std::move(action));
    WakeUp();
}

// Each pass tries, in order: a message, then onIdle once after activity, then one idle action,
// then the watchdog, then a wait. The watchdog is checked only when the first three find nothing.
// For example, with watchdogMs 5000, a loop that keeps receiving messages never ends by timeout.
void RunModalLoop(const std::function<bool()>& done, const std::string& what,
                  const std::function<void()>& onWatchdog,
                  const std::function<bool(MSG&)>& preTranslate,
                  const std::function<void()>& onIdle) {
    QElapsedTimer clock;
    clock.start();
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool expired = false;
    if (Hooks().watchdogMs > 0) {
        QObject::connect(&watchdog, &QTimer::timeout, [&] { expired = true; });
        watchdog.start(Hooks().watchdogMs);
    }
    // Starting busy means onIdle runs once before the first wait.
    bool busy = true; // something happened since the owner was last told of idle time
    while (!done()) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            busy = true;
            if (msg.message == WM_QUIT) {
                // WM_QUIT is raised again so the outer GetMessageA also sees it and ends its loop.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (preTranslate && preTranslate(msg))
                continue;
            if (Hooks().messageFilter && Hooks().messageFilter(msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        if (busy && onIdle) {
            busy = false;
            onIdle();
            continue;
        }
        if (TakeIdleAction()) {
            busy = true;
            continue;
        }
        if (expired) {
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
        WaitForToolkitEvents();
    }
}

} // namespace win32

using namespace win32;

// Blocks until a matching message arrives. It returns FALSE only for WM_QUIT, running idle actions
// between waits.
BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT min, UINT max) {
    EnsureApplication();
    for (;;) {
        ProcessToolkitEvents();
        if (Take(msg, hwnd, min, max, true))
            return msg->message != WM_QUIT;
        if (TakeIdleAction())
            continue;
        WaitForToolkitEvents();
    }
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT remove) {
    EnsureApplication();
    ProcessToolkitEvents();
    return Take(msg, hwnd, min, max, (remove & PM_REMOVE) != 0);
}

BOOL WINAPI WaitMessage() {
    EnsureApplication();
    MSG msg;
    for (;;) {
        ProcessToolkitEvents();
        // Peeks without removing, so the message stays queued for the caller.
        if (Take(&msg, nullptr, 0, 0, false))
            return TRUE;
        WaitForToolkitEvents();
    }
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (!msg)
        return 0;
    // A timer with a procedure bypasses the window procedure. ProcScope still counts it, so
    // deferred deletes wait until it returns.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        ProcScope scope;
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FromHandle(hwnd);
    if (!w || !w->proc)
        return 0;
    // Counts every WM_PAINT a window receives, whether sent directly or dispatched from the queue.
    if (msg == WM_PAINT)
        ++w->paintCount;
    ProcScope scope;
    return w->proc(hwnd, msg, wParam, lParam);
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A null handle is accepted and posts a message to the thread.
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

DWORD WINAPI GetTickCount() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    // Milliseconds since the first call, plus one, so the first call returns 1 and the value is
    // never zero until it wraps.
    return static_cast<DWORD>(clock.elapsed()) + 1;
}

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    EnsureApplication();
    if (hwnd && !FromHandle(hwnd))
        return 0;
    // For thread timers the id is always replaced by a fresh one, so the caller must keep the
    // returned id to kill it.
    if (!hwnd)
        id = ++g_nextThreadTimer;
    auto& timers = Timers();
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end()) {
        // push_back may move the entries. The timeout lambda therefore finds its timer by value
        // (window and id) rather than by pointer.
        timers.push_back(Timer{hwnd, id, proc, new QTimer, false});
        it = timers.end() - 1;
        HWND h = hwnd;
        UINT_PTR i = id;
        QObject::connect(it->qt, &QTimer::timeout, [h, i] {
            for (Timer& t : Timers())
                if (t.hwnd == h && t.id == i)
                    t.due = true;
        });
    }
    it->proc = proc;
    // Restarting an existing timer drops any timeout still waiting to be taken.
    it->due = false;
    // Intervals below 10 ms are raised to 10: an elapse of 0 or 5 fires every 10 ms.
    it->qt->start(static_cast<int>(std::max<UINT>(elapse, 10)));
    return id;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = Timers();
    // The match must be exact on both window and id.
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end())
        return FALSE;
    delete it->qt;
    timers.erase(it);
    return TRUE;
}

// ---- Painting --------------------------------------------------------------------------------

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT*, BOOL erase) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    Invalidate(*w, erase != FALSE);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT*) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    // The rectangle is ignored, and the whole window becomes valid. erasePending is left as it is.
    w->invalid = false;
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = w->invalid ? ClientRectOf(*w) : RECT{0, 0, 0, 0};
    return w->invalid;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    // The message is sent directly, bypassing the queue. The procedure still has to validate the
    // window for Take to stop generating WM_PAINT.
    if (w->invalid && IsWindowVisible(hwnd))
        SendMessageA(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}
