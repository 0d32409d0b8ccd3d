// The rules of private profile files on a file's text held in memory: what the profile functions
// of windows.h do once they have read the file, without the file. Qt-free; for the fuzz targets,
// which check the rules faster here than through files.
#pragma once

#include "windows.h"

#include <string>

namespace win32 {

// As GetPrivateProfileStringA and GetPrivateProfileIntA on a file holding `text`.
DWORD ProfileTextGetString(const std::string& text, LPCSTR app, LPCSTR key, LPCSTR def, LPSTR out,
                           DWORD size);
UINT ProfileTextGetInt(const std::string& text, LPCSTR app, LPCSTR key, INT def);
// The text that WritePrivateProfileStringA would write over a file holding `text`; `text`
// itself when the write changes nothing (or app is null).
std::string ProfileTextWriteString(const std::string& text, LPCSTR app, LPCSTR key, LPCSTR value);

} // namespace win32
