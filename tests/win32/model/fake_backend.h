// A backend without a toolkit for the window model's tests: each peer records what the model
// asked of it, toolkit events are functions a test queues, and a wait that nothing could ever
// end fails the test instead of hanging it.
#pragma once

#include "window.h"

#include <functional>
#include <string>
#include <vector>

namespace fake {

// What peers were asked, in order: "<window text>: <call>", e.g. "main: show 5".
std::vector<std::string>& PeerLog();

// Queues a toolkit event: it runs the next time the model handles toolkit events (as input
// would, posting messages). `delayMs`: not before that much time has passed.
void Later(std::function<void()> event, int delayMs = 0);

// The screen size the fake reports.
void SetScreenSize(int width, int height);

// Destroys every window silently and empties the queue, the classes the tests registered, the
// log and the queued events.
void Reset();

} // namespace fake
