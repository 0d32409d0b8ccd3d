// Open, Save and their dialogs and messages, file names in any script, permissions, and the
// profile read at start and written at exit.
#include "converter_fixture.h"
#include "special_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <grp.h>
#include <ostream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// Both fixtures add nothing to Converter; they only sort the tests into suites.
class Files : public Converter {};

class Profile : public Converter {};

// Runs `body` in a child process as an ordinary user, since root passes every permission check:
// as root the child first becomes the "nobody" account (uid and gid 65534). Failures inside the
// child are printed by the child; its exit code says whether there were any.
int RunAsOrdinaryUser(const std::function<void()>& body) {
    // Buffered output is flushed before fork, so the child does not write a second copy of it.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Only root changes identity; as an ordinary user the child already fails permission
        // checks. Groups are dropped first, then the group id, then the user id, since after
        // setuid the process may no longer change its groups.
        if (geteuid() == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
                std::perror("cannot become the nobody user");
                // Exit code 3 keeps this failure apart from a failed check, which gives 1.
                _exit(3);
            }
            // Changing the user id clears the process's dumpable flag, which also makes its
            // /proc/self entries root's.
            prctl(PR_SET_DUMPABLE, 1); // the sanitizers read /proc/self
        }
        body();
        std::fflush(stdout);
        // _exit ends the child at once, without the parent's atexit handlers or static
        // destructors.
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    // Gives -1 when fork or waitpid fails, so the caller's check against 0 fails.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    // A child killed by a signal gives 128 plus its number, as a shell does; a segmentation fault
    // (signal 11) gives 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A folder the ordinary user of RunAsOrdinaryUser may write in.
fs::path FolderForOrdinaryUser(const fs::path& parent) {
    // As root the folder is handed to uid and gid 65534, since the child drops root before it
    // writes; otherwise the process already owns it.
    const fs::path folder = parent / "user";
    fs::create_directories(folder);
    if (geteuid() == 0) {
        EXPECT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    }
    return folder;
}

TEST_F(Files, OpenKeepsTheDocumentAndTheFileAndSaveNeverWritesOverIt) {
    const fs::path opened = dir / "notes.txt";
    const fs::path saved = dir / "saved.txt";
    // The file's text must still be "precious" after every step below.
    std::ofstream(opened) << "precious";
    Start();
    // After this conversion the output reads 12, which must survive the Open.
    Convert(ID_UNITS_LENGTH, "1", "ft", "in");

    std::vector<std::pair<bool, std::string>> requests;
    std::vector<std::string> answers = {opened.string()};
    // Records, for each file dialog, whether it saves and the name it proposes, and answers with
    // the next queued name; once the queue is empty it answers with an empty string, which
    // cancels.
    win32test::SetFileDialogHook([&](bool save, const OPENFILENAMEA& ofn) {
        requests.emplace_back(save, ofn.lpstrFile ? ofn.lpstrFile : "");
        std::string answer = answers.empty() ? "" : answers.front();
        if (!answers.empty()) {
            answers.erase(answers.begin());
        }
        return answer;
    });
    Key('O', win32test::KEYMOD_CONTROL);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].first);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - notes.txt");
    EXPECT_EQ(Contents(opened), "precious");
    EXPECT_EQ(ListItems(IDC_INPUT_UNITS).size(), 18u) << "the document keeps its category";
    // After Open no unit is selected, yet the output still reads 12.
    EXPECT_EQ(Selection(IDC_INPUT_UNITS), LB_ERR);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "12");

    // Save: the opened file is not proposed; picking it is refused, another name is taken.
    // The user also says Yes when asked whether to replace it.
    answers = {opened.string(), saved.string()};
    requests.clear();
    // Says Yes to every Yes/No question and OK to any other box.
    win32test::SetMessageBoxHook([](const win32test::MessageBoxCall& box) {
        return (box.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    win32test::ClearMessageBoxLog();
    Key('S', win32test::KEYMOD_CONTROL);
    // Two dialogs: the refused choice brings the dialog back once.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].first);
    EXPECT_EQ(requests[0].second, "Harlix") << "neither the opened file nor its name";
    ASSERT_FALSE(win32test::MessageBoxLog().empty());
    const auto& refusal = win32test::MessageBoxLog().back();
    // rfind with position 0 is a starts-with check; the message may go on after this text.
    EXPECT_EQ(refusal.text.rfind("The file " + opened.string() + " was opened, not saved", 0), 0u)
        << refusal.text;
    EXPECT_EQ(refusal.caption, kCaption);
    EXPECT_EQ(win32test::MessageBoxLog().size(), 1u) << "no question before the refusal";
    EXPECT_EQ(Contents(opened), "precious");
    ASSERT_TRUE(fs::exists(saved));
    // The document writes an empty file.
    EXPECT_EQ(fs::file_size(saved), 0u);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - saved.txt");

    // Saving again writes the document's own file without asking.
    std::ofstream(saved) << "x";
    requests.clear();
    Key('S', win32test::KEYMOD_CONTROL);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(fs::file_size(saved), 0u);
}

// Save As asks before it replaces another file: No brings the dialog back and writes nothing,
// Yes replaces it. Picking the document's own file needs no question: a file it saved is saved
// again, a file it only opened is refused at once.
TEST_F(Files, SaveAsAsksBeforeReplacingAnotherFileAndNeverAboutTheDocumentsOwn) {
    const fs::path other = dir / "other.txt";
    const fs::path mine = dir / "mine.txt";
    std::ofstream(other) << "other";
    Start();
    std::vector<std::string> answers;
    int dialogs = 0;
    // Counts the file dialogs and answers from the queue as above, with an empty answer
    // cancelling.
    win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) {
        ++dialogs;
        std::string answer = answers.empty() ? "" : answers.front();
        if (!answers.empty()) {
            answers.erase(answers.begin());
        }
        return answer;
    });
    // Read at each question, so later steps switch the answer by changing it.
    int reply = IDNO;
    win32test::SetMessageBoxHook([&](const win32test::MessageBoxCall& box) {
        return (box.type & MB_TYPEMASK) == MB_YESNO ? reply : IDOK;
    });
    // Counts the Yes/No questions in the message log, leaving other boxes out.
    const auto questions = [] {
        int n = 0;
        for (const auto& box : win32test::MessageBoxLog()) {
            n += (box.type & MB_TYPEMASK) == MB_YESNO;
        }
        return n;
    };

    // other.txt is answered with No, the dialog comes back, and the empty answer cancels it: two
    // dialogs, one question.
    answers = {other.string(), ""};
    Key('S', win32test::KEYMOD_CONTROL);
    EXPECT_EQ(dialogs, 2) << "No brings the dialog back";
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxLog()[0].text,
              other.string() + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(win32test::MessageBoxLog()[0].caption, kCaption);
    EXPECT_EQ(Contents(other), "other");
    // The document is still untitled.
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");

    // mine.txt does not exist yet, so it is saved without a question.
    reply = IDYES;
    answers = {mine.string()};
    Key('S', win32test::KEYMOD_CONTROL);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - mine.txt");
    // Its own file, read-only now, so that Save asks for a name again: picking it asks nothing.
    std::ofstream(mine) << "x";
    fs::permissions(mine, fs::perms::owner_read);
    win32test::ClearMessageBoxLog();
    dialogs = 0;
    answers = {mine.string()};
    Key('S', win32test::KEYMOD_CONTROL);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(questions(), 0);
    // The owner's write permission comes back before the next step.
    fs::permissions(mine, fs::perms::owner_read | fs::perms::owner_write);

    // Yes replaces another file.
    win32test::ClearMessageBoxLog();
    // A new document has no file of its own, so Save asks for a name again.
    Key('N', win32test::KEYMOD_CONTROL);
    answers = {other.string()};
    Key('S', win32test::KEYMOD_CONTROL);
    EXPECT_EQ(questions(), 1);
    // other.txt was replaced with the document's empty contents.
    EXPECT_EQ(fs::file_size(other), 0u);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - other.txt");
}

