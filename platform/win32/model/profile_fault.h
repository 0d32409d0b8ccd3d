// The private-profile writer's fault hook: a Qt-free seam between profile.cpp and the test hooks.
#pragma once

#include <functional>

namespace win32 {

// Called with the temporary file's path after its text is written and before it is flushed and
// renamed; a non-zero errno value makes the write fail with that cause (the old file stays).
// Empty in the programs; set by win32test::SetProfileWriteHook.
std::function<int(const char* temporaryPath)>& ProfileWriteFault();

} // namespace win32
