// Plays a scenario against the program on our stand-ins, in-process: the program's own WinMain
// runs its own message loop, and each step runs from inside that loop when the program is idle
// (nothing queued, nothing to paint). Input takes the stand-in's real input path (toolkit key and
// mouse events); modal boxes and file dialogs are answered through the stand-in's test hooks.
//
// Usage: <runner> SCENARIO TRANSCRIPT
// Files that the scenario names live in the current folder; the profile in $XDG_CONFIG_HOME.
#include "scenario.h"

#include "windows.h"
#include "commctrl.h"
#include "win32_test.h"
#include "winres.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Control ids that Child looks up among the main window's descendants: the "status" reader reads
// the status bar through the first one, and Tool presses buttons on the toolbar through the
// second.
constexpr int kStatusBarId = 0xE801;
constexpr int kToolBarId = 0xE800;

// Drives the program inside this process through win32test calls. Each method returns an empty
// string on success or a short reason, and the Player reports that reason as the step's failure.
// The main window found by Start is kept in main_, and most later steps act on or under it.
class LinuxBackend : public scenario::Backend {
public:
    // The main window is the first visible, unowned top-level window in TopLevelWindows order, so
    // owned windows such as dialogs are passed over. If none is visible yet, the step fails at
    // once and is not retried.
    std::string Start() override {
        for (HWND window : win32test::TopLevelWindows()) {
            if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr) {
                main_ = window;
                return "";
            }
        }
        return "no window";
    }

    // A stroke with a virtual key goes through PressKey with its modifier flags. A plain character
    // (vk 0) is typed as one-character text, so modifiers apply only to braced keys. For example,
    // "{CTRL+S}" presses 'S' with KEYMOD_CONTROL, while "s" types the text "s".
    std::string Keys(const std::vector<scenario::KeyStroke>& strokes) override {
        for (const scenario::KeyStroke& s : strokes) {
            if (s.vk) {
                unsigned modifiers = win32test::KEYMOD_NONE;
                if (s.ctrl)
                    modifiers |= win32test::KEYMOD_CONTROL;
                if (s.shift)
                    modifiers |= win32test::KEYMOD_SHIFT;
                if (s.alt)
                    modifiers |= win32test::KEYMOD_ALT;
                win32test::PressKey(s.vk, s.ch, modifiers);
            } else {
                win32test::TypeText(std::string(1, s.ch).c_str());
            }
        }
        return "";
    }

    // Alt opens the menu bar, then each letter is sent upper-cased as a key. For example, "fo"
    // sends VK_MENU, 'F', 'O'. The first key the bar does not take ends the step, and the reason
    // names that letter.
    std::string Menu(const std::string& letters) override {
        if (!win32test::MenuBarKey(main_, VK_MENU))
            return "no menu bar";
        for (char c : letters)
            if (!win32test::MenuBarKey(main_, static_cast<UINT>(std::toupper(c))))
                return std::string("no key for ") + c;
        return "";
    }

    std::string Click(int id) override {
        return win32test::ClickChild(main_, id) ? "" : "no control " + std::to_string(id);
    }

    // The item is found by its exact text, searching from the top of the list (index -1).
    // LB_FINDSTRINGEXACT ignores case. The row is then clicked, so the program sees a mouse
    // selection.
    std::string Pick(int listId, const std::string& item) override {
        HWND list = Child(listId);
        const LRESULT index = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(item.c_str()));
        if (index < 0)
            return "no item " + scenario::Quote(item);
        return win32test::ClickListItem(list, static_cast<int>(index)) ? "" : "cannot click it";
    }

    // The button is found by its command id; either the press or the release failing is reported
    // as a missing button.
    std::string Tool(int command) override {
        HWND bar = Child(kToolBarId);
        if (!win32test::PressToolbarButton(bar, static_cast<UINT>(command)) ||
            !win32test::ReleaseToolbarButton(bar))
            return "no toolbar button for " + std::to_string(command);
        return "";
    }

    std::string AnswerFileDialog(const std::string& name) override {
        // The next dialog gets the name; one after it is cancelled, as nobody expects it.
        pendingFile_ = (std::filesystem::current_path() / name).string();
        win32test::SetFileDialogHook([this](bool, const OPENFILENAMEA&) {
            std::string answer;
            // The swap empties pendingFile_, so this path is handed out once; a later filename
            // step installs a new hook with a new path.
            answer.swap(pendingFile_);
            return answer;
        });
        return "";
    }

    // Boxes are read from the log of boxes shown so far, in order. boxesRead_ counts those already
    // taken by msgbox steps, so each box is read once, and a step with no new box fails.
    std::string ReadMessageBox(std::string& text, std::string& caption) override {
        const auto& log = win32test::MessageBoxLog();
        if (boxesRead_ >= log.size())
            return "no message box";
        text = log[boxesRead_].text;
        caption = log[boxesRead_].caption;
        ++boxesRead_;
        return "";
    }

    // Only reports the flag that Exited sets; the waiting itself is done by main's idle callback
    // before this step runs.
    std::string WaitForExit() override { return exited_ ? "" : "the program did not end"; }

    // reader[0] names what to read and later words are its arguments. arg(i) converts a word with
    // stoi and gives 0 when the word is absent. The exitcode, file and profile readers do not need
    // the main window, so they come before the IsWindow check.
    std::string Read(const std::vector<std::string>& reader, std::string* value) override {
        const std::string& what = reader[0];
        auto arg = [&](std::size_t i) { return i < reader.size() ? std::stoi(reader[i]) : 0; };
        if (what == "exitcode") {
            if (!exited_)
                return "the program has not ended";
            *value = std::to_string(exitCode_);
            return "";
        }
        if (what == "file") {
            std::error_code error;
            // The path is taken relative to the current folder. Any error, a missing file
            // included, reads as "missing" instead of failing the step.
            const auto size = std::filesystem::file_size(reader.at(1), error);
            *value = error ? "missing" : std::to_string(size) + " bytes";
            return "";
        }
        if (what == "profile") {
            // The profile is the executable's file name plus ".INI", in $XDG_CONFIG_HOME or else
            // in ".". A missing key reads as empty through the "" default. Only the value's base
            // name is kept, so a stored path compares the same on any machine.
            const char* config = std::getenv("XDG_CONFIG_HOME");
            // Named after the executable, as the program's own profile is.
            const std::string file =
                std::string(config ? config : ".") + "/" +
                std::filesystem::read_symlink("/proc/self/exe").filename().string() + ".INI";
            char text[1024] = {};
            GetPrivateProfileStringA(reader.at(1).c_str(), reader.at(2).c_str(), "", text,
                                     sizeof text, file.c_str());
            *value = scenario::BaseName(text);
            return "";
        }
        // Every reader below queries the main window or its children, so a destroyed main window
        // fails the read here.
        if (!IsWindow(main_))
            return "the main window is gone";
        if (what == "title") {
            *value = win32test::WindowText(main_);
            return "";
        }
        if (what == "focus") {
            *value = FocusName(GetFocus());
            return "";
        }
        if (what == "checked") {
            *value = win32test::IsMenuItemChecked(main_, static_cast<UINT>(arg(1))) ? "yes" : "no";
            return "";
        }
        if (what == "status") {
            // Part 0 of the status bar is read into a 512-byte buffer.
            char text[512] = {};
            SendMessageA(Child(kStatusBarId), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
            *value = text;
            return "";
        }
        // The remaining readers take a control id in the second word; an id with no matching
        // control fails the read with that word.
        HWND control = Child(arg(1));
        if (!control)
            return "no control " + reader.at(1);
        if (what == "text") {
            *value = win32test::WindowText(control);
            return "";
        }
        // The bottom-right pixel of the control's client picture is read and written as six hex
        // digits by ColourText; pure red, for example, reads as "ff0000".
        if (what == "colour") {
            const win32test::Picture picture = win32test::ClientPicture(control);
            if (picture.pixels.empty())
                return "the colour cannot be read";
            const COLORREF c = picture.at(picture.width - 1, picture.height - 1);
            *value = scenario::ColourText(GetRValue(c), GetGValue(c), GetBValue(c));
            return "";
        }
        // arg(2) is the 1-based line of the control's text; LineOf fails when it is out of range.
        if (what == "line")
            return scenario::LineOf(win32test::WindowText(control), arg(2), value);
        // "list" joins every item with "|"; "selected" gives only the item at LB_GETCURSEL, which
        // is empty when nothing is selected (-1).
        if (what == "list" || what == "selected") {
            *value =
                scenario::ListText(static_cast<long>(SendMessageA(control, LB_GETCOUNT, 0, 0)),
                                   static_cast<long>(SendMessageA(control, LB_GETCURSEL, 0, 0)),
                                   what == "selected", [control](long i) {
                                       char item[256] = {};
                                       SendMessageA(control, LB_GETTEXT, static_cast<WPARAM>(i),
                                                    reinterpret_cast<LPARAM>(item));
                                       return std::string(item);
                                   });
            return "";
        }
        return "unknown reader " + what;
    }

    // Called by main only when WinMain returns by itself. It records the code for WaitForExit and
    // the exitcode reader.
    void Exited(int code) {
        exited_ = true;
        exitCode_ = code;
    }

private:
    // The control id of the focused window, "main" for the main window, "none" without focus.
    std::string FocusName(HWND focus) const {
        if (!focus)
            return "none";
        if (focus == main_)
            return "main";
        return std::to_string(GetDlgCtrlID(focus));
    }

    // The first window with this id anywhere under main_, or null when there is none.
    HWND Child(int id) const {
        const auto found = win32test::FindWindows(main_, nullptr, nullptr, id);
        return found.empty() ? nullptr : found.front();
    }

    HWND main_ = nullptr;
    std::string pendingFile_;
    std::size_t boxesRead_ = 0;
    bool exited_ = false;
    int exitCode_ = 0;
};

} // namespace

