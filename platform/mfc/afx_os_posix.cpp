// The operating-system seam on POSIX systems.
#include "afx_os.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Both ENOTDIR and ENOENT read as "not found". EISDIR, which AfxOsOpenFile sets for a folder,
// reads as "access denied".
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
    case ENXIO: // what open() says of a pipe without a reader opened for writing, or a socket
    case ENODEV:
        return AfxFileErrorCause::notRegular;
    case EFBIG:
        return AfxFileErrorCause::tooLarge;
    default:
        return AfxFileErrorCause::generic;
    }
}

std::FILE* AfxOsOpenFile(const char* path, const char* mode) {
    const bool plus = std::strchr(mode, '+') != nullptr;
    // A '+' gives read-write, otherwise 'r' reads and 'w' or 'a' writes. There is no O_TRUNC: "w"
    // empties the file only after the regular-file check below. E.g. "r+b" opens O_RDWR without
    // O_CREAT, and "w+b" opens O_RDWR|O_CREAT.
    int flags = plus ? O_RDWR : (mode[0] == 'r' ? O_RDONLY : O_WRONLY);
    if (mode[0] == 'w' || mode[0] == 'a') {
        flags |= O_CREAT;
    }
    if (mode[0] == 'a') {
        flags |= O_APPEND;
    }
    // O_NONBLOCK lets a pipe with no writer return at once. O_NOCTTY keeps a terminal from
    // becoming the controlling one. O_CLOEXEC keeps the descriptor out of programs started by
    // exec.
    const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (!S_ISREG(st.st_mode)) {
        // A folder gives EISDIR; a pipe, socket or device gives ENXIO.
        err = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
               (mode[0] == 'w' && ::ftruncate(fd, 0) != 0)) {
        err = errno;
    }
    // On success the stream owns the descriptor, and it is not closed here.
    std::FILE* stream = err == 0 ? ::fdopen(fd, mode) : nullptr;
    if (stream == nullptr) {
        // Close may overwrite errno, so the first cause is saved and restored after it.
        err = err != 0 ? err : errno;
        ::close(fd);
        errno = err;
    }
    return stream;
}

double AfxOsReadCNumber(const char* text) {
    // The "C" locale is made once, on the first call, and kept for the program's life.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text, nullptr, cLocale);
}

std::string AfxOsProfilePath(const char* exeName) {
    std::string folder;
    // Only an absolute XDG_CONFIG_HOME counts; an empty or relative value falls back to HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        folder = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // An unset or empty HOME falls back to the password entry, then to "/tmp". E.g. exeName
        // "Calc" with HOME "/home/u" gives "/home/u/.config/Calc.INI".
        if (home == nullptr || home[0] == '\0') {
            const passwd* pw = getpwuid(getuid());
            home = pw != nullptr ? pw->pw_dir : "/tmp";
        }
        folder = std::string(home) + "/.config";
    }
    return folder + "/" + exeName + ".INI";
}

const char* AfxOsFileNamePart(const char* path) {
    // A backslash is kept as part of the name, so "a\\b" comes back whole.
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}
