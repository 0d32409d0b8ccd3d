// Key tables: loading them, which entry a key message matches (keys.h), TranslateAcceleratorA.
#include "keys.h"

#include "resources.h"

namespace win32 {

// Returns the command of the first entry whose key equals wParam, or -1. Virtual-key entries match
// only key-down messages whose Shift, Ctrl and Alt state equals the entry's flags exactly. Other
// entries match only WM_CHAR or WM_SYSCHAR, and carry FALT exactly when the message is WM_SYSCHAR.
int MatchAccelerator(const RES_ACCELTABLE& table, const MSG& msg) {
    const UINT m = msg.message;
    const bool keyDown = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
    if (!keyDown && m != WM_CHAR && m != WM_SYSCHAR)
        return -1;
    const bool shift = IsKeyDown(VK_SHIFT);
    const bool ctrl = IsKeyDown(VK_CONTROL);
    // Bit 29 of a keyboard message's lParam is the context code, set while Alt is held; the live
    // key state covers messages without it.
    const bool alt = (msg.lParam & (1L << 29)) != 0 || IsKeyDown(VK_MENU);
    for (const ACCEL& a : table.entries) {
        if (a.key != msg.wParam)
            continue;
        const bool match = (a.fVirt & FVIRTKEY)
                               ? keyDown && shift == ((a.fVirt & FSHIFT) != 0) &&
                                     ctrl == ((a.fVirt & FCONTROL) != 0) &&
                                     alt == ((a.fVirt & FALT) != 0)
                               : !keyDown && (m == WM_SYSCHAR) == ((a.fVirt & FALT) != 0);
        if (match)
            return a.cmd;
    }
    return -1;
}

} // namespace win32

using namespace win32;

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
    // The handle is the program's read-only table itself.
    return reinterpret_cast<HACCEL>(const_cast<RES_ACCELTABLE*>(FindAcceleratorResource(name)));
}

// There is nothing to free, because the handle is the resource table itself.
BOOL WINAPI DestroyAcceleratorTable(HACCEL) {
    return TRUE;
}

int WINAPI TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG msg) {
    // The handle is the program's read-only table itself (LoadAcceleratorsA).
    auto* t = reinterpret_cast<const RES_ACCELTABLE*>(table);
    if (!t || !msg || !hwnd)
        return 0;
    const int command = MatchAccelerator(*t, *msg);
    if (command < 0)
        return 0;
    // A high word of 1 marks the WM_COMMAND as coming from an accelerator. The window procedure
    // runs before this returns, and the nonzero result tells the loop not to translate or dispatch
    // the message.
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return 1;
}
