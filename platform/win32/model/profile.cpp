// Private profile files: "[section]" and "key=value" lines, sections and keys compared without
// case. A missing, unreadable or malformed file reads as empty, so callers get their defaults;
// a line that is not understood (or holds a NUL byte) is skipped when reading, and a leading
// UTF-8 byte-order mark is ignored.
// Only a regular file is a profile: a pipe, socket or device in its place is opened without
// waiting (a pipe with no writer would block the open, a device may never end) and read as
// empty, and so is a file longer than kLargestProfile, whose bytes are never read.
// Writing changes only the key or section written: every other line, understood or not, is
// written back as it was. The file is replaced atomically: a temporary file beside it
// ("<name>.XXXXXX") is written, flushed and renamed over it, so a crash or a full disk never
// leaves half a file; a write that would not change the file replaces nothing. A profile that is
// a symbolic link is written through it: the temporary file goes beside the file the link leads
// to and replaces that, so the link stays. A failed write returns FALSE with the cause in
// GetLastError and leaves the old file as it was; a file that is there but is no profile (see
// above) or cannot be read is never replaced.
// A profile is parsed once while it stays the same file: a read finds the file's identity
// (device, inode, size, change and modification times) and reuses the last parse when they
// match. Only a file last changed well before it was read is reused, so that a change within
// the file system's time granularity cannot go unseen.
// A process killed in the middle of a write leaves its temporary file behind: the first time a
// process uses a profile, it removes those beside it that are its owner's and older than the
// process itself (a writer still at work started its file after we started).
#include "profile_fault.h"
#include "profile_text.h"
#include "windows.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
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

// The longest file read as a profile. A profile that a program of ours writes holds a few
// paths and numbers (some 17 KB at the most, four paths of 4 KB); a file many times longer is
// none of its profiles, and reading and parsing it would only slow the program's start.
constexpr off_t kLargestProfile = 1 << 20;

const char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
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
    case ENXIO:
    case ENODEV:
        return ERROR_BAD_FILE_TYPE;
    case EFBIG:
        return ERROR_FILE_TOO_LARGE;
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

