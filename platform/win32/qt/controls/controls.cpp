// The standard control classes every program finds registered.
#include "win32_internal.h"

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
