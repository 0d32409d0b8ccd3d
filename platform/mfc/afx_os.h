// The framework's few calls into the operating system that differ between platforms: one header,
// a POSIX side (afx_os_posix.cpp) and a Windows side (afx_os_windows.cpp); the build compiles the
// side of its platform.
#pragma once

#include <cstdio>
#include <string>

// Why a file could not be used, as the framework's messages tell it.
enum class AfxFileErrorCause {
    generic,
    notFound,
    badPath,
    accessDenied,
    sharing,
    diskFull,
    notRegular, // a pipe, socket or device
    tooLarge,
};

// The cause behind a C library error code (errno) of opening, reading or writing a file.
AfxFileErrorCause AfxOsFileErrorCause(int nErrno);

// Opens a file for CFile, with a C library mode ("rb", "wb", "ab", "r+b", "w+b"), and only when
// it is a regular file: the check is made on what was opened, so nothing can be put in its
// place between a look and the open, and the open never waits (a pipe with no writer would
// block it). A file opened with "w" is emptied only after the check. Null with errno when it
// fails: the C library's cause, EISDIR for a folder, ENXIO for a pipe, socket or device.
std::FILE* AfxOsOpenFile(const char* path, const char* mode);

// Reads a number as the "C" locale writes it (a point before the fraction), whatever the
// program's locale: the whole of `text`, which the caller has checked to be one decimal number.
// An overflow gives infinity, an underflow zero.
double AfxOsReadCNumber(const char* text);

// The private profile of the program named exeName (the executable's name without folder and
// extension): "<exeName>.INI" in the platform's place for it. On POSIX systems that is the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config); on Windows the user's roaming
// application-data folder (%APPDATA%), into which a profile left in the Windows folder by an
// earlier version is first copied.
std::string AfxOsProfilePath(const char* exeName);

// The file name part of a path, as a document's title shows it: what follows the last folder
// separator. On POSIX systems that is '/' alone (a backslash is part of a name); on Windows it
// is '\\', '/' or a drive's ':'. E.g. "C:\\docs\\a.qor" gives "a.qor" on Windows.
const char* AfxOsFileNamePart(const char* path);
