// The standard control classes every program finds registered.
#include "win32_internal.h"

#include <commctrl.h>

namespace win32 {

void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterDialogClass();
void RegisterToolbarClass();
void RegisterStatusBarClass();

void RegisterStandardControls() {
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterDialogClass();
    RegisterToolbarClass();
    RegisterStatusBarClass();
}

void NotifyParent(const Window& control, WORD code) {
    SendMessageA(control.parent, WM_COMMAND, MAKEWPARAM(control.id, code),
                 reinterpret_cast<LPARAM>(control.hwnd));
}

} // namespace win32

// The common controls' classes are registered with the standard ones when the application
// starts; asking for them again only checks the request.
BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
    return picce != nullptr && picce->dwSize == sizeof(INITCOMMONCONTROLSEX);
}