// The text of one of the system's small status files (/proc), read at most 64 KB; empty when
// it cannot be read.
std::string ReadSystemFile(const char* file) {
    std::string text;
    int fd = open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    while (text.size() < 65536) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

// When this process started, from the system's process table (whole seconds of the boot time
// plus clock ticks, so never later than the real start); the time of the first call without it.
// Read without streams: their first use sets up the C++ locale, a cost at every start.
timespec ProcessStart() {
    static const timespec start = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const std::string line = ReadSystemFile("/proc/self/stat");
        const std::string system = ReadSystemFile("/proc/stat");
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

// A file's identity as the reuse of a parse compares it.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};
    bool operator==(const FileId& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

// The last profile parsed, for the next read of the same file (see the top of this file).
struct LastParse {
    std::string file;
    FileId id;
    Profile profile;
};
std::optional<LastParse>& Reusable() {
    static std::optional<LastParse> last;
    return last;
}

// How long before it was read a file must have been changed for its parse to be reused: more
// than the coarsest time stamps of the file systems a profile may live on (2 s on FAT), so that
// a later change in place always carries a later time.
constexpr time_t kSettledSeconds = 3;

bool Settled(const struct stat& st) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return st.st_mtim.tv_sec + kSettledSeconds < now.tv_sec &&
           st.st_ctim.tv_sec + kSettledSeconds < now.tv_sec;
}

// A section header: "[" first after blanks, on a line without a NUL byte.
bool IsHeader(std::string_view raw) {
    const std::size_t first = raw.find_first_not_of(" \t");
    return first != std::string_view::npos && raw[first] == '[' &&
           raw.find('\0') == std::string_view::npos;
}

void Parse(std::string text, Profile& out) {
    out.text = text;
    if (text.compare(0, 3, kByteOrderMark) == 0) {
        out.byteOrderMark = true;
        text.erase(0, 3);
    }
    // The lines first, and how many each section holds, so that every list is made at its size
    // at once: a profile is read at every start, and a fuzz target parses thousands a second.
    std::vector<std::string_view> raws;
    raws.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::vector<std::size_t> sizes{0};
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        raws.emplace_back(text.data() + start, end - start);
        if (IsHeader(raws.back()))
            sizes.push_back(0);
        else
            ++sizes.back();
        start = end + 1;
    }
    out.sections.reserve(out.sections.size() + sizes.size() - 1);
    out.sections.back().lines.reserve(sizes[0]);
    std::size_t section = 0;
    for (const std::string_view view : raws) {
        std::string raw(view);
        Section& current = out.sections.back();
        std::string_view line = Trim(raw);
        bool understood = raw.find('\0') == std::string::npos;
        if (IsHeader(raw)) {
            std::size_t close = line.find(']');
            Section next;
            if (close != std::string::npos) {
                next.named = true;
                next.name = Trim(line.substr(1, close - 1));
            }
            next.header = std::move(raw); // `line` shows into it: last
            next.lines.reserve(sizes[++section]);
            out.sections.push_back(std::move(next));
            continue;
        }
        Line l;
        std::size_t eq = line.find('=');
        if (understood && current.named && !line.empty() && line[0] != ';' && line[0] != '#' &&
            eq != std::string::npos) {
            l.isKey = true;
            l.key = Trim(line.substr(0, eq));
            l.value = Trim(line.substr(eq + 1));
        }
        l.raw = std::move(raw);
        current.lines.push_back(std::move(l));
    }
}

Profile Empty() {
    Profile p;
    p.sections.push_back(Section{});
    return p;
}

// Reads and parses the file into `out`. False (with errno) when the file exists but is not a
// profile (ENXIO: not a regular file, EFBIG: too long) or cannot be read (EISDIR for a
// folder); `out` is then empty. A missing file is an empty profile.
bool Load(const char* file, Profile& out) {
    out = Empty();
    RemoveStaleTemporaries(file);
    // Without waiting: a pipe opens at once, and is then refused as not a regular file.
    int fd = open(file, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT; // ENXIO for a socket or a device that is not there
    out.existed = true;
    struct stat st {};
    int err = 0;
    if (fstat(fd, &st) != 0)
        err = errno;
    else if (S_ISDIR(st.st_mode))
        err = EISDIR;
    else if (!S_ISREG(st.st_mode))
        err = ENXIO;
    else if (st.st_size > kLargestProfile)
        err = EFBIG;
    const FileId id{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    auto& last = Reusable();
    if (!err && last && last->file == file && last->id == id) {
        close(fd);
        out = last->profile;
        return true;
    }
    std::string text;
    char buffer[8192];
    while (!err) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            err = errno;
        else if (n == 0)
            break;
        else if (text.size() + static_cast<std::size_t>(n) > kLargestProfile)
            err = EFBIG; // it grew since we looked
        else
            text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    if (err) {
        errno = err;
        return false;
    }
    Parse(std::move(text), out);
    out.existed = true;
    if (Settled(st))
        last = LastParse{file, id, out};
    return true;
}

Section* FindSection(Profile& p, const char* name) {
    for (Section& s : p.sections)
        if (s.named && Same(s.name, name))
            return &s;
    return nullptr;
}

const Section* FindSection(const Profile& p, const char* name) {
    return FindSection(const_cast<Profile&>(p), name);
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

// The file that a write of `path` replaces: the path itself, or where the chain of symbolic
// links that it is leads (a link's relative target counts from the link's folder). False with
// errno (ELOOP) when the chain does not end.
bool FinalTarget(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true; // a missing file is made where the last link points
        if (hops == 40) {
            errno = ELOOP;
            return false;
        }
        std::vector<char> link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 2);
        ssize_t n = readlink(target.c_str(), link.data(), link.size());
        if (n < 0)
            return false;
        if (static_cast<std::size_t>(n) >= link.size()) {
            errno = ENAMETOOLONG; // changed while we looked
            return false;
        }
        std::string next(link.data(), static_cast<std::size_t>(n));
        if (next.empty() || next[0] != '/') {
            std::size_t slash = target.rfind('/');
            next =
                (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + next;
        }
        target = next;
    }
}

std::string Text(const Profile& p) {
    std::string text = p.byteOrderMark ? kByteOrderMark : "";
    for (const Section& s : p.sections) {
        if (s.named || !s.header.empty())
            text += (s.header.empty() ? "[" + s.name + "]" : s.header) + "\n";
        for (const Line& l : s.lines)
            text += (l.raw.empty() && l.isKey ? l.key + "=" + l.value : l.raw) + "\n";
    }
    return text;
}

// Writes `p` over `file` (through its links) in one step (see the top of this file). False
// with the cause in GetLastError; the old file is then untouched.
bool Save(const char* file, const Profile& p) {
    const std::string text = Text(p);
    if (text == p.text)
        return true; // nothing changes
    std::string path;
    if (!MakeParents(file) || !FinalTarget(file, path))
        return Fail(errno);
    if (path != file)
        RemoveStaleTemporaries(path.c_str());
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
    // Only a regular file (or none) is replaced: what Load refused must not have come since.
    if (!err && lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        err = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    if (!err)
        chmod(name.data(), lstat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0600);
    if (!err && std::rename(name.data(), path.c_str()) != 0)
        err = errno;
    if (err) {
        unlink(name.data());
        return Fail(err);
    }
    return true;
}

DWORD Get(const Profile& p, LPCSTR app, LPCSTR key, LPCSTR def, LPSTR out, DWORD size) {
    if (!app) {
        std::vector<std::string> names;
        for (const Section& s : p.sections)
            if (s.named)
                names.push_back(s.name);
        return CopyList(names, out, size);
    }
    const Section* s = FindSection(p, app);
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
    return CopyString(std::string(Trim(def ? def : "")), out, size);
}

UINT GetInt(const Profile& p, LPCSTR app, LPCSTR key, INT def) {
    char buffer[64];
    Get(p, app, key, "\x01", buffer, sizeof buffer);
    if (buffer[0] == '\x01' && buffer[1] == 0)
        return static_cast<UINT>(def);
    // A value that is not a number reads as 0, as on the platform.
    return static_cast<UINT>(std::strtol(buffer, nullptr, 10));
}

void WriteString(Profile& p, LPCSTR app, LPCSTR key, LPCSTR value) {
    Section* s = FindSection(p, app);
    if (!key) {
        if (s)
            p.sections.erase(p.sections.begin() + (s - p.sections.data()));
        return;
    }
    if (!s) {
        if (!value)
            return;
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
            return;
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
}

void WriteSection(Profile& p, LPCSTR app, LPCSTR string) {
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
}

Profile Parsed(const std::string& text) {
    Profile p = Empty();
    Parse(text, p);
    return p;
}

} // namespace

struct win32::ProfileLines {
    Profile profile;
};

win32::ProfileText::ProfileText(const std::string& text)
    : lines_(std::make_unique<ProfileLines>(ProfileLines{Parsed(text)})) {}

win32::ProfileText::~ProfileText() = default;

DWORD win32::ProfileText::GetString(LPCSTR app, LPCSTR key, LPCSTR def, LPSTR out,
                                    DWORD size) const {
    return Get(lines_->profile, app, key, def, out, size);
}

UINT win32::ProfileText::GetInt(LPCSTR app, LPCSTR key, INT def) const {
    return ::GetInt(lines_->profile, app, key, def);
}

void win32::ProfileText::WriteString(LPCSTR app, LPCSTR key, LPCSTR value) {
    if (app)
        ::WriteString(lines_->profile, app, key, value);
}

std::string win32::ProfileText::Text() const {
    std::string text = ::Text(lines_->profile);
    return text == lines_->profile.text ? lines_->profile.text : text;
}

DWORD WINAPI GetPrivateProfileStringA(LPCSTR app, LPCSTR key, LPCSTR def, LPSTR out, DWORD size,
                                      LPCSTR file) {
    Profile p = Empty();
    if (file)
        Load(file, p);
    return Get(p, app, key, def, out, size);
}

UINT WINAPI GetPrivateProfileIntA(LPCSTR app, LPCSTR key, INT def, LPCSTR file) {
    Profile p = Empty();
    if (file)
        Load(file, p);
    return GetInt(p, app, key, def);
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR app, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!app || !file)
        return FALSE;
    Profile p;
    // A file that is there but cannot be read, or is no profile, is left alone rather than
    // replaced by the one key written now.
    if (!Load(file, p))
        return Fail(errno);
    WriteString(p, app, key, value);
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
    WriteSection(p, app, string);
    return Save(file, p);
}
