// Private profile files: "[section]" and "key=value" lines, sections and keys compared without
// case. A missing, unreadable or malformed file reads as empty, so callers get their defaults;
// a line that is not understood (or holds a NUL byte) is skipped when reading, and a leading
// UTF-8 byte-order mark is ignored.
// Writing changes only the key or section written: every other line, understood or not, is
// written back as it was. The file is replaced atomically: a temporary file beside it
// ("<name>.XXXXXX") is written, flushed and renamed over it, so a crash or a full disk never
// leaves half a file; a write that would not change the file replaces nothing. A failed write
// returns FALSE with the cause in GetLastError and leaves the old file as it was.
// A process killed in the middle of a write leaves its temporary file behind: the first time a
// process uses a profile, it removes those beside it that are its owner's and older than the
// process itself (a writer still at work started its file after we started).
#include "profile_fault.h"
#include "windows.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <set>
#include <utility>
#include <vector>

std::function<int(const char*)>& win32::ProfileWriteFault() {
    static std::function<int(const char*)> fault;
    return fault;
}

namespace {

// One line of the file: a key and its value, or anything else (comments, blank lines, lines
// not understood), kept verbatim.
struct Line {
    bool isKey = false;
    std::string raw; // as read, without the line feed; empty for lines made here
    std::string key, value;
};

// The lines under one section header. The lines before the first header, and those after a
// header that is not understood, belong to a section without a name that no one can read.
struct Section {
    bool named = false;
    std::string name;
    std::string header; // the header line as read
    std::vector<Line> lines;
};

struct Profile {
    bool byteOrderMark = false;
    std::vector<Section> sections;
    bool existed = false;
    std::string text; // the file as read, to tell whether a write changes it
};

const char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool Same(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// The platform's code for why a file operation failed, from the C library's.
DWORD OsError(int err) {
    switch (err) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case EBUSY:
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    default:
        return ERROR_GEN_FAILURE;
    }
}

// Fails a profile call: the cause goes to GetLastError (and stays in errno).
bool Fail(int err) {
    SetLastError(OsError(err));
    errno = err;
    return false;
}

bool ReadAll(const char* file, bool& existed, std::string& text);

// When this process started, from the system's process table (whole seconds of the boot time
// plus clock ticks, so never later than the real start); the time of the first call without it.
// Read without streams: their first use sets up the C++ locale, a cost at every start.
timespec ProcessStart() {
    static const timespec start = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        bool existed = false;
        std::string line, system;
        ReadAll("/proc/self/stat", existed, line);
        ReadAll("/proc/stat", existed, system);
        std::size_t close = line.rfind(')');
        std::size_t btime = system.find("\nbtime ");
        long ticksPerSecond = sysconf(_SC_CLK_TCK);
        if (close == std::string::npos || close + 2 > line.size() || btime == std::string::npos ||
            ticksPerSecond <= 0)
            return now;
        char* end = nullptr;
        const char* text = system.c_str() + btime + 7;
        long long boot = std::strtoll(text, &end, 10);
        if (end == text || boot < 0)
            return now;
        // After the name: state is field 3, the start time field 22.
        const char* field = line.c_str() + close + 2;
        for (int i = 3; i < 22 && field; ++i) {
            field = std::strchr(field, ' ');
            if (field)
                ++field;
        }
        if (!field)
            return now;
        unsigned long long ticks = std::strtoull(field, &end, 10);
        if (end == field)
            return now;
        timespec t{};
        t.tv_sec = static_cast<time_t>(boot + static_cast<long long>(ticks / ticksPerSecond));
        t.tv_nsec = static_cast<long>((ticks % ticksPerSecond) * (1000000000 / ticksPerSecond));
        return t;
    }();
    return start;
}

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// A name that mkstemp made from the profile's: "<name>." and six letters or digits.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    if (entry.size() != name.size() + 7 || entry.compare(0, name.size(), name) != 0 ||
        entry[name.size()] != '.')
        return false;
    for (std::size_t i = name.size() + 1; i < entry.size(); ++i) {
        char c = entry[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes the temporary files that writers of `file` killed before us left behind: regular
// files of ours with the temporary name, last written before this process started. Once per
// profile and process.
void RemoveStaleTemporaries(const char* file) {
    static std::set<std::string> done;
    if (!done.insert(file).second)
        return;
    const int savedErrno = errno;
    std::string path(file);
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (DIR* d = opendir(dir.c_str())) {
        const timespec start = ProcessStart();
        while (dirent* e = readdir(d)) {
            std::string entry = e->d_name;
            if (!IsTemporaryOf(entry, name))
                continue;
            struct stat st {};
            std::string full = dir + "/" + entry;
            if (lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
                Before(st.st_mtim, start))
                unlink(full.c_str());
        }
        closedir(d);
    }
    errno = savedErrno;
}

// Reads the whole file; false with errno when it is there but cannot be read (a folder
// included). A missing file is read as empty.
bool ReadAll(const char* file, bool& existed, std::string& text) {
    existed = false;
    text.clear();
    int fd = open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    existed = true;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        errno = EISDIR;
        return false;
    }
    char buffer[8192];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int err = errno;
            close(fd);
            errno = err;
            return false;
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return true;
}

// Reads the file into `out`. False (with errno) when the file exists but cannot be read; a
// missing file is an empty profile.
bool Load(const char* file, Profile& out) {
    out = Profile{};
    out.sections.push_back(Section{});
    RemoveStaleTemporaries(file);
    std::string text;
    if (!ReadAll(file, out.existed, text))
        return false;
    out.text = text;
    if (text.compare(0, 3, kByteOrderMark) == 0) {
        out.byteOrderMark = true;
        text.erase(0, 3);
    }
    // One line per '\n'; a last line without one counts too.
    for (std::size_t at = 0, end = 0; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string raw = text.substr(at, end - at);
        Section& current = out.sections.back();
        std::string line = Trim(raw);
        bool understood = raw.find('\0') == std::string::npos;
        if (understood && !line.empty() && line[0] == '[') {
            std::size_t close = line.find(']');
            Section next;
            next.header = raw;
            if (close != std::string::npos) {
                next.named = true;
                next.name = Trim(line.substr(1, close - 1));
            }
            out.sections.push_back(std::move(next));
            continue;
        }
        Line l;
        l.raw = raw;
        std::size_t eq = line.find('=');
        if (understood && current.named && !line.empty() && line[0] != ';' && line[0] != '#' &&
            eq != std::string::npos) {
            l.isKey = true;
            l.key = Trim(line.substr(0, eq));
            l.value = Trim(line.substr(eq + 1));
        }
        current.lines.push_back(std::move(l));
    }
    return true;
}

Section* FindSection(Profile& p, const char* name) {
    for (Section& s : p.sections)
        if (s.named && Same(s.name, name))
            return &s;
    return nullptr;
}

// Copies a list of zero-terminated names ending in an extra zero, as the platform does.
DWORD CopyList(const std::vector<std::string>& names, LPSTR out, DWORD size) {
    if (!out || size == 0)
        return 0;
    if (size == 1) {
        out[0] = 0;
        return 0;
    }
    DWORD pos = 0;
    for (const std::string& n : names) {
        for (char c : n) {
            if (pos + 2 >= size) {
                out[pos] = 0;
                out[pos + 1] = 0;
                return size - 2;
            }
            out[pos++] = c;
        }
        if (pos + 2 >= size) {
            out[pos] = 0;
            out[pos + 1] = 0;
            return size - 2;
        }
        out[pos++] = 0;
    }
    out[pos] = 0;
    return pos;
}

DWORD CopyString(const std::string& s, LPSTR out, DWORD size) {
    if (!out || size == 0)
        return 0;
    DWORD n = static_cast<DWORD>(std::min<std::size_t>(s.size(), size - 1));
    std::memcpy(out, s.data(), n);
    out[n] = 0;
    return n;
}

// Creates the folders above `path` that are missing; false with errno when one cannot be made.
bool MakeParents(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return true;
    std::string dir = path.substr(0, slash);
    struct stat st;
    if (stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        errno = ENOTDIR;
        return false;
    }
    if (errno != ENOENT || !MakeParents(dir))
        return false;
    return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

// Writes `p` over `file` in one step (see the top of this file). False with the cause in
// GetLastError; the old file is then untouched.
bool Save(const char* file, const Profile& p) {
    std::string text = p.byteOrderMark ? kByteOrderMark : "";
    for (const Section& s : p.sections) {
        if (s.named || !s.header.empty())
            text += (s.header.empty() ? "[" + s.name + "]" : s.header) + "\n";
        for (const Line& l : s.lines)
            text += (l.raw.empty() && l.isKey ? l.key + "=" + l.value : l.raw) + "\n";
    }
    if (text == p.text)
        return true; // nothing changes
    std::string path(file);
    if (!MakeParents(path))
        return Fail(errno);
    std::string tmp = path + ".XXXXXX";
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back(0);
    int fd = mkstemp(name.data());
    if (fd < 0)
        return Fail(errno);
    int err = 0;
    std::size_t done = 0;
    while (!err && done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            err = n < 0 ? errno : EIO;
        else
            done += static_cast<std::size_t>(n);
    }
    if (!err && win32::ProfileWriteFault())
        err = win32::ProfileWriteFault()(name.data());
    if (!err && fsync(fd) != 0)
        err = errno;
    if (close(fd) != 0 && !err)
        err = errno;
    struct stat st;
    if (!err)
        chmod(name.data(), stat(file, &st) == 0 ? (st.st_mode & 0777) : 0600);
    if (!err && std::rename(name.data(), file) != 0)
        err = errno;
    if (err) {
        unlink(name.data());
        return Fail(err);
    }
    return true;
}

} // namespace

DWORD WINAPI GetPrivateProfileStringA(LPCSTR app, LPCSTR key, LPCSTR def, LPSTR out, DWORD size,
                                      LPCSTR file) {
    Profile p;
    if (file)
        Load(file, p);
    if (!app) {
        std::vector<std::string> names;
        for (const Section& s : p.sections)
            if (s.named)
                names.push_back(s.name);
        return CopyList(names, out, size);
    }
    Section* s = FindSection(p, app);
    if (!key) {
        std::vector<std::string> names;
        if (s)
            for (const Line& l : s->lines)
                if (l.isKey)
                    names.push_back(l.key);
        return CopyList(names, out, size);
    }
    if (s)
        for (const Line& l : s->lines)
            if (l.isKey && Same(l.key, key))
                return CopyString(l.value, out, size);
    return CopyString(Trim(def ? def : ""), out, size);
}

UINT WINAPI GetPrivateProfileIntA(LPCSTR app, LPCSTR key, INT def, LPCSTR file) {
    char buffer[64];
    GetPrivateProfileStringA(app, key, "\x01", buffer, sizeof buffer, file);
    if (buffer[0] == '\x01' && buffer[1] == 0)
        return static_cast<UINT>(def);
    // A value that is not a number reads as 0, as on the platform.
    return static_cast<UINT>(std::strtol(buffer, nullptr, 10));
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR app, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!app || !file)
        return FALSE;
    Profile p;
    // A file that is there but cannot be read is left alone rather than replaced by the one
    // key written now.
    if (!Load(file, p))
        return Fail(errno);
    Section* s = FindSection(p, app);
    if (!key) {
        if (s)
            p.sections.erase(p.sections.begin() + (s - p.sections.data()));
        return Save(file, p);
    }
    if (!s) {
        if (!value)
            return Save(file, p);
        Section added;
        added.named = true;
        added.name = app;
        p.sections.push_back(std::move(added));
        s = &p.sections.back();
    }
    auto& lines = s->lines;
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        if (it->isKey && Same(it->key, key)) {
            if (value) {
                if (it->value != value) {
                    it->value = value;
                    it->raw.clear(); // written anew
                }
            } else {
                lines.erase(it);
            }
            return Save(file, p);
        }
    }
    if (value) {
        // After the section's last key (or right under its header), so that blank lines and
        // comments ahead of the next section stay there.
        auto at = lines.begin();
        for (auto it = lines.begin(); it != lines.end(); ++it)
            if (it->isKey)
                at = it + 1;
        Line l;
        l.isKey = true;
        l.key = key;
        l.value = value;
        lines.insert(at, std::move(l));
    }
    return Save(file, p);
}