// A named pipe, a link to a device or a link to a pipe is no document: Open and Save refuse it
// with a message that names the cause, at once (nothing waits for the pipe's other end), and
// leave it and the document as they were.
TEST_F(Files, ASpecialFileIsRefusedWithItsCauseAndNothingWaits) {
    const fs::path pipe = dir / "pipe";
    ASSERT_TRUE(special_files::MakePipe(pipe));
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_symlink(pipe, dir / "link to pipe");
    special_files::PipeGuard guard(pipe);
    Start();
    // A category is chosen so that its 18 units can be checked at the end.
    Choose(ID_UNITS_LENGTH);
    std::string answer;
    // Each answer is used once and then cleared, so a dialog shown again after a refusal gets an
    // empty answer and cancels.
    win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) {
        std::string a = answer;
        answer.clear();
        return a;
    });
    win32test::SetMessageBoxHook([](const win32test::MessageBoxCall& box) {
        return (box.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    // The pipe itself, a link to a device and a link to the pipe.
    for (const fs::path& special : {pipe, dir / "zero", dir / "link to pipe"}) {
        // Names the path in any failure inside this loop.
        SCOPED_TRACE(special);
        const std::string refusal = "The file " + special.string() +
                                    " is not a regular file but a pipe, a socket or a device, so "
                                    "it is not used.";
        win32test::ClearMessageBoxLog();
        answer = special.string();
        Key('O', win32test::KEYMOD_CONTROL);
        ASSERT_FALSE(win32test::MessageBoxLog().empty());
        EXPECT_EQ(win32test::MessageBoxLog().back().text, refusal);
        EXPECT_EQ(win32test::MessageBoxLog().back().caption, kCaption);
        EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
        EXPECT_TRUE(Document()->GetPathName().IsEmpty());

        win32test::ClearMessageBoxLog();
        answer = special.string();
        Key('S', win32test::KEYMOD_CONTROL); // Yes to replacing it
        ASSERT_FALSE(win32test::MessageBoxLog().empty());
        EXPECT_EQ(win32test::MessageBoxLog().back().text, refusal);
        EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
    }
    EXPECT_EQ(ListItems(IDC_INPUT_UNITS).size(), 18u);
    // Neither the pipe nor the link was replaced or removed.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_symlink(dir / "zero"));
    EXPECT_FALSE(guard.Released()) << "an open or a read waited on the pipe";
}

TEST_F(Files, FileDialogsOfferAllFilesAndCancelChangesNothing) {
    Start();
    // Holds what one file dialog was asked with.
    struct Request {
        bool save;
        std::string proposed, title, filter;
        DWORD flags;
    };
    std::vector<Request> requests;
    win32test::SetFileDialogHook([&](bool save, const OPENFILENAMEA& ofn) {
        std::string filter;
        // The filter is a run of NUL-terminated strings ended by an empty one; "All Files
        // (*.*)\0*.*\0\0" becomes "All Files (*.*)|*.*|".
        for (const char* p = ofn.lpstrFilter; p && *p; p += std::strlen(p) + 1) {
            filter += std::string(p) + "|";
        }
        requests.push_back({save, ofn.lpstrFile ? ofn.lpstrFile : "",
                            ofn.lpstrTitle ? ofn.lpstrTitle : "", filter, ofn.Flags});
        // An empty answer cancels the dialog.
        return std::string();
    });
    // Save comes first and is cancelled, then Open, so the Save dialog still proposes the untitled
    // name.
    Key('S', win32test::KEYMOD_CONTROL);
    Key('O', win32test::KEYMOD_CONTROL);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].proposed, "Harlix");
    EXPECT_EQ(requests[0].title, "Save As");
    EXPECT_EQ(requests[0].filter, "All Files (*.*)|*.*|");
    EXPECT_FALSE(requests[0].flags & OFN_OVERWRITEPROMPT)
        << "the document asks before replacing a file, not the dialog";
    EXPECT_FALSE(requests[1].save);
    EXPECT_EQ(requests[1].title, "Open");
    EXPECT_EQ(requests[1].filter, "All Files (*.*)|*.*|");
    EXPECT_TRUE(requests[1].flags & OFN_FILEMUSTEXIST);
    EXPECT_TRUE(requests[1].flags & OFN_HIDEREADONLY) << "no read-only check box";
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
}

