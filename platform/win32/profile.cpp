// Private profile files: "[section]" and "key=value" lines, sections and keys compared without
// case. A missing, unreadable or malformed file reads as empty, so callers get their defaults;
// a line that is not understood (or holds a NUL byte) is skipped when reading, and a leading
// UTF-8 byte-order mark is ignored.
// Writing changes only the key or section written: every other line, understood or not, is
// written back as it was. The file is replaced atomically: a temporary file beside it is
// written, flushed and renamed over it, so a crash or a full disk never leaves half a file.
#include "windows.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// Reads the file into `out`. False when the file exists but cannot be read; a missing file
// is an empty profile.
bool Load(const char* file, Profile& out) {
    out = Profile{};
    out.sections.push_back(Section{});
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        struct stat st;
        return stat(file, &st) != 0 && errno == ENOENT;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return false;
    std::string text = buffer.str();
    if (text.compare(0, 3, kByteOrderMark) == 0) {
        out.byteOrderMark = true;
        text.erase(0, 3);
    }
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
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

bool MakeParents(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return true;
    std::string dir = path.substr(0, slash);
    struct stat st;
    if (stat(dir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    if (!MakeParents(dir))
        return false;
    return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool Save(const char* file, const Profile& p) {
    std::string path(file);
    if (!MakeParents(path))
        return false;
    std::string text = p.byteOrderMark ? kByteOrderMark : "";
    for (const Section& s : p.sections) {
        if (s.named || !s.header.empty())
            text += (s.header.empty() ? "[" + s.name + "]" : s.header) + "\n";
        for (const Line& l : s.lines)
            text += (l.raw.empty() && l.isKey ? l.key + "=" + l.value : l.raw) + "\n";
    }
    std::string tmp = path + ".XXXXXX";
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back(0);
    int fd = mkstemp(name.data());
    if (fd < 0)
        return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    struct stat st;
    if (ok && stat(file, &st) == 0)
        chmod(name.data(), st.st_mode & 0777);
    else if (ok)
        chmod(name.data(), 0600);
    ok = ok && std::rename(name.data(), file) == 0;
    if (!ok)
        std::remove(name.data());
    return ok;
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
        return FALSE;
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
                it->value = value;
                it->raw.clear(); // written anew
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
