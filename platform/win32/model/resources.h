// The module's resources: lookups in the RESOURCE_TABLE a program registers (winres.h). A name
// is a number (MAKEINTRESOURCEA) or a "#123" string naming one; named resources are not
// supported. The results point into the program's table, which outlives every use. Standard
// library only.
#pragma once

#include "windows.h"
#include "winres.h"

namespace win32 {

// The entry of the module's table with that id; null when there is none, the name is no
// number, or no table was registered.
const RES_MENU* FindMenuResource(LPCSTR name);
const RES_DIALOG* FindDialogResource(LPCSTR name);
const RES_ACCELTABLE* FindAcceleratorResource(LPCSTR name);
// The file bytes of a bitmap (.bmp) or icon (.ico) resource.
const RES_BINARY* FindBitmapResource(LPCSTR name);
const RES_BINARY* FindIconResource(LPCSTR name);
// The text of a string-table entry, zero-terminated; null when there is none.
const char* FindStringResource(UINT id);

} // namespace win32
