// The operating-system seam on Windows.
#include "afx_os.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <sys/stat.h>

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
    // A name without a folder: GetPrivateProfileString and WritePrivateProfileString keep it in
    // the Windows folder, the platform's place for a program's private profile.
    return std::string(exeName) + ".INI";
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
