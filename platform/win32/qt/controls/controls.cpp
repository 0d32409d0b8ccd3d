// The standard control classes every program finds registered.
#include "control.h"
#include "dialogs.h"

#include <commctrl.h>

#include <QPalette>

namespace win32 {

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

void SetFieldColours(QWidget* field) {
    QPalette p = field->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    field->setPalette(p);
}

void PostNotification(HWND control, WORD code) {
    Window* w = FromHandle(control);
    if (!w)
        return;
    Post(w->parent, WM_COMMAND, MAKEWPARAM(w->id, code), reinterpret_cast<LPARAM>(control));
}

} // namespace win32

// The common controls' classes are registered with the standard ones when the application
// starts; asking for them again only checks the request.
BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
    return picce != nullptr && picce->dwSize == sizeof(INITCOMMONCONTROLSEX);
}
