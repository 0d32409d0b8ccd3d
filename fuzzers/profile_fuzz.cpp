// Private profile files: the rules of the profile functions, on a file's text whose content is
// the fuzzer's, held in memory (profile_text.h: the functions' own parsing, lookups and writing,
// without the file, which the unit tests cover).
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
#include "profile_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <strings.h>
#include <tuple>
#include <utility>
#include <vector>

namespace {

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

// The lines of a text, as views of it, into a vector kept by the caller (these run for every
// write, and allocations under the sanitizers cost more than the comparisons).
void Lines(std::string_view text, std::vector<std::string_view>& lines) {
    lines.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The lines that differ between two versions of a file, as the number of lines of each that
// lie between their longest common beginning and their longest common end.
std::pair<std::size_t, std::size_t> ChangedLines(const std::vector<std::string_view>& before,
                                                 const std::vector<std::string_view>& after) {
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

// A list of NUL-terminated names ending in an empty one, read through a buffer of `size` (made
// anew, exactly that large). The names are views of the buffer, which the caller keeps.
struct List {
    std::vector<char> buffer;
    std::vector<std::string_view> names;
};
void ReadList(const win32::ProfileText& file, const char* section, DWORD size, List& list) {
    list.buffer = std::vector<char>(size ? size : 1, '\x7f');
    list.names.clear();
    char* const buffer = list.buffer.data();
    const DWORD n = file.GetString(section, nullptr, "", size ? buffer : nullptr, size);
    if (size == 0) {
        FUZZ_CHECK(n == 0, "a list into no buffer gave %u", n);
        return;
    }
    FUZZ_CHECK(n < size, "list length %u for a buffer of %u", n, size);
    FUZZ_CHECK(buffer[n] == '\0', "list not terminated");
    for (const char* p = buffer; p < buffer + n && *p; p += std::strlen(p) + 1)
        list.names.emplace_back(p);
}

std::string ReadValue(const win32::ProfileText& file, const std::string& section,
                      const std::string& key, DWORD size) {
    std::vector<char> buffer(size ? size : 1, '\x7f');
    const DWORD n = file.GetString(section.c_str(), key.c_str(),
                                   "\x01"
                                   "default",
                                   size ? buffer.data() : nullptr, size);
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

// The values of a file by section and key (compared with case, as written), the first of each
// pair: sorted, for lookups. A vector kept by the caller rather than a map, for fewer allocations.
struct Value {
    std::string section, key, value;
};
using Values = std::vector<Value>;
bool ByName(const Value& a, const Value& b) {
    return std::tie(a.section, a.key) < std::tie(b.section, b.key);
}
bool SameName(const Value& a, const Value& b) {
    return a.section == b.section && a.key == b.key;
}
const Value* Find(const Values& values, const Value& name) {
    const auto it = std::lower_bound(values.begin(), values.end(), name, ByName);
    return it != values.end() && SameName(*it, name) ? &*it : nullptr;
}
// Buffers that hold whatever reading a file of `text` gives, unshortened: a list of names is
// no longer than the file, a value no longer than the longest line; the default is shorter than
// the margin.
struct Room {
    DWORD list, value;
};
Room RoomFor(const std::string& text) {
    std::size_t longest = 0;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        longest = std::max(longest, end - start);
    }
    return {static_cast<DWORD>(text.size() + 16), static_cast<DWORD>(longest + 16)};
}

// Every value readable through the first section of each name, in a file of `text`.
void AllValues(const std::string& text, const win32::ProfileText& file, Values& values) {
    static List sections, keys;
    values.clear();
    const Room room = RoomFor(text);
    ReadList(file, nullptr, room.list, sections);
    for (const std::string_view section_name : sections.names) {
        // A name is NUL-terminated in its list's buffer.
        const std::string section(section_name);
        ReadList(file, section.c_str(), room.list, keys);
        for (const std::string_view key_name : keys.names) {
            std::string key(key_name);
            std::string value = ReadValue(file, section, key, room.value);
            values.push_back({section, std::move(key), std::move(value)});
        }
    }
    // The first of each name, as it is read.
    std::stable_sort(values.begin(), values.end(), ByName);
    values.erase(std::unique(values.begin(), values.end(), SameName), values.end());
    sections.buffer = {};
    keys.buffer = {};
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The file's text, parsed once for each state it is in.
    std::string text = in.ConsumeRandomLengthString(4096);
    // Kept from input to input, for fewer allocations; emptied at the end.
    static std::string before;
    static Values old_values, new_values;
    static std::vector<std::string_view> lines_before, lines_after;
    for (int step = 0; step < 4 && in.remaining_bytes() > 0; ++step) {
        const int op = in.ConsumeIntegralInRange(0, 5);
        const std::string section = in.ConsumeRandomLengthString(24);
        const std::string key = in.ConsumeRandomLengthString(24);
        const std::string value = in.ConsumeRandomLengthString(48);
        const DWORD buffer = in.ConsumeIntegralInRange<DWORD>(0, 80);
        before = text;
        win32::ProfileText file(text);
        switch (op) {
        case 0:
            ReadValue(file, section, key, buffer);
            break;
        case 1: {
            static List list;
            ReadList(file, nullptr, buffer, list);
            ReadList(file, section.c_str(), buffer, list);
            list.buffer = {};
            break;
        }
        case 2:
            file.GetInt(section.c_str(), key.c_str(), 7);
            break;
        case 3:
        case 4: {
            // 3 writes a value, 4 deletes a key.
            const bool write = op == 3;
            AllValues(text, file, old_values);
            file.WriteString(section.c_str(), key.c_str(), write ? value.c_str() : nullptr);
            text = file.Text();
            const std::string& after = text;
            // Read back as a file is: its text parsed anew.
            const win32::ProfileText written(after);
            // One line replaced, removed or added, or a new section's header and line added.
            // A line feed in a name or value is written as it is and splits its line (as on
            // the platform), so such writes are not held to this.
            const bool one_line = std::strchr(section.c_str(), '\n') == nullptr &&
                                  std::strchr(key.c_str(), '\n') == nullptr &&
                                  (!write || std::strchr(value.c_str(), '\n') == nullptr);
            Lines(before, lines_before);
            Lines(after, lines_after);
            const auto [removed, added] = ChangedLines(lines_before, lines_after);
            FUZZ_CHECK(!one_line || (removed <= 1 && added <= 2),
                       "lines lost by writing [%s] %s:\n--- before\n%s\n--- after\n%s",
                       Show(section).c_str(), Show(key).c_str(), Show(before).c_str(),
                       Show(after).c_str());
            if (!Representable(section, key, write ? value : "x"))
                break;
            if (write) {
                const std::string read = ReadValue(written, section, key, RoomFor(after).value);
                FUZZ_CHECK(read == value, "[%s] %s=%s reads back as \"%s\"\n%s",
                           Show(section).c_str(), Show(key).c_str(), Show(value).c_str(),
                           Show(read).c_str(), Show(after).c_str());
            }
            AllValues(after, written, new_values);
            for (const Value& old : old_values) {
                if (Same(old.section, section) && Same(old.key, key))
                    continue;
                const Value* now = Find(new_values, old);
                FUZZ_CHECK(now && now->value == old.value,
                           "[%s] %s changed by writing [%s] %s\n--- before\n%s\n--- after\n%s",
                           Show(old.section).c_str(), Show(old.key).c_str(), Show(section).c_str(),
                           Show(key).c_str(), Show(before).c_str(), Show(after).c_str());
            }
            break;
        }
        case 5: {
            AllValues(text, file, old_values);
            file.WriteString(section.c_str(), nullptr, nullptr);
            text = file.Text();
            AllValues(text, win32::ProfileText(text), new_values);
            for (const Value& old : old_values) {
                if (Same(old.section, section))
                    continue;
                const Value* now = Find(new_values, old);
                FUZZ_CHECK(now && now->value == old.value, "[%s] %s changed by deleting [%s]",
                           Show(old.section).c_str(), Show(old.key).c_str(), Show(section).c_str());
            }
            break;
        }
        }
    }
    // Whatever the input made is freed before it ends, as libFuzzer expects of an input that
    // leaks nothing (else it runs the input again, and then the leak check): only the kept
    // vectors' room stays.
    old_values.clear();
    new_values.clear();
    return 0;
}