TEST_F(Files, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
    Start();
    Choose(ID_UNITS_LENGTH);
    // The Open dialog refuses missing files itself; a file can still vanish after the choice.
    const fs::path gone = dir / "gone.txt";
    // OpenDocumentFile is called directly, past the dialog's own check for missing files.
    EXPECT_EQ(theApp.OpenDocumentFile(gone.c_str()), nullptr);
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    const auto& box = win32test::MessageBoxLog()[0];
    EXPECT_EQ(box.text, "The file " + gone.string() + " does not exist.");
    EXPECT_EQ(box.caption, kCaption);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
    EXPECT_EQ(ListItems(IDC_INPUT_UNITS).size(), 18u);
    EXPECT_TRUE(Document()->GetPathName().IsEmpty());
}

// The Open dialog offers files only; a folder handed to the framework (a path that became a
// folder after the choice) is refused like a file that cannot be read.
TEST_F(Files, AFolderIsNotOpenedAsTheDocumentsFile) {
    Start();
    Choose(ID_UNITS_LENGTH);
    // The folder is tried with and without a trailing slash; both must be refused.
    for (const std::string& name : {dir.string(), dir.string() + "/"}) {
        win32test::ClearMessageBoxLog();
        EXPECT_EQ(theApp.OpenDocumentFile(name.c_str()), nullptr) << name;
        ASSERT_EQ(win32test::MessageBoxLog().size(), 1u) << name;
        EXPECT_EQ(win32test::MessageBoxLog()[0].text,
                  "You are not allowed to use the file " + name + ".");
        EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
        EXPECT_TRUE(Document()->GetPathName().IsEmpty());
    }
    EXPECT_EQ(ListItems(IDC_INPUT_UNITS).size(), 18u);
}

// A file's name goes into the message once, as it is, even when it holds the message's own
// placeholder.
TEST_F(Files, FileMessagesShowNamesThatHoldAPlaceholder) {
    // Both names hold %1, which must show as typed and not be replaced by anything.
    const fs::path opened = dir / "50%1 of %1.txt";
    const fs::path saved = dir / "saved %1.txt";
    std::ofstream(opened) << "precious";
    Start();
    const fs::path missing = dir / "gone %1";
    EXPECT_EQ(theApp.OpenDocumentFile(missing.c_str()), nullptr);
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxLog()[0].text,
              "The file " + missing.string() + " does not exist.");

    // Open takes the first answer, Save the second (refused) and then the third.
    std::vector<std::string> answers = {opened.string(), opened.string(), saved.string()};
    win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) {
        std::string answer = answers.empty() ? "" : answers.front();
        if (!answers.empty()) {
            answers.erase(answers.begin());
        }
        return answer;
    });
    Key('O', win32test::KEYMOD_CONTROL);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - 50%1 of %1.txt");
    // Yes to the overwrite question, so that the framework sees the opened file picked.
    win32test::SetMessageBoxHook([](const win32test::MessageBoxCall& box) {
        return (box.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    win32test::ClearMessageBoxLog();
    Key('S', win32test::KEYMOD_CONTROL);
    const auto& boxes = win32test::MessageBoxLog();
    const std::string refusal = "The file " + opened.string() + " was opened, not saved";
    // The log may also hold the replace question answered Yes, so the refusal is looked for
    // anywhere in it.
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const auto& box) {
        return box.text.rfind(refusal, 0) == 0;
    })) << (boxes.empty() ? std::string("no message") : boxes.back().text);
    EXPECT_EQ(Contents(opened), "precious");
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - saved %1.txt");
}