// Returns 2 when the arguments are wrong or the scenario cannot be read, 1 when any check or step
// failed, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << (argc ? argv[0] : "runner") << " SCENARIO TRANSCRIPT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::vector<scenario::Step> steps;
    std::string error;
    if (!in || !scenario::Parse(in, steps, &error)) {
        std::cerr << argv[1] << ": " << (in ? error : "cannot be read") << "\n";
        return 2;
    }
    std::ofstream transcript(argv[2]);
    LinuxBackend backend;
    scenario::Player player(steps, backend, std::cout, transcript);

    win32test::Reset();
    SetModuleResources(&ModuleResources);
    // Every message box is answered IDOK at once and logged; msgbox steps compare against that log
    // afterwards. The watchdog reports, with a limit of 10000, any modal box still left open on
    // stdout.
    win32test::SetMessageBoxHook([](const win32test::MessageBoxCall&) { return IDOK; });
    win32test::SetModalWatchdog(10000, [](const std::string& what) {
        std::cout << "FAIL a box was left open: " << what << std::endl;
    });

    // Steps run one per idle point. The exit step waits for the loop to end: a program that is
    // still idling 10 s after the step before it did not end, and the loop is stopped from
    // outside.
    bool stopped = false;
    // The default time point means no exit wait has begun yet.
    std::chrono::steady_clock::time_point exitDeadline{};
    // For an exit step, the first call sets a deadline 10 s ahead, then sleeps 10 ms and re-queues
    // itself each time. If WinMain returns first, the loop simply ends. When the deadline passes,
    // the code falls through to the quit below. Any other step runs once per idle call.
    std::function<void()> next = [&] {
        if (!player.Done() && player.Next().verb == "exit") {
            const auto now = std::chrono::steady_clock::now();
            if (exitDeadline == std::chrono::steady_clock::time_point{})
                exitDeadline = now + std::chrono::seconds(10);
            if (now < exitDeadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                win32test::RunWhenIdle(next);
                return;
            }
        } else if (!player.Done()) {
            player.RunNext();
        }
        // The loop is quit when no steps remain, or when an exit step has outlived its deadline.
        // When the next step has just become exit, the deadline is still unset, so the callback
        // re-queues itself and the wait begins on the following idle call.
        if (player.Done() || player.Next().verb == "exit") {
            if (player.Done() || exitDeadline != std::chrono::steady_clock::time_point{}) {
                stopped = true;
                // stopped keeps this code from being recorded, so the exit step then fails with
                // "the program did not end".
                PostQuitMessage(99);
                return;
            }
        }
        win32test::RunWhenIdle(next);
    };
    win32test::RunWhenIdle(next);
    // WinMain takes a writable LPSTR, hence an empty array rather than a string literal.
    char commandLine[] = "";
    const int code = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
    if (!stopped)
        backend.Exited(code);
    // Steps left after the loop ends, the exit step included, run here; readers that need the main
    // window then fail if it has been destroyed.
    while (!player.Done())
        player.RunNext();
    const bool ok = player.Finish();
    win32test::Reset();
    return ok ? 0 : 1;
}
