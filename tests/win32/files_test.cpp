// File names through the dialogs and window texts (UTF-8 both ways), the toolkit's own file
// dialog as the user meets it, and how profile files are replaced.
#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "win32-files-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path path() const { return path_; }
    std::string file(const std::string& name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void SetAge(const std::string& path, int seconds) {
    const auto when = fs::file_time_type::clock::now() - std::chrono::seconds(seconds);
    fs::last_write_time(path, when);
}

OPENFILENAMEA OpenRequest(char* file, DWORD size, const char* folder = nullptr) {
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = "All Files (*.*)\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = size;
    ofn.lpstrInitialDir = folder;
    return ofn;
}

QWidget* TopLevelWidget(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == title)
            return w;
    return nullptr;
}

} // namespace

using Files = Win32Test;

// The toolkit's dialog, driven from inside its modal loop: the filter reads as the program gave
// it and matches names without a dot; a name in any script, in a folder named so too, comes back
// as its UTF-8 bytes; and nothing is written to the user's configuration folder.
TEST(FileDialog, ShowsTheFilterAsGivenReturnsUtf8AndWritesNoSettings) {
    TempDir home;
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
    fs::create_directories(home.file("config"));
    win32test::Reset();
    win32test::SetModalWatchdog(10000, [](const std::string& what) { ADD_FAILURE() << what; });
    const fs::path folder = home.path() / "é 日本 😀";
    fs::create_directories(folder);
    const fs::path chosen = folder / "Bericht é 日本 😀.txt";
    std::ofstream(chosen) << "x";

    std::vector<std::string> filters;
    QStringList patterns;
    bool found = false;
    win32test::RunWhenIdle([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            found = true;
            if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                for (int i = 0; i < combo->count(); ++i)
                    filters.push_back(combo->itemText(i).toStdString());
            if (auto* model = dialog->findChild<QFileSystemModel*>())
                patterns = model->nameFilters();
            // The name typed into the dialog's name field, then Open. Were the dialog in another
            // folder, the toolkit would answer Open with a box of its own that no hook closes.
            const QString name = QString::fromUtf8(chosen.filename().c_str());
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!field || !dialog->directory().exists(name)) {
                ADD_FAILURE() << "the dialog is in " << dialog->directory().path().toStdString();
                dialog->reject();
                continue;
            }
            field->setText(name);
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    char file[1024] = "";
    OPENFILENAMEA ofn = OpenRequest(file, sizeof file, folder.c_str());
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    ASSERT_TRUE(found);
    EXPECT_EQ(std::string(file), chosen.string());
    EXPECT_EQ(std::string(file + ofn.nFileOffset), "Bericht é 日本 😀.txt");
    EXPECT_EQ(filters, std::vector<std::string>{"All Files (*.*)"});
    EXPECT_EQ(patterns, QStringList{QStringLiteral("*")}) << "names without a dot are listed";
    for (const auto& entry : fs::recursive_directory_iterator(home.path()))
        EXPECT_NE(entry.path().filename(), "QtProject.conf") << entry.path();
    win32test::Reset();
}

// Answers Open (or Save As) with `answers` in turn until the dialog takes one; returns the name
// it took and the texts of the boxes that refused the others.
struct DialogOutcome {
    std::string chosen;
    std::vector<std::string> refusals;
};
DialogOutcome AnswerDialog(bool save, DWORD flags, std::vector<std::string> answers) {
    DialogOutcome outcome;
    win32test::SetMessageBoxHook([&](const win32test::MessageBoxCall& box) {
        outcome.refusals.push_back(box.text);
        return IDOK;
    });
    win32test::SetFileDialogHook([&](bool, const OPENFILENAMEA&) {
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    char file[512] = "";
    OPENFILENAMEA ofn = OpenRequest(file, sizeof file);
    ofn.Flags = flags | (save ? 0 : OFN_FILEMUSTEXIST);
    if (save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn))
        outcome.chosen = file;
    // The hooks refer to this call's locals.
    win32test::SetMessageBoxHook(nullptr);
    win32test::SetFileDialogHook(nullptr);
    return outcome;
}

// A name that is not UTF-8, or the U+FFFD the toolkit shows in place of such bytes, never stands
// for another file: the dialog refuses it and asks again. A name that really holds U+FFFD is
// taken.
TEST_F(Files, NamesThatAreNotUtf8AreRefusedAndNeverMappedToAnotherFile) {
    TempDir dir;
    const std::string latin1 = dir.file("caf\xE9.txt"); // "café" in Latin-1: not UTF-8
    const std::string shown = dir.file("caf\xEF\xBF\xBD.txt");
    const std::string real = dir.file("real \xEF\xBF\xBD.txt");
    std::ofstream(latin1) << "latin";
    std::ofstream(real) << "real";
    const std::string refusal = shown + "\nThis file name cannot be used: it is not valid UTF-8 "
                                        "text.\nRename the file or choose another name.";
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "Save As" : "Open");
        DialogOutcome outcome = AnswerDialog(save, OFN_PATHMUSTEXIST, {latin1, shown, real});
        EXPECT_EQ(outcome.chosen, real);
        EXPECT_EQ(outcome.refusals, std::vector<std::string>(2, refusal));
    }
    EXPECT_EQ(ReadFile(latin1), "latin");
    EXPECT_FALSE(fs::exists(shown));
}