TEST_F(Files, SaveAsksAgainProposingItsOwnFileOnceThatFileHasGone) {
    const fs::path saved = dir / "saved.txt";
    Start();
    std::vector<std::string> proposals;
    // Every dialog here must be a Save dialog; each is answered with saved.txt.
    win32test::SetFileDialogHook([&](bool save, const OPENFILENAMEA& ofn) {
        EXPECT_TRUE(save);
        proposals.emplace_back(ofn.lpstrFile ? ofn.lpstrFile : "");
        return saved.string();
    });
    Key('S', win32test::KEYMOD_CONTROL);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - saved.txt");
    fs::remove(saved);
    Key('S', win32test::KEYMOD_CONTROL);
    ASSERT_EQ(proposals.size(), 2u);
    EXPECT_EQ(proposals[0], "Harlix");
    // With its file gone, Save asks again and proposes the file's own path instead of the untitled
    // name.
    EXPECT_EQ(proposals[1], saved.string());
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
    // A new document brings back the untitled name.
    Key('N', win32test::KEYMOD_CONTROL);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
}

// File names with accents, CJK characters and an emoji, in a folder named the same way, reach
// their own files (never a file with question marks in their place), show in the title, and go
// through the recent-file list and the profile (itself in such a folder) unchanged.
TEST_F(Files, NamesInAnyScriptReachTheirFilesAndComeBackFromTheProfile) {
    const fs::path folder = dir / "é 日本 😀";
    fs::create_directories(folder);
    const std::vector<std::string> names = {"é.txt", "日本.txt", "😀.txt"};
    for (const std::string& name : names) {
        std::ofstream(folder / name) << "precious";
    }
    // A name whose special characters had become question marks would reach this file instead; its
    // contents are checked below.
    const fs::path unrelated = folder / "report-??.txt";
    std::ofstream(unrelated) << "unrelated";
    // Set before Start, so the profile lives in a folder with an accented name; the check after
    // exit confirms where it went.
    setenv("XDG_CONFIG_HOME", (folder / "config é").c_str(), 1);
    Start();
    std::string answer;
    win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) { return answer; });
    // Each file is opened in turn and becomes the newest recent file.
    for (const std::string& name : names) {
        answer = (folder / name).string();
        Key('O', win32test::KEYMOD_CONTROL);
        EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - " + name);
        EXPECT_EQ(std::string(Document()->GetPathName()), answer);
    }
    // The streamed text is only built when the check fails, so front() is never called on an empty
    // log.
    EXPECT_TRUE(win32test::MessageBoxLog().empty())
        << win32test::MessageBoxLog().front().text; // no "does not exist"

    Key('N', win32test::KEYMOD_CONTROL);
    const fs::path report = folder / "report-日本.txt";
    answer = report.string();
    Key('S', win32test::KEYMOD_CONTROL);
    EXPECT_TRUE(win32test::MessageBoxLog().empty()) << "nothing to replace";
    EXPECT_TRUE(fs::exists(report));
    EXPECT_EQ(Contents(unrelated), "unrelated");
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - report-日本.txt");

    // Exit through the menu, a message loop that runs until the program quits, and then
    // ExitInstance, which writes the profile.
    ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), ID_APP_EXIT));
    EXPECT_TRUE(win32test::PumpMessages());
    theApp.ExitInstance();
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
    EXPECT_EQ(fs::path(theApp.m_pszProfileName).parent_path(), folder / "config é");
    // Newest first: the saved report, then the three files in reverse order of opening.
    const std::vector<std::string> expected = {report.string(), (folder / names[2]).string(),
                                               (folder / names[1]).string(),
                                               (folder / names[0]).string()};
    // Reads up to four recent files back from the profile just written.
    theApp.LoadStdProfileSettings(4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::string((*theApp.m_pRecentFileList)[i]), expected[static_cast<size_t>(i)])
            << Contents(theApp.m_pszProfileName);
    }
}

