// Key tables: LoadAcceleratorsA and TranslateAcceleratorA.
#include "win32_internal.h"

using namespace win32;

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
    // The handle is the read-only table itself.
    return reinterpret_cast<HACCEL>(const_cast<RES_ACCELTABLE*>(FindAcceleratorResource(name)));
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL) {
    return TRUE;
}

int WINAPI TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG msg) {
    auto* t = reinterpret_cast<const RES_ACCELTABLE*>(table);
    if (!t || !msg || !hwnd)
        return 0;
    const UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_CHAR && m != WM_SYSCHAR)
        return 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = (msg->lParam & (1L << 29)) != 0 || GetKeyState(VK_MENU) < 0;
    for (const ACCEL& a : t->entries) {
        bool match = false;
        if (a.fVirt & FVIRTKEY) {
            match = (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) && a.key == msg->wParam &&
                    shift == ((a.fVirt & FSHIFT) != 0) && ctrl == ((a.fVirt & FCONTROL) != 0) &&
                    alt == ((a.fVirt & FALT) != 0);
        } else {
            match = (m == WM_CHAR || m == WM_SYSCHAR) && a.key == msg->wParam &&
                    (m == WM_SYSCHAR) == ((a.fVirt & FALT) != 0);
        }
        if (match) {
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
            return 1;
        }
    }
    return 0;
}
