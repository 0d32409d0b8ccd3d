// The program's resources as the stand-in finds them: the tables of its resource script
// (winres.h), registered with SetModuleResources. Each lookup takes a name as the API does (an
// integer id through MAKEINTRESOURCEA, or a string) and gives null when there is none. The
// results point into the program's constant tables and stay valid for the whole run.
#pragma once

#include "windows.h"
#include "winres.h"

namespace win32 {

const RES_MENU* FindMenuResource(LPCSTR name);
const RES_DIALOG* FindDialogResource(LPCSTR name);
const RES_BINARY* FindBitmapResource(LPCSTR name);
const RES_BINARY* FindIconResource(LPCSTR name);
const char* FindStringResource(UINT id);
const RES_ACCELTABLE* FindAcceleratorResource(LPCSTR name);

} // namespace win32