// The Open dialog does not call a file "not found" because its folder may not be looked into;
// the framework then names the real cause.
TEST_F(Files, AFileInAFolderWithoutPermissionIsReportedAsDenied) {
    // The folder is owned by the ordinary user, who creates everything below it.
    const fs::path base = FolderForOrdinaryUser(dir);
    const int result = RunAsOrdinaryUser([&] {
        setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
        const fs::path locked = base / "locked";
        fs::create_directories(locked);
        const fs::path secret = locked / "secret.txt";
        std::ofstream(secret) << "secret";
        // The file is written first and the folder then closed to its owner, so the dialog cannot
        // look into it.
        chmod(locked.c_str(), 0);
        Start();
        Choose(ID_UNITS_LENGTH);
        int asked = 0;
        win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) {
            // Only the first dialog gets the file; any later one would cancel, and asked would
            // show it.
            return ++asked == 1 ? secret.string() : std::string();
        });
        Key('O', win32test::KEYMOD_CONTROL);
        // Permission comes back before any ASSERT below can leave the lambda.
        chmod(locked.c_str(), 0700);
        EXPECT_EQ(asked, 1) << "the dialog took the choice";
        ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
        EXPECT_EQ(win32test::MessageBoxLog()[0].text,
                  "You are not allowed to use the file " + secret.string() + ".");
        EXPECT_EQ(win32test::MessageBoxLog()[0].caption, kCaption);
        EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
        EXPECT_EQ(ListItems(IDC_INPUT_UNITS).size(), 18u);
    });
    // 0 means the child ran and no check in it failed.
    EXPECT_EQ(result, 0);
}

// At exit the recent-file section is rewritten from File1 on; other sections and a non-zero
// PreviewPages stay.
TEST_F(Profile, ExitRewritesTheRecentFileSectionAndKeepsTheRest) {
    // theApp.m_pszProfileName is read just below, after AfxWinInit, so the file can be written
    // before Start reads it.
    ASSERT_TRUE(
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
    // File3 is missing: the list read at start has the three entries /a, /b and /d.
    std::ofstream(theApp.m_pszProfileName) << "[Other]\nKey=1\n"
                                              "[Recent File List]\nFile1=/a\nFile2=/b\nFile4=/d\n"
                                              "[Settings]\nPreviewPages=3\n";
    Start();
    const fs::path opened = dir / "recent.txt";
    std::ofstream(opened) << "";
    win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) { return opened.string(); });
    Key('O', win32test::KEYMOD_CONTROL);
    ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), ID_APP_EXIT));
    EXPECT_TRUE(win32test::PumpMessages());
    theApp.ExitInstance();
    const std::string profile = Contents(theApp.m_pszProfileName);
    // Reads one value from the profile, giving an empty string when the key is absent.
    const auto value = [&](const char* section, const char* key) {
        char text[256] = {};
        GetPrivateProfileStringA(section, key, "", text, sizeof text, theApp.m_pszProfileName);
        return std::string(text);
    };
    // The opened file becomes File1 and the three old entries move down one, closing the gap: /a
    // to File2, /b to File3, /d to File4.
    EXPECT_EQ(value("Recent File List", "File1"), opened.string()) << profile;
    EXPECT_EQ(value("Recent File List", "File2"), "/a") << profile;
    EXPECT_EQ(value("Recent File List", "File3"), "/b") << profile;
    EXPECT_EQ(value("Recent File List", "File4"), "/d") << profile;
    EXPECT_EQ(value("Settings", "PreviewPages"), "3") << profile;
    EXPECT_EQ(value("Other", "Key"), "1") << profile;
}

TEST_F(Profile, AProfileThatIsAFolderStopsNeitherStartNorExit) {
    ASSERT_TRUE(
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
    // The profile's path is made a folder before Start reads it.
    fs::create_directories(theApp.m_pszProfileName);
    Start();
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
    ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), ID_APP_EXIT));
    int exitCode = -1;
    // exitCode receives the code the program quit with.
    EXPECT_TRUE(win32test::PumpMessages(&exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(theApp.ExitInstance(), 0);
    // The folder is still there: exit did not remove or replace it.
    EXPECT_TRUE(fs::is_directory(theApp.m_pszProfileName));
}

// A profile kept with the user's other dotfiles and linked into the configuration folder stays
// a link: the recent files go to the file it leads to.
TEST_F(Profile, ALinkedProfileStaysALinkAndItsFileGetsTheList) {
    ASSERT_TRUE(
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
    // As in the other Profile tests, the profile sits in dir/config, so the relative link
    // ../dotfiles/<name> leads to kept in dir/dotfiles.
    const fs::path profile = theApp.m_pszProfileName;
    const fs::path kept = dir / "dotfiles" / profile.filename();
    fs::create_directories(kept.parent_path());
    std::ofstream(kept) << "; kept with my dotfiles\n[Recent File List]\nFile1=/old\n";
    const fs::path link = fs::path("..") / "dotfiles" / profile.filename();
    fs::create_symlink(link, profile);
    const fs::path opened = dir / "recent.txt";
    std::ofstream(opened) << "";
    Start();
    // The list is read at start through the link.
    EXPECT_EQ(std::string((*theApp.m_pRecentFileList)[0]), "/old");
    win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) { return opened.string(); });
    Key('O', win32test::KEYMOD_CONTROL);
    ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), ID_APP_EXIT));
    EXPECT_TRUE(win32test::PumpMessages());
    theApp.ExitInstance();
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
    ASSERT_TRUE(fs::is_symlink(profile));
    // The link still holds its relative target.
    EXPECT_EQ(fs::read_symlink(profile), link);
    // The comment line stays, the opened file becomes File1 and /old moves to File2.
    EXPECT_EQ(Contents(kept), "; kept with my dotfiles\n[Recent File List]\nFile1=" +
                                  opened.string() + "\nFile2=/old\n");
}

