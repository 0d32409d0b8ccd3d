// Process, module, resource access, private profile files and error codes (the platform's
// kernel side).
//
// Part of the window-system API subset (see windows.h).
#pragma once

#include "windef.h"

// ---------------------------------------------------------------------------------------------
// Entry point
// ---------------------------------------------------------------------------------------------

// Defined by the program. The stand-in's main() creates the toolkit's application object
// with the program name only (the command line is ignored), pins the numeric locale to "C",
// and calls WinMain(GetModuleHandleA(NULL), NULL, "", SW_SHOWDEFAULT); its result is the exit
// code of the process. main() lives in the separate target win32_main.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// ---------------------------------------------------------------------------------------------
// Resources (the module's RESOURCE_TABLE, see winres.h)
// ---------------------------------------------------------------------------------------------

// The one module of the process; its resources are the table given to SetModuleResources.
HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName);

// The executable's path (from /proc/self/exe).
DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);

// FindResourceA/LoadResource/LockResource give access to the resources: for RT_DIALOG the
// template in the platform's binary form (DLGTEMPLATEEX), for RT_BITMAP the bitmap as the
// platform keeps it (its info header first, no file header), for RT_GROUP_ICON the file bytes,
// for RT_VERSION the RES_VERSION.
HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);

HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo);

LPVOID WINAPI LockResource(HGLOBAL hResData);

DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo);

// ---------------------------------------------------------------------------------------------
// Arithmetic
// ---------------------------------------------------------------------------------------------

int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator);

// ---------------------------------------------------------------------------------------------
// Private profile files, errors, process
// ---------------------------------------------------------------------------------------------

// INI files: "[section]" lines and "key=value" lines. Reading a missing, unreadable or
// malformed file gives the defaults, and so does a file that is no profile: one that is not a
// regular file (a pipe, socket or device, opened without waiting) or is longer than 1 MB. With a
// null section (key), GetPrivateProfileStringA returns the section (key) names, each
// zero-terminated, ending in an extra zero.
DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                      LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
UINT WINAPI GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault,
                                  LPCSTR lpFileName);
// A null key deletes the section, a null string deletes the key. The file is replaced
// atomically (written to a temporary file beside it, then renamed over it), and not at all when
// the write changes nothing; FALSE when that fails, with the cause in GetLastError (ERROR_...
// below) and the old file left intact. A file that exists but cannot be read or is no profile
// is never replaced (ERROR_BAD_FILE_TYPE, ERROR_FILE_TOO_LARGE). A profile that is a symbolic
// link is written through it: the file it leads to is replaced and the link stays.
BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                       LPCSTR lpFileName);
// Replaces every key of a section with the "key=value" entries of lpString (each
// zero-terminated, the list ending in an extra zero), in one replacement of the file, as
// WritePrivateProfileStringA does; a missing section is added at the end.
BOOL WINAPI WritePrivateProfileSectionA(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName);

// Causes in GetLastError after a failed file operation.
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_WRITE_PROTECT 19L
#define ERROR_GEN_FAILURE 31L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_DISK_FULL 112L
#define ERROR_BAD_FILE_TYPE 222L // not a regular file: a pipe, socket or device
#define ERROR_FILE_TOO_LARGE 223L

DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD dwErrCode);
DWORD WINAPI GetTickCount();

// The names without the A, as the platform's headers define them for programs built without
// UNICODE: code written with them means the same on both.
#define FindResource FindResourceA
#define GetModuleHandle GetModuleHandleA
#define GetPrivateProfileInt GetPrivateProfileIntA
#define GetPrivateProfileString GetPrivateProfileStringA
#define WritePrivateProfileSection WritePrivateProfileSectionA
#define WritePrivateProfileString WritePrivateProfileStringA
