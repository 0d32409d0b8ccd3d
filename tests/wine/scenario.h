// A user's session with one program, written once and played on both builds: by the Windows
// driver (the real program under the real window system, in another process) and by the Linux
// runner (the program on our stand-ins, in-process). Each side prints one line per check, a
// closing "N passed, N failed" line, and writes a transcript of every text it read, in the same
// format on both sides, so that the two transcripts can be compared line by line.
//
// A scenario is a text file, one step per line, words separated by blanks; a word with blanks
// or escapes is written in double quotes ("\n", "\"", "\\"); '#' starts a comment line.
//
//   start                     wait for the program's main window
//   keys <keys>               type: plain characters, and {ENTER} {ESC} {TAB} {BACK} {DEL},
//                             {DECIMAL} (the keypad's), {CTRL+S}, {SHIFT+TAB} ... for named keys
//                             and chords
//   menu <letters>            Alt alone, then each mnemonic letter (e.g. "bh": Base, Hexadecimal)
//   click <id>                left click in the middle of the control with this id
//   pick <list-id> <item>     left click on the list box item with this text
//   tool <command>            left click on the toolbar button of this command
//   filename <name>           the next file dialog is answered with <name> in the work folder
//   msgbox <text> <caption>   a message box is open with this text and caption; Enter closes it
//                             (a '*' in the text stands for any characters, e.g. a path)
//   exit                      the program ends (after the step that ends it)
//   read <reader>             record what the reader shows
//   expect <reader> = <value> record it and check it
//
// Readers: title | text <id> | line <id> <n> (1-based, of a multi-line text) | list <id> (items
// joined by '|') | selected <id> | status (the status bar's first pane) | checked <command>
// (menu check mark: yes/no) | focus (the focused control's id, "main" or "none") | exitcode | file
// <name> (its size in the work folder, or "missing") | profile <section> <key> (the file name part
// of the program's profile value) | colour <id> (the colour of the control's bottom-right
// pixel, "rrggbb": behind a text, its background) | inside main|dialog|other ("yes" when every
// child of the main window, of the open dialog or of the program's other window lies inside its
// client area; else which do not: Windows driver only).
//
// File names are UTF-8, with '/' between folders.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace scenario {

struct Step {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

// Parses a scenario; on a syntax error returns false with "line N: why" in *error.
bool Parse(std::istream& in, std::vector<Step>& steps, std::string* error);

// One key press: a character to type (vk 0), or a virtual key with modifiers.
struct KeyStroke {
    char ch = 0;
    unsigned vk = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};
// Splits a "keys" argument into strokes; false for an unknown {NAME}.
bool ParseKeys(const std::string& spec, std::vector<KeyStroke>& strokes, std::string* error);

// The text as the transcript writes it: in double quotes, with C escapes for quotes,
// backslashes and control characters.
std::string Quote(const std::string& text);

// A colour as the transcript writes it: "rrggbb" in lower-case hex, e.g. "c0c0c0".
std::string ColourText(unsigned red, unsigned green, unsigned blue);

// What each side does for the steps. Every action returns an empty string when it worked and
// a description of what went wrong otherwise.
class Backend {
public:
    virtual ~Backend() = default;
    virtual std::string Start() = 0;
    virtual std::string Keys(const std::vector<KeyStroke>& strokes) = 0;
    virtual std::string Menu(const std::string& letters) = 0;
    virtual std::string Click(int id) = 0;
    virtual std::string Pick(int listId, const std::string& item) = 0;
    virtual std::string Tool(int command) = 0;
    virtual std::string AnswerFileDialog(const std::string& name) = 0;
    // Reads the open message box and closes it with Enter.
    virtual std::string ReadMessageBox(std::string& text, std::string& caption) = 0;
    virtual std::string WaitForExit() = 0;
    // Reads what `reader` names (its words, e.g. {"line", "201", "8"}) into *value.
    virtual std::string Read(const std::vector<std::string>& reader, std::string* value) = 0;
    // A program in another process shows a change some time after the input that caused it:
    // then a check is read again every `PollMilliseconds` until it matches or
    // `SettleMilliseconds` have passed, and a plain read waits until the text stays the same.
    // In-process, both are 0: the runner reads when the program is idle.
    virtual int PollMilliseconds() const { return 0; }
    virtual int SettleMilliseconds() const { return 0; }
    virtual void Sleep(int /*milliseconds*/) {}
};

// Plays steps one at a time, counting checks and writing the transcript.
class Player {
public:
    Player(const std::vector<Step>& steps, Backend& backend, std::ostream& report,
           std::ostream& transcript);
    bool Done() const { return next_ >= steps_.size() || aborted_; }
    // The step that will run next (Done() must be false).
    const Step& Next() const { return steps_[next_]; }
    // Runs the next step. A failed action aborts the rest of the scenario.
    void RunNext();
    // Prints "N passed, N failed" (an aborted scenario counts as one more failure); returns
    // whether nothing failed.
    bool Finish();

private:
    void Check(const Step& step, bool ok, const std::string& what);
    std::string ReadSettled(const std::vector<std::string>& reader, const std::string* want,
                            std::string* value);

    const std::vector<Step>& steps_;
    Backend& backend_;
    std::ostream& report_;
    std::ostream& transcript_;
    std::size_t next_ = 0;
    int passed_ = 0;
    int failed_ = 0;
    bool aborted_ = false;
};

// The last path component of a Windows or POSIX path.
std::string BaseName(const std::string& path);

// Splits text into lines at '\n', dropping a '\r' before it.
std::vector<std::string> Lines(const std::string& text);

// What the "line" reader gives: line `n` (from 1) of `text` in *value. Empty, or what is wrong.
std::string LineOf(const std::string& text, int n, std::string* value);

// What the "list" and "selected" readers give: a list's `count` items joined by '|', or (with
// `selectedOnly`) the item at `selected` alone; `itemAt` reads an item's text.
std::string ListText(long count, long selected, bool selectedOnly,
                     const std::function<std::string(long)>& itemAt);

} // namespace scenario