// One way to make the profile unusable before the program starts.
struct UnusableProfileRow {
    const char* label;
    bool ordinaryUser; // a permission, which root would pass
    // Turns the profile's path into the unusable thing.
    void (*prepare)(const fs::path& profile);
};

// Lets a failing test name its row by its label.
void PrintTo(const UnusableProfileRow& r, std::ostream* os) {
    *os << r.label;
}

class UnusableProfiles : public Converter,
                         public testing::WithParamInterface<UnusableProfileRow> {};

// A profile that cannot be read, or is no profile (a pipe, a link to a device that never ends,
// a file far longer than any profile), stops neither the start nor the exit, and nothing waits
// on it; a session that changed nothing it would hold says nothing about it at exit, and the
// file stays as it was.
TEST_P(UnusableProfiles, GiveTheDefaultsAndNoMessageWhenTheSessionChangedNothing) {
    const UnusableProfileRow& row = GetParam();
    const fs::path base = row.ordinaryUser ? FolderForOrdinaryUser(dir) : dir;
    const auto scenario = [&] {
        setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
        ASSERT_TRUE(
            AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
        // Taken after AfxWinInit, with XDG_CONFIG_HOME already set in the process that runs the
        // scenario.
        const fs::path profile = theApp.m_pszProfileName;
        fs::create_directories(profile.parent_path());
        row.prepare(profile);
        // The type is taken without following a link, so that a link replaced by a file, or the
        // other way round, shows at the end.
        const auto type = fs::symlink_status(profile).type();
        std::optional<special_files::PipeGuard> guard;
        // The guard is made only for a pipe; for the other rows it stays empty.
        if (fs::is_fifo(profile)) {
            guard.emplace(profile);
        }
        Start();
        EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
        // Start falls back to the defaults: no recent file.
        EXPECT_TRUE((*theApp.m_pRecentFileList)[0].IsEmpty());
        // A conversion changes nothing the profile holds, so exit has nothing to write.
        Convert(ID_UNITS_LENGTH, "1", "ft", "in");
        ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), ID_APP_EXIT));
        EXPECT_TRUE(win32test::PumpMessages());
        EXPECT_EQ(theApp.ExitInstance(), 0);
        // The streamed text is only built when the check fails, so front() never meets an empty
        // log.
        EXPECT_TRUE(win32test::MessageBoxLog().empty()) << win32test::MessageBoxLog().front().text;
        EXPECT_EQ(fs::symlink_status(profile).type(), type);
        // False when there is no guard, so only a pipe can fail this check.
        EXPECT_FALSE(guard && guard->Released()) << "something waited on the pipe";
    };
    // A permission row runs in a child process as an ordinary user; the others run here.
    if (row.ordinaryUser) {
        EXPECT_EQ(RunAsOrdinaryUser(scenario), 0);
    } else {
        scenario();
    }
}

// A failed ASSERT returns from this function only, not from the test.
void MakePipe(const fs::path& profile) {
    ASSERT_TRUE(special_files::MakePipe(profile));
}

// Reading /dev/zero never reaches an end.
void LinkToZero(const fs::path& profile) {
    fs::create_symlink("/dev/zero", profile);
}

// A valid header followed by 10 << 20 = 10485760 bytes of 'x', written in binary mode.
void MakeFarTooLong(const fs::path& profile) {
    std::ofstream out(profile, std::ios::binary);
    out << "[Recent File List]\nFile1=/old\n" << std::string(10 << 20, 'x');
}

// The label becomes the test's name, so each label must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableProfiles,
    testing::Values(UnusableProfileRow{"Unreadable", true,
                                       [](const fs::path& profile) {
                                           // A mode of 0 stops only an ordinary user, so this row
                                           // is marked to run as one.
                                           std::ofstream(profile) << "[Recent File List]\n";
                                           chmod(profile.c_str(), 0);
                                       }},
                    UnusableProfileRow{
                        "Folder", false,
                        [](const fs::path& profile) { fs::create_directories(profile); }},
                    UnusableProfileRow{"Pipe", false, MakePipe},
                    UnusableProfileRow{"LinkToADeviceThatNeverEnds", false, LinkToZero},
                    UnusableProfileRow{"FarTooLong", false, MakeFarTooLong}),
    [](const testing::TestParamInfo<UnusableProfileRow>& info) { return info.param.label; });

TEST_F(Profile, ExitWritesTheRecentFilesToTheProfile) {
    const fs::path opened = dir / "recent.txt";
    std::ofstream(opened) << "";
    Start();
    win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) { return opened.string(); });
    Key('O', win32test::KEYMOD_CONTROL);
    ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), ID_APP_EXIT));
    int exitCode = -1;
    EXPECT_TRUE(win32test::PumpMessages(&exitCode)) << "the program quits";
    EXPECT_EQ(exitCode, 0);
    // After the loop the program has no main window.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    theApp.ExitInstance();
    const std::string profile = Contents(theApp.m_pszProfileName);
    // Without a setting of its own, the test's profile sits in dir/config.
    EXPECT_EQ(fs::path(theApp.m_pszProfileName).parent_path(), dir / "config");
    EXPECT_NE(profile.find("[Recent File List]"), std::string::npos) << profile;
    EXPECT_NE(profile.find("File1=" + opened.string()), std::string::npos) << profile;
}

