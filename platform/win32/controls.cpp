// The standard control classes every program finds registered.
#include "win32_internal.h"

namespace win32 {

void RegisterButtonClass();

void RegisterStandardControls() {
    RegisterButtonClass();
}

} // namespace win32
