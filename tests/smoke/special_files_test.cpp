// The real converter with special files where a user may put them, under a window manager: a
// named pipe, a link to a device that never ends or a file far too long as its profile, a pipe
// picked in its Open and Save As dialogs, and a profile linked in from the user's dotfiles. The
// program starts, answers, says why it refuses, ends when asked, and leaves each file as it was.
// Every file is made in the test's own folder; nothing waits longer than its deadline, and a
// guard releases the program should it wait on a pipe, which fails the test.

#include "desktop_test.h"
#include "special_files.h"

#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#ifndef SPECIAL_FILES_PROGRAM
#error "SPECIAL_FILES_PROGRAM must name the converter's executable"
#endif

namespace {

using namespace x11_session;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

const char kTitle[] = "Meravin 1.0 - Harlix";
const char kCaption[] = "Meravin 1.0  Windows Application";

class SpecialFiles : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Lower case and digits only: typed into the file dialogs key by key.
        dir = fs::temp_directory_path() / ("qoren2-files-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "config");
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        profile = dir / "config" / "QOREN2.INI";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Presses a key with Control held.
    void Control(unsigned long keysym) {
        const KeyCode control = XKeysymToKeycode(x(), XK_Control_L);
        const KeyCode key = XKeysymToKeycode(x(), keysym);
        XTestFakeKeyEvent(x(), control, True, CurrentTime);
        XTestFakeKeyEvent(x(), key, True, CurrentTime);
        XTestFakeKeyEvent(x(), key, False, CurrentTime);
        XTestFakeKeyEvent(x(), control, False, CurrentTime);
        XSync(x(), False);
    }

    // Types text of lower-case letters, digits and "/.-" at typing speed.
    void Type(const std::string& text) {
        for (const char c : text) {
            press_key(x(), static_cast<unsigned char>(c));
            std::this_thread::sleep_for(10ms);
        }
    }

    // Opens the file dialog titled `title` with Control+`key`, types `path` and takes it.
    void ChooseFile(XWindow window, unsigned long key, const char* title, const fs::path& path) {
        ASSERT_TRUE(wait_until([&] { return has_focus(x(), window); }, Clock::now() + 10s))
            << "the window does not have the keyboard focus";
        Control(key);
        ASSERT_TRUE(wait_until([&] { return !Boxes(title, window).empty(); }, Clock::now() + 30s))
            << "no dialog titled " << title;
        ASSERT_TRUE(wait_until(
            [&] {
                for (XWindow box : Boxes(title, window))
                    if (has_focus(x(), box))
                        return true;
                return false;
            },
            Clock::now() + 10s))
            << "the dialog does not have the keyboard focus";
        // On a loaded machine a typed letter can be lost; the dialog then refuses the name (or
        // says the file is not there, which Return closes), and the whole name is typed again
        // over the field's text.
        for (int attempt = 0; attempt < 3 && !Boxes(title, window).empty(); ++attempt) {
            if (attempt > 0)
                Control(XK_a);
            Type(path.string());
            // Return takes the name; a first Return may only close the name completion's list.
            for (int i = 0; i < 3 && !Boxes(title, window).empty(); ++i) {
                press_key(x(), XK_Return);
                wait_until([&] { return Boxes(title, window).empty(); }, Clock::now() + 3s);
            }
        }
        ASSERT_TRUE(Boxes(title, window).empty()) << "the dialog did not take " << path;
    }

    // Starts the converter and waits for its window, while a guard watches it for waiting on
    // `pipe` (when one is given); 0, with a failure recorded, when no window comes.
    XWindow StartWatched(Process& program, const fs::path& pipe,
                         std::optional<special_files::PipeGuard>& guard) {
        std::string error;
        if (!program.start(SPECIAL_FILES_PROGRAM, display_.name(), error)) {
            ADD_FAILURE() << error;
            return 0;
        }
        if (!pipe.empty())
            guard.emplace(pipe, program.pid());
        const XWindow window = wait_for_window(x(), kTitle, program, Clock::now() + 30s);
        if (window == 0)
            ADD_FAILURE() << "no window titled \"" << kTitle << "\" within 30 s";
        return window;
    }

    fs::path dir, profile;
};

// A profile that is a pipe, a link to a device that never ends, or a file far too long to be a
// profile does not keep the window from coming, and the program ends when closed without a
// word about the profile, which stays as it was.
TEST_P(SpecialFiles, AProfileThatIsNoProfileDoesNotStopTheStart) {
    const struct {
        const char* what;
        std::function<void()> make;
    } kinds[] = {
        // An ordinary profile first, to compare the time to the window with.
        {"ordinary", [&] { std::ofstream(profile) << "[Recent File List]\nFile1=/old\n"; }},
        {"pipe", [&] { ASSERT_TRUE(special_files::MakePipe(profile)); }},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", profile); }},
        {"10 MB",
         [&] {
             std::ofstream out(profile, std::ios::binary);
             out << "[Recent File List]\nFile1=/old\n" << std::string(10 << 20, 'x') << "\n";
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        fs::remove(profile);
        kind.make();
        const auto type = fs::symlink_status(profile).type();
        std::optional<special_files::PipeGuard> guard;
        Process program;
        const auto started = Clock::now();
        XWindow window = StartWatched(program, fs::is_fifo(profile) ? profile : fs::path(), guard);
        ASSERT_NE(window, 0u);
        std::cout << kind.what << ": window after "
                  << std::chrono::duration_cast<milliseconds>(Clock::now() - started).count()
                  << " ms\n";
        Close(program, window);
        EXPECT_TRUE(Boxes(kCaption, window).empty());
        EXPECT_EQ(fs::symlink_status(profile).type(), type);
        EXPECT_FALSE(guard && guard->Released()) << "the program waited on the pipe";
    }
}

// A pipe picked in the Open dialog, and in the Save As dialog (Yes to replacing it), is refused
// with a message naming the cause; the program goes on answering and ends when closed.
TEST_P(SpecialFiles, APipeChosenAsTheDocumentIsRefusedAndNothingHangs) {
    const fs::path pipe = dir / "pipe";
    ASSERT_TRUE(special_files::MakePipe(pipe));
    std::optional<special_files::PipeGuard> guard;
    Process program;
    XWindow window = StartWatched(program, pipe, guard);
    ASSERT_NE(window, 0u);

    ChooseFile(window, XK_o, "Open", pipe);
    ASSERT_TRUE(CloseBoxByEnter(kCaption, window)) << "no message about the pipe";
    ChooseFile(window, XK_s, "Save As", pipe);
    ASSERT_TRUE(CloseBoxByEnter(kCaption, window)) << "no question about replacing";
    ASSERT_TRUE(CloseBoxByEnter(kCaption, window)) << "no message about the pipe";

    EXPECT_EQ(windows_titled(x(), kTitle).size(), 1u) << "the document took the pipe's name";
    Close(program, window);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_FALSE(guard->Released()) << "the program waited on the pipe";
}

// A profile linked in from the user's dotfiles stays a link after a session that opened a file;
// the file it leads to holds the new recent-file list.
TEST_P(SpecialFiles, ALinkedProfileStaysALink) {
    fs::create_directories(dir / "dotfiles");
    std::ofstream(dir / "dotfiles" / "QOREN2.INI") << "[Recent File List]\nFile1=/old\n";
    fs::create_symlink("../dotfiles/QOREN2.INI", profile);
    const fs::path notes = dir / "notes.txt";
    std::ofstream(notes) << "notes";
    Process program;
    XWindow window = Start(program, SPECIAL_FILES_PROGRAM, kTitle);
    ASSERT_NE(window, 0u);
    ChooseFile(window, XK_o, "Open", notes);
    ASSERT_TRUE(wait_until([&] { return !windows_titled(x(), "Meravin 1.0 - notes.txt").empty(); },
                           Clock::now() + 10s))
        << "the title does not name the opened file";
    Close(program, window);
    ASSERT_TRUE(fs::is_symlink(profile));
    EXPECT_EQ(fs::read_symlink(profile), "../dotfiles/QOREN2.INI");
    EXPECT_EQ(special_files::Contents(dir / "dotfiles" / "QOREN2.INI"),
              "[Recent File List]\nFile1=" + notes.string() + "\nFile2=/old\n");
    EXPECT_EQ(special_files::Contents(notes), "notes");
}

INSTANTIATE_TEST_SUITE_P(Desktops, SpecialFiles, testing::Values(WindowManager::Openbox),
                         DesktopName);

} // namespace