// A name with a line break (possible on this file system, not on the platform) would split its
// line in the profile's recent-file list: it is refused like a name that is not text.
TEST_F(Files, NamesWithControlCharactersAreRefused) {
    TempDir dir;
    const std::string broken = dir.file("two\nlines.txt");
    const std::string tabbed = dir.file("tab\there.txt");
    const std::string plain = dir.file("plain.txt");
    std::ofstream(broken) << "x";
    std::ofstream(plain) << "y";
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "Save As" : "Open");
        DialogOutcome outcome = AnswerDialog(save, 0, {broken, tabbed, plain});
        EXPECT_EQ(outcome.chosen, plain);
        ASSERT_EQ(outcome.refusals.size(), 2u);
        EXPECT_EQ(outcome.refusals[0], broken + "\nThis file name cannot be used: it holds a line "
                                                "break or another control character.\nRename "
                                                "the file or choose another name.");
    }
}

// Window titles and edit fields take UTF-8: the toolkit shows the characters, and the text and
// its length come back as the same bytes.
TEST_F(Files, WindowTextsAreUtf8) {
    const std::string text = "Bericht é 日本 😀";
    HWND window = CreateTestWindow();
    ASSERT_TRUE(SetWindowTextA(window, text.c_str()));
    EXPECT_NE(TopLevelWidget(QString::fromUtf8(text.c_str())), nullptr);
    HWND edit = CreateWindowExA(0, "Edit", text.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 200, 20,
                                window, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    bool shown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        for (QLineEdit* field : w->findChildren<QLineEdit*>())
            shown = shown || field->text() == QString::fromUtf8(text.c_str());
    EXPECT_TRUE(shown);
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(text.size()));
    char back[128] = {};
    GetWindowTextA(edit, back, sizeof back);
    EXPECT_EQ(std::string(back), text);
}

// WritePrivateProfileSectionA replaces a section's keys in one replacement of the file (comments
// ahead of the next section stay); a write that changes nothing replaces nothing.
TEST(PrivateProfile, ASectionIsReplacedInOneWriteAndAWriteThatChangesNothingReplacesNothing) {
    TempDir dir;
    const std::string ini = dir.file("APP.INI");
    std::ofstream(ini) << "[A]\nk=v\n[B]\nold=1\n; gone\nold2=2\n\n# about C\n[C]\nc = 2\n";
    int replacements = 0;
    win32test::SetProfileWriteHook([&](const char*) {
        ++replacements;
        return 0;
    });
    ASSERT_TRUE(WritePrivateProfileSectionA("b", "x=1\0y=2\0", ini.c_str()));
    EXPECT_EQ(replacements, 1);
    EXPECT_EQ(ReadFile(ini), "[A]\nk=v\n[B]\nx=1\ny=2\n\n# about C\n[C]\nc = 2\n");
    ASSERT_TRUE(WritePrivateProfileSectionA("B", "x=1\0y=2\0", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("C", "c", "2", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("C", "gone", nullptr, ini.c_str()));
    EXPECT_EQ(replacements, 1) << "nothing changed";
    ASSERT_TRUE(WritePrivateProfileSectionA("D", "d=4\0", ini.c_str()));
    EXPECT_EQ(replacements, 2);
    EXPECT_EQ(ReadFile(ini), "[A]\nk=v\n[B]\nx=1\ny=2\n\n# about C\n[C]\nc = 2\n[D]\nd=4\n");
    win32test::SetProfileWriteHook({});
}

// A writer killed in the middle of a save leaves its temporary file beside the profile; the
// first use of the profile by a later process removes it. Files that are not such leftovers stay:
// other names, folders, and a temporary file written since this process started (another
// writer may still be at work).
TEST(PrivateProfile, TheTemporaryFileOfAKilledWriterIsRemovedAtTheNextStart) {
    TempDir dir;
    const std::string ini = dir.file("APP.INI");
    std::ofstream(ini) << "[A]\nk=v\n";
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        win32test::SetProfileWriteHook([](const char*) {
            raise(SIGKILL);
            return 0;
        });
        WritePrivateProfileStringA("A", "k", "new", ini.c_str());
        _exit(0);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().string() != ini)
            left.push_back(entry.path().string());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(ini + ".", 0), 0u) << left[0];
    EXPECT_EQ(ReadFile(ini), "[A]\nk=v\n");
    // The kill happened before this process started, as far as the file's time tells.
    SetAge(left[0], 60);

    const std::vector<std::string> kept = {ini + ".bak", ini + ".ABCDEFG", dir.file("B.INI.ABCDEF"),
                                           ini + ".Fresh1"};
    for (const std::string& name : kept) {
        std::ofstream(name) << "x";
        if (name != ini + ".Fresh1")
            SetAge(name, 60);
    }
    fs::create_directory(ini + ".Folder");
    SetAge(ini + ".Folder", 60);

    char value[16] = {};
    GetPrivateProfileStringA("A", "k", "", value, sizeof value, ini.c_str());
    EXPECT_STREQ(value, "v");
    EXPECT_FALSE(fs::exists(left[0]));
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(name)) << name;
    EXPECT_TRUE(fs::is_directory(ini + ".Folder"));
}