TEST_F(Profile, ACorruptProfileGivesTheDefaults) {
    fs::create_directories(dir / "config");
    ASSERT_TRUE(
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
    // The explicit length lets the string start with a NUL byte, which would otherwise end it at
    // once.
    std::ofstream(theApp.m_pszProfileName, std::ios::binary)
        << std::string("\0\xff[Recent File List\nFile1\n=\x01\n", 28);
    Start();
    ASSERT_TRUE(theApp.m_pRecentFileList != nullptr);
    // Every entry, however many the list has, must be empty.
    for (int i = 0; i < theApp.m_pRecentFileList->GetSize(); ++i) {
        EXPECT_TRUE((*theApp.m_pRecentFileList)[i].IsEmpty()) << i;
    }
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
}

// The recent-file list and the preview setting go to the profile in one replacement at exit,
// and in none when the session changed nothing.
TEST_F(Profile, ExitReplacesTheProfileOnceAndNotAtAllWhenNothingChanged) {
    ASSERT_TRUE(
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
    const std::string profile = theApp.m_pszProfileName;
    const std::string before = "[Other]\nKey=1\n"
                               "[Recent File List]\nFile1=/a\nFile2=/b\n"
                               "[Settings]\nPreviewPages=3\n";
    std::ofstream(profile) << before;
    int replacements = 0;
    // Counts each replacement of the profile; returning 0 lets the write go ahead, as the contents
    // checked below show.
    win32test::SetProfileWriteHook([&](const char*) {
        ++replacements;
        return 0;
    });
    // Runs one whole session, opening a file only when a path is given; AfxWinTerm ends it so the
    // next session starts afresh.
    const auto session = [&](const std::string& opened) {
        Start();
        if (!opened.empty()) {
            win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) { return opened; });
            Key('O', win32test::KEYMOD_CONTROL);
        }
        ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), ID_APP_EXIT));
        EXPECT_TRUE(win32test::PumpMessages());
        theApp.ExitInstance();
        AfxWinTerm();
    };
    // Opening nothing leaves the profile untouched: no replacement, the same bytes.
    session("");
    EXPECT_EQ(replacements, 0);
    EXPECT_EQ(Contents(profile), before);

    const fs::path opened = dir / "recent.txt";
    std::ofstream(opened) << "";
    // One opened file: one replacement, in which /a and /b move down one and both other sections
    // stay.
    session(opened.string());
    EXPECT_EQ(replacements, 1);
    EXPECT_EQ(Contents(profile), "[Other]\nKey=1\n"
                                 "[Recent File List]\nFile1=" +
                                     opened.string() +
                                     "\nFile2=/a\nFile3=/b\n"
                                     "[Settings]\nPreviewPages=3\n");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
}

// One way to make the profile fail to be written at exit, with the message the user should then
// see.
struct ProfileFailureRow {
    const char* label;
    bool ordinaryUser;        // the fault is a permission, which root would pass
    int fault;                // errno the profile writer fails with; 0: the disk decides
    const char* configFolder; // under the test's folder
    // Gets the profile's path and the old contents to write, if it writes any.
    void (*prepare)(const fs::path& profile, const std::string& contents);
    const char* message; // "@" stands for the profile's path
};

void PrintTo(const ProfileFailureRow& r, std::ostream* os) {
    *os << r.label;
}

class ProfileFailures : public Converter, public testing::WithParamInterface<ProfileFailureRow> {};

