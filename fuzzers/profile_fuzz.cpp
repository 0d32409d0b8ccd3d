// Private profile files read and written through their public functions, on a file whose
// content is the fuzzer's.
//
// Input (taken apart by FuzzedDataProvider): the file's content, then up to four operations:
// read a value, list the sections or a section's keys into a buffer of a given size, write a
// value, delete a key, delete a section. Checked, against the contract in profile.cpp:
// - no reading writes outside its buffer (the buffers are exactly as large as given) and each
//   answer is NUL-terminated within it;
// - a value write or key deletion keeps every other line of the file as it was, in order,
//   understood or not: it replaces, removes or adds one line (or adds a new section's header
//   and its line); a written value reads back, and every other key keeps its value.
#include "check.h"
#include "windows.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string g_dir;
std::string g_file;

void RemoveDirectory() {
    std::remove(g_file.c_str());
    rmdir(g_dir.c_str());
}

std::string ReadFile() {
    std::ifstream in(g_file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A text for a message: control bytes, backslashes and bytes above 126 as escapes.
std::string Show(const std::string& s) {
    std::string out;
    for (const unsigned char c : s) {
        if (c == '\n') {
            out += "\\n\n";
        } else if (c < 32 || c > 126 || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The lines that differ between two versions of a file, as the number of lines of each that
// lie between their longest common beginning and their longest common end.
std::pair<std::size_t, std::size_t> ChangedLines(const std::vector<std::string>& before,
                                                 const std::vector<std::string>& after) {
    std::size_t same_start = 0;
    while (same_start < before.size() && same_start < after.size() &&
           before[same_start] == after[same_start])
        ++same_start;
    std::size_t same_end = 0;
    while (same_end < before.size() - same_start && same_end < after.size() - same_start &&
           before[before.size() - 1 - same_end] == after[after.size() - 1 - same_end])
        ++same_end;
    return {before.size() - same_start - same_end, after.size() - same_start - same_end};
}

// A list of NUL-terminated names ending in an empty one, read through a buffer of `size`.
std::vector<std::string> ReadList(const char* section, DWORD size) {
    std::vector<char> buffer(size ? size : 1, '\x7f');
    const DWORD n = GetPrivateProfileStringA(section, nullptr, "", size ? buffer.data() : nullptr,
                                             size, g_file.c_str());
    if (size == 0) {
        FUZZ_CHECK(n == 0, "a list into no buffer gave %u", n);
        return {};
    }
    FUZZ_CHECK(n < size, "list length %u for a buffer of %u", n, size);
    FUZZ_CHECK(buffer[n] == '\0', "list not terminated");
    std::vector<std::string> names;
    for (const char* p = buffer.data(); p < buffer.data() + n && *p; p += std::strlen(p) + 1)
        names.emplace_back(p);
    return names;
}

std::string ReadValue(const std::string& section, const std::string& key, DWORD size = 1 << 16) {
    std::vector<char> buffer(size ? size : 1, '\x7f');
    const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(),
                                             "\x01"
                                             "default",
                                             size ? buffer.data() : nullptr, size, g_file.c_str());
    if (size == 0) {
        FUZZ_CHECK(n == 0, "a value into no buffer gave %u", n);
        return {};
    }
    FUZZ_CHECK(n < size && buffer[n] == '\0' && std::strlen(buffer.data()) == n,
               "value length %u for a buffer of %u", n, size);
    return std::string(buffer.data(), n);
}

// Names compare without case, and only up to a NUL byte, as the functions see them.
bool Same(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Every value readable through the first section of each name.
using Values = std::map<std::pair<std::string, std::string>, std::string>;
Values AllValues() {
    Values values;
    for (const std::string& section : ReadList(nullptr, 1 << 16))
        for (const std::string& key : ReadList(section.c_str(), 1 << 16))
            values.emplace(std::make_pair(section, key), ReadValue(section, key));
    return values;
}

// Neither any of `chars` nor a NUL byte.
bool HasNone(const std::string& s, const char* chars) {
    return s.find_first_of(chars, 0, std::strlen(chars) + 1) == std::string::npos;
}

bool Trimmed(const std::string& s) {
    return s.empty() ||
           (s.front() != ' ' && s.front() != '\t' && s.back() != ' ' && s.back() != '\t');
}

// Names and values that a line of the file can hold and give back unchanged.
bool Representable(const std::string& section, const std::string& key, const std::string& value) {
    return !section.empty() && HasNone(section, "\n\r]") && Trimmed(section) && !key.empty() &&
           HasNone(key, "\n\r=") && Trimmed(key) && key.find_first_of(";#[") != 0 &&
           HasNone(value, "\n\r") && Trimmed(value);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every write is flushed to disk before its rename; in memory that costs nothing. The
    // ./fuzz script points TMPDIR at a folder of its own, which it removes even after a crash.
    struct stat st;
    const char* tmpdir = std::getenv("TMPDIR");
    std::string pattern =
        tmpdir && *tmpdir ? tmpdir
        : stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0
            ? "/dev/shm"
            : "/tmp";
    pattern += "/profile-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    g_dir = pattern;
    g_file = g_dir + "/test.ini";
    std::atexit(RemoveDirectory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    {
        const std::string content = in.ConsumeRandomLengthString(4096);
        std::ofstream out(g_file, std::ios::binary | std::ios::trunc);
        out << content;
    }
    for (int step = 0; step < 4 && in.remaining_bytes() > 0; ++step) {
        const int op = in.ConsumeIntegralInRange(0, 5);
        const std::string section = in.ConsumeRandomLengthString(24);
        const std::string key = in.ConsumeRandomLengthString(24);
        const std::string value = in.ConsumeRandomLengthString(48);
        const DWORD buffer = in.ConsumeIntegralInRange<DWORD>(0, 80);
        const std::string before = ReadFile();
        switch (op) {
        case 0:
            ReadValue(section, key, buffer);
            break;
        case 1:
            ReadList(nullptr, buffer);
            ReadList(section.c_str(), buffer);
            break;
        case 2:
            GetPrivateProfileIntA(section.c_str(), key.c_str(), 7, g_file.c_str());
            break;
        case 3:
        case 4: {
            // 3 writes a value, 4 deletes a key.
            const bool write = op == 3;
            const Values old_values = AllValues();
            const BOOL written = WritePrivateProfileStringA(
                section.c_str(), key.c_str(), write ? value.c_str() : nullptr, g_file.c_str());
            FUZZ_CHECK(written, "write failed");
            const std::string after = ReadFile();
            // One line replaced, removed or added, or a new section's header and line added.
            // A line feed in a name or value is written as it is and splits its line (as on
            // the platform), so such writes are not held to this.
            const bool one_line = std::strchr(section.c_str(), '\n') == nullptr &&
                                  std::strchr(key.c_str(), '\n') == nullptr &&
                                  (!write || std::strchr(value.c_str(), '\n') == nullptr);
            const auto [removed, added] = ChangedLines(Lines(before), Lines(after));
            FUZZ_CHECK(!one_line || (removed <= 1 && added <= 2),
                       "lines lost by writing [%s] %s:\n--- before\n%s\n--- after\n%s",
                       Show(section).c_str(), Show(key).c_str(), Show(before).c_str(),
                       Show(after).c_str());
            if (!Representable(section, key, write ? value : "x"))
                break;
            if (write) {
                const std::string read = ReadValue(section, key);
                FUZZ_CHECK(read == value, "[%s] %s=%s reads back as \"%s\"\n%s",
                           Show(section).c_str(), Show(key).c_str(), Show(value).c_str(),
                           Show(read).c_str(), Show(after).c_str());
            }
            const Values new_values = AllValues();
            for (const auto& [name, old] : old_values) {
                if (Same(name.first, section) && Same(name.second, key))
                    continue;
                auto it = new_values.find(name);
                FUZZ_CHECK(it != new_values.end() && it->second == old,
                           "[%s] %s changed by writing [%s] %s\n--- before\n%s\n--- after\n%s",
                           Show(name.first).c_str(), Show(name.second).c_str(),
                           Show(section).c_str(), Show(key).c_str(), Show(before).c_str(),
                           Show(after).c_str());
            }
            break;
        }
        case 5: {
            const Values old_values = AllValues();
            const BOOL deleted =
                WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, g_file.c_str());
            FUZZ_CHECK(deleted, "deleting a section failed");
            const Values new_values = AllValues();
            for (const auto& [name, old] : old_values) {
                if (Same(name.first, section))
                    continue;
                auto it = new_values.find(name);
                FUZZ_CHECK(it != new_values.end() && it->second == old,
                           "[%s] %s changed by deleting [%s]", Show(name.first).c_str(),
                           Show(name.second).c_str(), Show(section).c_str());
            }
            break;
        }
        }
    }
    return 0;
}
