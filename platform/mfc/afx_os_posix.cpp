// The operating-system seam on POSIX systems.
#include "afx_os.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <pwd.h>
#include <unistd.h>

AfxFileErrorCause AfxOsFileErrorCause(int nErrno) {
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
    case ETXTBSY:
        return AfxFileErrorCause::sharing;
    case ENOSPC:
    case EDQUOT:
        return AfxFileErrorCause::diskFull;
    default:
        return AfxFileErrorCause::generic;
    }
}

double AfxOsReadCNumber(const char* text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text, nullptr, cLocale);
}

std::string AfxOsProfilePath(const char* exeName) {
    std::string folder;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        folder = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0') {
            const passwd* pw = getpwuid(getuid());
            home = pw != nullptr ? pw->pw_dir : "/tmp";
        }
        folder = std::string(home) + "/.config";
    }
    return folder + "/" + exeName + ".INI";
}

const char* AfxOsFileNamePart(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}