// When the profile cannot be written at exit, the user is told why, as the framework reports
// other file errors, and the old file stays as it was, with no temporary file beside it.
TEST_P(ProfileFailures, IsReportedAtExitAndKeepsTheOldFile) {
    const ProfileFailureRow& row = GetParam();
    const fs::path base = row.ordinaryUser ? FolderForOrdinaryUser(dir) : dir;
    const auto scenario = [&] {
        // configFolder is taken relative to the base folder, which belongs to the ordinary user
        // for a permission row.
        setenv("XDG_CONFIG_HOME", (base / row.configFolder).c_str(), 1);
        ASSERT_TRUE(
            AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
        const fs::path profile = theApp.m_pszProfileName;
        row.prepare(profile, "[Recent File List]\nFile1=/old\n");
        // The old contents to compare at the end: the written text when this process cannot read
        // the file, the file itself when it is a regular file, and nothing otherwise.
        const std::string before = access(profile.c_str(), R_OK) != 0
                                       ? "[Recent File List]\nFile1=/old\n"
                                   : fs::is_regular_file(profile) ? Contents(profile)
                                                                  : "";
        std::optional<special_files::PipeGuard> guard;
        if (fs::is_fifo(profile)) {
            guard.emplace(profile);
        }
        const fs::path opened = base / "recent.txt";
        std::ofstream(opened) << "";
        Start();
        win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) { return opened.string(); });
        Key('O', win32test::KEYMOD_CONTROL);
        // With a fault the hook is set only now, after Open, so the write at exit fails with that
        // errno.
        if (row.fault != 0) {
            win32test::SetProfileWriteHook([&](const char*) { return row.fault; });
        }
        ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), ID_APP_EXIT));
        EXPECT_TRUE(win32test::PumpMessages());
        // Only the messages of ExitInstance are counted.
        win32test::ClearMessageBoxLog();
        theApp.ExitInstance();

        ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
        std::string message = row.message;
        // Puts the profile's path where the message holds "@".
        message.replace(message.find('@'), 1, profile.string());
        EXPECT_EQ(win32test::MessageBoxLog()[0].text, message);
        EXPECT_EQ(win32test::MessageBoxLog()[0].caption, kCaption);
        std::error_code ec;
        // Permissions come back so the file can be read and the folder listed; the error_code
        // forms do not throw when the path is missing.
        fs::permissions(profile.parent_path(), fs::perms::owner_all, ec);
        fs::permissions(profile, fs::perms::owner_read | fs::perms::owner_write, ec);
        // Only a regular file has contents to compare.
        if (fs::is_regular_file(profile)) {
            EXPECT_TRUE(Contents(profile) == before) << "the old file changed";
        }
        EXPECT_FALSE(guard && guard->Released()) << "something waited on the pipe";
        // No entry may start with the profile's file name followed by a dot; the error_code form
        // gives no entries when the folder does not exist.
        for (const auto& entry : fs::directory_iterator(profile.parent_path(), ec)) {
            EXPECT_NE(entry.path().filename().string().rfind(profile.filename().string() + ".", 0),
                      0u)
                << "left behind: " << entry.path();
        }
    };
    if (row.ordinaryUser) {
        EXPECT_EQ(RunAsOrdinaryUser(scenario), 0);
    } else {
        scenario();
    }
}

// Makes the profile's folder and writes the given contents into it.
void WriteProfile(const fs::path& profile, const std::string& contents) {
    fs::create_directories(profile.parent_path());
    std::ofstream(profile) << contents;
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ProfileFailures,
    testing::Values(ProfileFailureRow{"DiskFull", false, ENOSPC, "config", WriteProfile,
                                      "There is no room left on the disk to write @."},
                    ProfileFailureRow{"FolderInItsPlace", false, 0, "config",
                                      [](const fs::path& profile, const std::string&) {
                                          // A folder takes the profile's place.
                                          fs::create_directories(profile);
                                      },
                                      "You are not allowed to use the file @."},
                    ProfileFailureRow{"ParentFolderCannotBeMade", false, 0, "plain/config",
                                      [](const fs::path& profile, const std::string&) {
                                          // "plain" is a file, so the folder cannot be made in it.
                                          std::ofstream(profile.parent_path().parent_path()) << "x";
                                      },
                                      "The folder of @ does not exist."},
                    ProfileFailureRow{"ReadOnlyFolder", true, 0, "config",
                                      [](const fs::path& profile, const std::string& contents) {
                                          WriteProfile(profile, contents);
                                          // Mode 0500 lets the owner read and enter the folder but
                                          // create nothing in it.
                                          chmod(profile.parent_path().c_str(), 0500);
                                      },
                                      "You are not allowed to use the file @."},
                    ProfileFailureRow{"UnreadableFile", true, 0, "config",
                                      [](const fs::path& profile, const std::string& contents) {
                                          WriteProfile(profile, contents);
                                          // The file stays, but its owner can neither read nor
                                          // write it.
                                          chmod(profile.c_str(), 0);
                                      },
                                      "You are not allowed to use the file @."},
                    ProfileFailureRow{"Pipe", false, 0, "config",
                                      [](const fs::path& profile, const std::string&) {
                                          fs::create_directories(profile.parent_path());
                                          // A named pipe takes the profile's place.
                                          MakePipe(profile);
                                      },
                                      "The file @ is not a regular file but a pipe, a socket or "
                                      "a device, so it is not used."},
                    ProfileFailureRow{"LinkToADeviceThatNeverEnds", false, 0, "config",
                                      [](const fs::path& profile, const std::string&) {
                                          fs::create_directories(profile.parent_path());
                                          // A link to a device whose reads never end.
                                          LinkToZero(profile);
                                      },
                                      "The file @ is not a regular file but a pipe, a socket or "
                                      "a device, so it is not used."},
                    ProfileFailureRow{"FarTooLong", false, 0, "config",
                                      [](const fs::path& profile, const std::string&) {
                                          fs::create_directories(profile.parent_path());
                                          // A valid header followed by about ten megabytes of 'x'.
                                          MakeFarTooLong(profile);
                                      },
                                      "The file @ is far too long to be this program's, so it is "
                                      "not used."}),
    [](const testing::TestParamInfo<ProfileFailureRow>& info) { return info.param.label; });

} // namespace
