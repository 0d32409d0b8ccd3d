// Key tables from the program's resources; TranslateAcceleratorA is the model's (accel.cpp).
#include "win32_internal.h"

using namespace win32;

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
    // The handle is the read-only table itself.
    return reinterpret_cast<HACCEL>(const_cast<RES_ACCELTABLE*>(FindAcceleratorResource(name)));
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL) {
    return TRUE;
}
