/*
 * Reads scenario text into steps and plays them through a Backend, writing pass/fail lines to a
 * report stream and the observed values to a transcript. Parse splits each line into words, checks
 * the verb against a table of argument counts, and parses key specs early, so a bad line is
 * reported before anything runs. Player::RunNext executes one step per call: action verbs go to
 * the backend, and a failure there aborts the scenario. Message box, read and expect steps become
 * checks that never abort. ReadSettled re-reads values for backends that report a polling
 * interval. Helper functions format colours, quoted text, base names, lines and list contents for
 * the backends.
 */
#include "scenario.h"

#include <cctype>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

namespace scenario {

namespace {

// Splits one line into words; quoted words keep their blanks and take C escapes.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string* error) {
    // A word starting with a quote runs to the next unescaped quote. A backslash takes the next
    // character, mapping n, r and t; any other character is taken literally, so "a\"b" gives a"b.
    // A quote inside a bare word stays part of it, and "" yields an empty word.
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word += line[i++];
            words.push_back(word);
            continue;
        }
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c == '\\' && i < line.size()) {
                char e = line[i++];
                c = e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
            }
            word += c;
        }
        if (!closed) {
            *error = "unterminated quote";
            return false;
        }
        words.push_back(word);
    }
    return true;
}

// The allowed range of argument counts after a verb. expect allows 3 to 5: a reader of 1 to 3
// words, "=", and the value.
struct VerbShape {
    const char* verb;
    std::size_t minArgs;
    std::size_t maxArgs;
};

constexpr VerbShape kVerbs[] = {
    {"start", 0, 0}, {"keys", 1, 1}, {"menu", 1, 1},     {"click", 1, 1},
    {"pick", 2, 2},  {"tool", 1, 1}, {"filename", 1, 1}, {"msgbox", 2, 2},
    {"exit", 0, 0},  {"read", 1, 3}, {"expect", 3, 5},
};

struct NamedKey {
    const char* name;
    unsigned vk;
    char ch;
};

// Brace names mapped to a virtual key and the character they type; a character of 0 types nothing.
constexpr NamedKey kNamedKeys[] = {
    {"ENTER", 0x0D, '\r'},
    {"ESC", 0x1B, 0x1B},
    {"TAB", 0x09, '\t'},
    {"BACK", 0x08, '\b'},
    {"DEL", 0x2E, 0},
    {"F4", 0x73, 0},
    {"F6", 0x75, 0},
    // The numeric keypad's decimal key: what it types depends on the layout.
    {"DECIMAL", 0x6E, '.'},
};

// The words of an expect step before "=", and the value after it.
bool SplitExpectation(const std::vector<std::string>& args, std::vector<std::string>& reader,
                      std::string& value) {
    // "=" must be the second-to-last word and the value the last one. For example, "text 1001 =
    // hi" gives the reader {text, 1001} and the value "hi", so a value with blanks must be quoted.
    if (args.size() < 3 || args[args.size() - 2] != "=")
        return false;
    reader.assign(args.begin(), args.end() - 2);
    value = args.back();
    return true;
}

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

// Whether a message box's text is the expected one. A '*' in the expected text stands for any
// run of characters, once: for texts that name a path of the machine.
bool TextMatches(const std::string& text, const std::string& want) {
    const std::size_t star = want.find('*');
    if (star == std::string::npos)
        return text == want;
    const std::string head = want.substr(0, star);
    const std::string tail = want.substr(star + 1);
    return text.size() >= head.size() + tail.size() && text.compare(0, head.size(), head) == 0 &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// Lines are numbered from 1. Blank lines and lines whose first word starts with '#' are skipped.
// Parsing stops at the first bad line, and steps pushed before it stay in steps.
bool Parse(std::istream& in, std::vector<Step>& steps, std::string* error) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> words;
        std::string why;
        if (!SplitWords(line, words, &why)) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        if (words.empty() || words[0][0] == '#')
            continue;
        Step step{number, words[0], {words.begin() + 1, words.end()}};
        const VerbShape* shape = nullptr;
        // A verb missing from kVerbs leaves shape null, so its line is rejected below.
        for (const VerbShape& v : kVerbs)
            if (step.verb == v.verb)
                shape = &v;
        std::vector<std::string> reader;
        std::string value;
        if (!shape || step.args.size() < shape->minArgs || step.args.size() > shape->maxArgs ||
            (step.verb == "expect" && !SplitExpectation(step.args, reader, value))) {
            *error = "line " + std::to_string(number) + ": cannot read '" + line + "'";
            return false;
        }
        // Keys are parsed here only so a bad spec is reported with its line number; the strokes
        // are discarded and parsed again in RunNext.
        if (step.verb == "keys") {
            std::vector<KeyStroke> strokes;
            if (!ParseKeys(step.args[0], strokes, &why)) {
                *error = "line " + std::to_string(number) + ": " + why;
                return false;
            }
        }
        steps.push_back(step);
    }
    return true;
}

