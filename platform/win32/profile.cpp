// Private profile files: "[section]" and "key=value" lines, sections and keys compared without
// case. A missing, unreadable or malformed file reads as empty, so callers get their defaults.
// Writing replaces the file atomically: a temporary file beside it is written, flushed and
// renamed over it, so a crash or a full disk never leaves half a file.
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

struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
};
using Profile = std::vector<Section>;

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

// False when the file exists but cannot be read or is not a profile.
bool Load(const char* file, Profile& out) {
    out.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return false;
    std::string text = buffer.str();
    if (text.find('\0') != std::string::npos)
        return false;
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        std::string line = Trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            std::size_t close = line.find(']');
            if (close == std::string::npos) {
                out.clear();
                return false;
            }
            out.push_back(Section{Trim(line.substr(1, close - 1)), {}});
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string::npos || out.empty()) {
            out.clear();
            return false;
        }
        out.back().keys.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }
    return true;
}

Section* FindSection(Profile& p, const char* name) {
    for (Section& s : p)
        if (Same(s.name, name))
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
    std::string text;
    for (const Section& s : p) {
        text += "[" + s.name + "]\n";
        for (const auto& [k, v] : s.keys)
            text += k + "=" + v + "\n";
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
        for (const Section& s : p)
            names.push_back(s.name);
        return CopyList(names, out, size);
    }
    Section* s = FindSection(p, app);
    if (!key) {
        std::vector<std::string> names;
        if (s)
            for (const auto& kv : s->keys)
                names.push_back(kv.first);
        return CopyList(names, out, size);
    }
    if (s)
        for (const auto& [k, v] : s->keys)
            if (Same(k, key))
                return CopyString(v, out, size);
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
    Load(file, p); // a corrupt file is replaced by what is written now
    Section* s = FindSection(p, app);
    if (!key) {
        if (s)
            p.erase(p.begin() + (s - p.data()));
        return Save(file, p);
    }
    if (!s) {
        if (!value)
            return Save(file, p);
        p.push_back(Section{app, {}});
        s = &p.back();
    }
    auto& keys = s->keys;
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (Same(it->first, key)) {
            if (value)
                it->second = value;
            else
                keys.erase(it);
            return Save(file, p);
        }
    }
    if (value)
        keys.emplace_back(key, value);
    return Save(file, p);
}
