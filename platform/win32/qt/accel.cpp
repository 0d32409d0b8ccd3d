// Key tables: LoadAcceleratorsA and TranslateAcceleratorA; the matching is the model's.
#include "keys.h"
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
    const int command = MatchAccelerator(*t, *msg);
    if (command < 0)
        return 0;
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return 1;
}