// Each character outside braces is typed as itself with vk 0, a stray '}' included. Inside braces,
// CTRL+, SHIFT+ and ALT+ prefixes may come in any order before the name. For example,
// "a{SHIFT+CTRL+b}" gives 'a', then vk 'B' with ctrl and shift set.
bool ParseKeys(const std::string& spec, std::vector<KeyStroke>& strokes, std::string* error) {
    for (std::size_t i = 0; i < spec.size(); ++i) {
        if (spec[i] != '{') {
            strokes.push_back(KeyStroke{spec[i], 0});
            continue;
        }
        const std::size_t close = spec.find('}', i);
        if (close == std::string::npos) {
            *error = "unterminated { in keys";
            return false;
        }
        // The loop's ++i moves past the '}' that i now points at.
        std::string name = spec.substr(i + 1, close - i - 1);
        i = close;
        KeyStroke stroke;
        for (;;) {
            if (name.rfind("CTRL+", 0) == 0) {
                stroke.ctrl = true;
                name.erase(0, 5);
            } else if (name.rfind("SHIFT+", 0) == 0) {
                stroke.shift = true;
                name.erase(0, 6);
            } else if (name.rfind("ALT+", 0) == 0) {
                stroke.alt = true;
                name.erase(0, 4);
            } else {
                break;
            }
        }
        bool known = false;
        for (const NamedKey& k : kNamedKeys) {
            // A matching named key takes precedence, so a name is checked against the table before
            // the letter-or-digit rule.
            if (name == k.name) {
                stroke.vk = k.vk;
                stroke.ch = k.ch;
                known = true;
            }
        }
        if (!known && name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
            // A letter or digit key pressed with modifiers: its virtual key is its capital.
            stroke.vk = static_cast<unsigned>(std::toupper(static_cast<unsigned char>(name[0])));
            known = true;
        }
        if (!known) {
            *error = "unknown key {" + name + "}";
            return false;
        }
        strokes.push_back(stroke);
    }
    return true;
}

// Each channel is masked to 8 bits and printed as lowercase hex, so (255, 128, 0) gives "ff8000";
// the six digits and the terminator fit the 8-byte buffer.
std::string ColourText(unsigned red, unsigned green, unsigned blue) {
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", red & 0xFF, green & 0xFF, blue & 0xFF);
    return text;
}

