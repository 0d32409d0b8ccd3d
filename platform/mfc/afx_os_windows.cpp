// The operating-system seam on Windows.
#include "afx_os.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <locale.h>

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
    default:
        return AfxFileErrorCause::generic;
    }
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
