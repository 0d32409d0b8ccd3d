// The operating-system seam on Windows.
#include "afx_os.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <sys/stat.h>
#include <windows.h>

AfxFileErrorCause AfxOsFileErrorCause(int nErrno) {
    // The C runtime folds the system's error codes into these; a file in use by another program
    // (a sharing violation) arrives as EACCES.
    switch (nErrno) {
    case ENOENT:
    case ENOTDIR:
        return AfxFileErrorCause::notFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return AfxFileErrorCause::accessDenied;
    case EBUSY:
        return AfxFileErrorCause::sharing;
    case ENOSPC:
        return AfxFileErrorCause::diskFull;
    case ENXIO:
        return AfxFileErrorCause::notRegular;
    default:
        return AfxFileErrorCause::generic;
    }
}

std::FILE* AfxOsOpenFile(const char* path, const char* mode) {
    // Opening a device (NUL, CON) or a pipe does not wait here, and emptying one changes
    // nothing; what is not a file of the disk is refused after the open.
    std::FILE* stream = std::fopen(path, mode);
    if (stream == nullptr) {
        return nullptr;
    }
    struct _stat64 st {};
    if (_fstat64(_fileno(stream), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        std::fclose(stream);
        errno = ENXIO;
        return nullptr;
    }
    return stream;
}

double AfxOsReadCNumber(const char* text) {
    static const _locale_t cLocale = _create_locale(LC_ALL, "C");
    return _strtod_l(text, nullptr, cLocale);
}

std::string AfxOsProfilePath(const char* exeName) {
    // The user's roaming application-data folder: the Windows folder, where a profile named
    // without a folder goes, is not writable for a standard user. The system sets APPDATA for
    // every user's session; reading it costs nothing at start-up, where the shell's folder
    // functions would load the shell's and COM's libraries. Without it the profile stays where
    // the platform puts one named without a folder.
    const std::string file = std::string(exeName) + ".INI";
    char folder[MAX_PATH] = {};
    const DWORD size = GetEnvironmentVariableA("APPDATA", folder, sizeof folder);
    const DWORD attributes =
        size > 0 && size < sizeof folder ? GetFileAttributesA(folder) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return file;
    }
    const std::string path = std::string(folder) + "\\" + file;
    // Earlier versions kept the profile in the Windows folder: one found there and not yet here
    // is copied here once, so that its recent-file list is kept. When it cannot be copied, this
    // run reads it where it is.
    char windows[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryA(windows, sizeof windows);
    if (length > 0 && length < sizeof windows &&
        GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const std::string old = std::string(windows) + "\\" + file;
        if (GetFileAttributesA(old.c_str()) != INVALID_FILE_ATTRIBUTES &&
            !CopyFileA(old.c_str(), path.c_str(), TRUE)) {
            return old;
        }
    }
    return path;
}

const char* AfxOsFileNamePart(const char* path) {
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/' || *p == ':') {
            name = p + 1;
        }
    }
    return name;
}