BOOL WINAPI WritePrivateProfileSectionA(LPCSTR app, LPCSTR string, LPCSTR file) {
    if (!app || !file)
        return FALSE;
    if (!string)
        return WritePrivateProfileStringA(app, nullptr, nullptr, file);
    Profile p;
    if (!Load(file, p))
        return Fail(errno);
    std::vector<Line> lines;
    for (const char* entry = string; *entry; entry += std::strlen(entry) + 1) {
        Line l;
        std::string text = entry;
        std::size_t eq = text.find('=');
        if (eq == std::string::npos) {
            l.raw = text;
        } else {
            l.isKey = true;
            l.key = Trim(text.substr(0, eq));
            l.value = Trim(text.substr(eq + 1));
        }
        lines.push_back(std::move(l));
    }
    if (Section* s = FindSection(p, app)) {
        // Blank lines and comments after the section's last key stay ahead of the next section.
        auto tail = s->lines.end();
        while (tail != s->lines.begin() && !(tail - 1)->isKey)
            --tail;
        lines.insert(lines.end(), tail, s->lines.end());
        s->lines = std::move(lines);
    } else {
        Section added;
        added.named = true;
        added.name = app;
        added.lines = std::move(lines);
        p.sections.push_back(std::move(added));
    }
    return Save(file, p);
}
