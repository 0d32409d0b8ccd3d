// Reads a program's menu from inside its own process, for the Windows driver: menus belong to
// the process that made them, and Wine gives another process no access to them. The driver
// hooks the program's user-interface thread with ProbeMenuHook (the system loads this library
// into the program for that) and sends the main window the registered message
// "WineDriverProbeMenuState" with a command id in wParam; the hook stores that item's
// GetMenuState result plus one in the window's property "WineDriverMenuState" (0: no menu),
// which the driver reads back with GetPropA.
#include <windows.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK
    ProbeMenuHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probe = RegisterWindowMessageA("WineDriverProbeMenuState");
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == probe) {
            HMENU menu = GetMenu(call->hwnd);
            const UINT state =
                menu ? GetMenuState(menu, static_cast<UINT>(call->wParam), MF_BYCOMMAND) : 0;
            SetPropA(call->hwnd, "WineDriverMenuState",
                     reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(state) + 1));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
