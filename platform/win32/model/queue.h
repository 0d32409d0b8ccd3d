// The message queue of the window system, free of any toolkit: posted messages, WM_QUIT,
// WM_PAINT for invalid windows, WM_TIMER, idle actions and modal loops. Internal to the
// stand-in (its backend and tests).
#pragma once

#include "windows.h"

#include <functional>
#include <string>

namespace win32 {

struct Window;

// Queues a message at the end (input and PostMessageA), stamped with the time and the mouse
// pointer's position.
void Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Queues a message at the front, stamped with the time of the last message taken:
// TranslateMessage's characters come next, before anything queued after the key.
void PostFront(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// True while a command chosen from a menu waits in the queue to be carried out.
bool MenuCommandWaiting();
// Runs `action` from the message loop once the queue is empty (after paints and timers).
void AddIdleAction(std::function<void()> action);
// Marks a generic window for WM_PAINT (with WM_ERASEBKGND first when `erase`); a standard
// control is only redrawn by its peer.
void Invalidate(Window& w, bool erase);
// Runs a modal message loop until done() is true or WM_QUIT arrives (which is posted again).
// `what` names the box for the watchdog; `onWatchdog` closes it.
// `preTranslate` sees each message first (IsDialogMessageA of a modal dialog); true: taken.
void RunModalLoop(const std::function<bool()>& done, const std::string& what,
                  const std::function<void()>& onWatchdog,
                  const std::function<bool(MSG&)>& preTranslate = {},
                  const std::function<void()>& onIdle = {});
// Removes queued messages and timers of a window that is gone.
void ForgetWindowMessages(HWND hwnd);
// Empties the queue, the timers, the idle actions and a pending WM_QUIT (test reset).
void ResetQueue();

} // namespace win32
