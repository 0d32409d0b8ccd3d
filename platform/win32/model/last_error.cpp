// The calling thread's last-error code. Both programs run on one thread, so one value serves.
#include "windows.h"

namespace {
DWORD g_lastError = 0;
}

DWORD WINAPI GetLastError() {
    return g_lastError;
}
void WINAPI SetLastError(DWORD code) {
    g_lastError = code;
}
