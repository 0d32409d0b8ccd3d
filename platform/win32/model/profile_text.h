// The rules of private profile files on a file's text held in memory: what the profile functions
// of windows.h do once they have read the file, without the file. Qt-free; for the fuzz targets,
// which check the rules faster here than through files.
#pragma once

#include "windows.h"

#include <memory>
#include <string>

namespace win32 {

struct ProfileLines;

// A file's text, parsed once, and the profile functions' reading and writing on it.
class ProfileText {
public:
    explicit ProfileText(const std::string& text);
    ~ProfileText();
    ProfileText(const ProfileText&) = delete;
    ProfileText& operator=(const ProfileText&) = delete;

    // As GetPrivateProfileStringA and GetPrivateProfileIntA on a file holding the text.
    DWORD GetString(LPCSTR app, LPCSTR key, LPCSTR def, LPSTR out, DWORD size) const;
    UINT GetInt(LPCSTR app, LPCSTR key, INT def) const;
    // As WritePrivateProfileStringA (app not null); Text() then gives what it would write.
    void WriteString(LPCSTR app, LPCSTR key, LPCSTR value);
    // The text as the file would hold it: the text given when nothing was written, or nothing
    // that changes it.
    std::string Text() const;

private:
    std::unique_ptr<ProfileLines> lines_;
};

} // namespace win32
