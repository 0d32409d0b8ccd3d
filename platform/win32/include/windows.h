// The window system as program code sees it: the platform's names, types, constants and
// function signatures, for the subset our two programs and the framework layer use, declared
// in the headers where the platform declares them. As on the platform, windows.h brings in all
// of them except the common controls (commctrl.h).
//
// Free of Qt: the implementation lives in platform/win32/. Every function follows the
// platform's documented behaviour; where this stand-in differs or adds something, the
// comment beside the declaration says so.
//
// Threading: everything here must be called from the one user-interface thread.
#pragma once

#include "windef.h"
#include "winbase.h"
#include "wingdi.h"
#include "winuser.h"
#include "commdlg.h"