// Escapes quote, backslash, \n, \r and \t, and writes other bytes below 0x20 as \xNN. For example,
// a, tab, b becomes "a\tb" with its quotes. Bytes from 0x80 up are copied unchanged.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
                out += hex;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string BaseName(const std::string& path) {
    // Either separator counts, so "C:\dir\a.txt" and "/dir/a.txt" both give "a.txt"; a path ending
    // in a separator gives "".
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A trailing '\r' is dropped from each line, so CRLF text splits the same as LF text. A final
// newline adds no empty line, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

Player::Player(const std::vector<Step>& steps, Backend& backend, std::ostream& report,
               std::ostream& transcript)
    : steps_(steps), backend_(backend), report_(report), transcript_(transcript) {}

// Each check counts once toward passed_ or failed_ and writes one report line.
void Player::Check(const Step& step, bool ok, const std::string& what) {
    (ok ? passed_ : failed_)++;
    report_ << (ok ? "ok   " : "FAIL ") << "line " << step.line << ": " << what << std::endl;
}

// A backend whose poll interval is zero or less is read once. Otherwise reading repeats until the
// value equals want or, with no want, has come back unchanged three times in a row; an error
// resets that count. For example, a 100 ms poll and a 1000 ms settle time allow at most 10
// re-reads. The last value read stays in *value, so a mismatch is reported with what was seen.
std::string Player::ReadSettled(const std::vector<std::string>& reader, const std::string* want,
                                std::string* value) {
    std::string error = backend_.Read(reader, value);
    const int poll = backend_.PollMilliseconds();
    if (poll <= 0)
        return error;
    // Another process: read again until the text is the one wanted or has stayed the same for a
    // few polls, within the settle time.
    std::string last = *value;
    int same = 0;
    for (int waited = 0; waited < backend_.SettleMilliseconds(); waited += poll) {
        if (error.empty() && (want ? *value == *want : same >= 3))
            break;
        backend_.Sleep(poll);
        error = backend_.Read(reader, value);
        same = (error.empty() && *value == last) ? same + 1 : 0;
        last = *value;
    }
    return error;
}

void Player::RunNext() {
    // Takes the step at next_ and advances past it, whatever the outcome.
    const Step& step = steps_[next_++];
    const std::vector<std::string>& a = step.args;
    std::string error;
    if (step.verb == "start") {
        error = backend_.Start();
    } else if (step.verb == "keys") {
        std::vector<KeyStroke> strokes;
        ParseKeys(a[0], strokes, &error);
        error = backend_.Keys(strokes);
    } else if (step.verb == "menu") {
        error = backend_.Menu(a[0]);
    } else if (step.verb == "click") {
        error = backend_.Click(std::stoi(a[0]));
    } else if (step.verb == "pick") {
        error = backend_.Pick(std::stoi(a[0]), a[1]);
    } else if (step.verb == "tool") {
        error = backend_.Tool(std::stoi(a[0]));
    } else if (step.verb == "filename") {
        error = backend_.AnswerFileDialog(a[0]);
    } else if (step.verb == "exit") {
        error = backend_.WaitForExit();
    } else if (step.verb == "msgbox") {
        std::string text, caption;
        error = backend_.ReadMessageBox(text, caption);
        // When no box is there, control falls through to the abort below, unlike a failed read.
        if (error.empty()) {
            // The caption must match exactly; only the text takes a '*'.
            const bool same = TextMatches(text, a[0]) && caption == a[1];
            // A text that matched is written as expected: a path it names is the machine's.
            transcript_ << "msgbox: " << Quote(same ? a[0] : text) << " " << Quote(caption) << "\n";
            Check(step, same,
                  "message box " + Quote(text) + " " + Quote(caption) +
                      (same ? "" : ", expected " + Quote(a[0]) + " " + Quote(a[1])));
            return;
        }
    } else if (step.verb == "read" || step.verb == "expect") {
        std::vector<std::string> reader = a;
        std::string want;
        const bool expect = step.verb == "expect";
        if (expect)
            SplitExpectation(a, reader, want);
        std::string value;
        // An expect step passes its value, so a polling backend can stop as soon as the value
        // matches.
        error = ReadSettled(reader, expect ? &want : nullptr, &value);
        if (error.empty()) {
            transcript_ << Join(reader) << ": " << Quote(value) << "\n";
            if (expect)
                Check(step, value == want,
                      Join(reader) + " is " + Quote(value) +
                          (value == want ? "" : ", expected " + Quote(want)));
            else
                report_ << "read line " << step.line << ": " << Join(reader) << " is "
                        << Quote(value) << std::endl;
            return;
        }
        // An unreadable text is a failed check, not the end of the scenario.
        transcript_ << Join(reader) << ": (unreadable)\n";
        Check(step, false, Join(reader) + " cannot be read: " + error);
        return;
    }
    // An action step that fails counts as a failure and marks the scenario aborted.
    if (!error.empty()) {
        ++failed_;
        aborted_ = true;
        report_ << "FAIL line " << step.line << ": " << step.verb << " " << Join(a) << ": " << error
                << "; the rest of the scenario is skipped" << std::endl;
    }
}

// Flushes the transcript and prints the totals; returns true only when nothing failed.
bool Player::Finish() {
    transcript_.flush();
    report_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
    return failed_ == 0;
}

std::string LineOf(const std::string& text, int n, std::string* value) {
    const std::vector<std::string> lines = Lines(text);
    // n is 1-based. For example, n = 3 on "a\r\nb" gives "the text has 2 lines" and leaves *value
    // unchanged.
    if (n < 1 || n > static_cast<int>(lines.size()))
        return "the text has " + std::to_string(lines.size()) + " lines";
    *value = lines[static_cast<std::size_t>(n - 1)];
    return "";
}

// Items are joined with "|", so {a, b, c} gives "a|b|c". With selectedOnly, only the item at
// selected is returned, with no separator, or "" when selected lies outside 0 to count-1, such as
// -1.
std::string ListText(long count, long selected, bool selectedOnly,
                     const std::function<std::string(long)>& itemAt) {
    std::string text;
    for (long i = 0; i < count; ++i) {
        if (selectedOnly && i != selected)
            continue;
        text += (text.empty() || selectedOnly ? "" : "|") + itemAt(i);
    }
    return text;
}

} // namespace scenario
