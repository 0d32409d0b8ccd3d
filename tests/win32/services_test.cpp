// Private profiles, where help files are found, the Open/Save As dialogs, the desktop, toolbars
// and status bars.
#include "test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

class TempDir {
public:
    // mkdtemp replaces the XXXXXX in the pattern in place and creates the folder; if it fails
    // path_ stays empty.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "win32-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    // remove_all takes an error_code so cleanup reports nothing and never throws from the
    // destructor.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // file("") gives the folder itself, ending with a separator.
    std::string file(const char* name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// 256 bytes is enough for every value these tests read.
std::string Get(const char* section, const char* key, const char* def, const std::string& file) {
    char buffer[256];
    GetPrivateProfileStringA(section, key, def, buffer, sizeof buffer, file.c_str());
    return buffer;
}

} // namespace

TEST(PrivateProfile, WritesReadsAndDeletesKeysAndSections) {
    TempDir dir;
    // The "sub" folder does not exist yet, so the first write must create it.
    std::string ini = dir.file("sub/APP.INI");
    EXPECT_TRUE(WritePrivateProfileStringA("Recent File List", "File1", "/tmp/a.dat", ini.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("Recent File List", "File2", "/tmp/b.dat", ini.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("Settings", "PreviewPages", "2", ini.c_str()));
    // Section and key names match whatever their case.
    EXPECT_EQ(Get("recent file list", "file1", "", ini), "/tmp/a.dat");
    EXPECT_EQ(GetPrivateProfileIntA("Settings", "PreviewPages", 0, ini.c_str()), 2u);
    // A null value deletes one key; a null key below deletes the whole section.
    EXPECT_TRUE(WritePrivateProfileStringA("Recent File List", "File1", nullptr, ini.c_str()));
    EXPECT_EQ(Get("Recent File List", "File1", "none", ini), "none");
    EXPECT_TRUE(WritePrivateProfileStringA("Recent File List", nullptr, nullptr, ini.c_str()));
    EXPECT_EQ(Get("Recent File List", "File2", "gone", ini), "gone");
    // The deleted section leaves nothing behind, not even its header.
    EXPECT_EQ(ReadFile(ini), "[Settings]\nPreviewPages=2\n");
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ini).parent_path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(PrivateProfile, MissingOrMalformedFilesGiveTheDefaults) {
    TempDir dir;
    std::string missing = dir.file("missing.ini");
    EXPECT_EQ(Get("Settings", "PreviewPages", "dflt", missing), "dflt");
    EXPECT_EQ(GetPrivateProfileIntA("Settings", "PreviewPages", 7, missing.c_str()), 7u);
    // Three lines that are not read: a key before any header, a header without "]" and a key
    // without "=".
    const char* corrupt[] = {"PreviewPages=3\n", "[Settings\nPreviewPages=3\n",
                             "[Settings]\nPreviewPages 3\n"};
    for (const char* text : corrupt) {
        std::string ini = dir.file("corrupt.ini");
        std::ofstream(ini) << text;
        EXPECT_EQ(GetPrivateProfileIntA("Settings", "PreviewPages", 7, ini.c_str()), 7u) << text;
    }
    std::string binary = dir.file("binary.ini");
    // A length of 26 keeps the NUL right after "=3" as the last byte; the \x01 falls outside, and
    // the NUL alone makes the line unreadable, so the default 7 comes back.
    std::ofstream(binary, std::ios::binary) << std::string("[Settings]\nPreviewPages=3\0\x01", 26);
    EXPECT_EQ(GetPrivateProfileIntA("Settings", "PreviewPages", 7, binary.c_str()), 7u);
}

// A profile is rewritten line for line: only the key written changes, and lines that cannot
// be read (a NUL byte, no "=", a header without "]", keys before any header) stay as they were.
struct KeptProfileCase {
    const char* name;
    std::string before;                       // the file as found
    const char *readSection, *readKey, *read; // a key that reads from it ("" when it does not)
    const char *section, *key, *value;        // then written
    std::string after;                        // the file afterwards
};

// gtest prints a failing parameter with this, showing only its name instead of its bytes.
void PrintTo(const KeptProfileCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptProfile : public ::testing::TestWithParam<KeptProfileCase> {};

TEST_P(KeptProfile, ReadsWhatItUnderstandsAndRewritesOnlyTheKeyWritten) {
    const KeptProfileCase& c = GetParam();
    TempDir dir;
    std::string ini = dir.file("APP.INI");
    // Binary mode writes NUL bytes, the byte-order mark and \r\n exactly as given.
    std::ofstream(ini, std::ios::binary) << c.before;
    EXPECT_EQ(Get(c.readSection, c.readKey, "", ini), c.read);
    ASSERT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, ini.c_str()));
    std::ifstream in(ini, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), c.after);
    // A null value means deletion, after which the key reads as "".
    EXPECT_EQ(Get(c.section, c.key, "", ini), c.value ? c.value : "");
    int files = 0;
    // Counts the regular files in the whole temporary folder.
    for (const auto& entry : fs::directory_iterator(dir.file("")))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary file is left";
}

// The s suffix makes std::string literals, so the embedded NUL bytes are kept rather than ending
// the string.
INSTANTIATE_TEST_SUITE_P(
    Files, KeptProfile,
    ::testing::Values(
        KeptProfileCase{"OneNulByte",
                        "[Recent File List]\nFile1=/tmp/a.dat\n[Settings]\nPre\0view=3\nZoom=2\n"s,
                        "Recent File List", "File1", "/tmp/a.dat", "Settings", "Zoom", "5",
                        "[Recent File List]\nFile1=/tmp/a.dat\n[Settings]\nPre\0view=3\nZoom=5\n"s},
        KeptProfileCase{"ByteOrderMark", "\xEF\xBB\xBF[Settings]\nZoom=2\n[Other]\nx=1\n",
                        "Settings", "Zoom", "2", "Other", "x", "9",
                        "\xEF\xBB\xBF[Settings]\nZoom=2\n[Other]\nx=9\n"},
        KeptProfileCase{"LinesNotUnderstood",
                        "stray=1\n; note\n[A]\nnot a key\nk=v\n\n[B\nb=1\n[C]\r\nc=2\r\n", "C", "c",
                        "2", "A", "new", "1",
                        "stray=1\n; note\n[A]\nnot a key\nk=v\nnew=1\n\n[B\nb=1\n[C]\r\nc=2\r\n"},
        KeptProfileCase{"SectionDeleted", "[A]\nk=v\n[B]\nb=1\n# kept\n", "B", "b", "1", "A",
                        nullptr, nullptr, "[B]\nb=1\n# kept\n"}),
    [](const ::testing::TestParamInfo<KeptProfileCase>& info) {
        // Each instance is named after its case.
        return std::string(info.param.name);
    });

TEST(PrivateProfile, AHeaderNotUnderstoodHidesItsKeysButNotTheOtherSections) {
    TempDir dir;
    std::string ini = dir.file("APP.INI");
    std::ofstream(ini) << "[A]\nk=v\n[B\nb=1\n[C]\nc=2\n";
    // "[B" has no "]", so b=1 belongs to no section: it is neither B's key nor A's.
    EXPECT_EQ(Get("B", "b", "none", ini), "none");
    EXPECT_EQ(Get("A", "b", "none", ini), "none") << "not taken for the section above";
    char names[64] = {};
    DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", names, sizeof names, ini.c_str());
    // std::string(names, n) with n=4 takes "A\0C\0": each name ends in a NUL, and C is listed
    // because a good header after the bad one starts a section again.
    EXPECT_EQ(std::string(names, n), "A\0C\0"s);
}

TEST(PrivateProfile, AFailedWriteLeavesTheOldFile) {
    TempDir dir;
    std::string ini = dir.file("keep.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("A", "k", "v", ini.c_str()));
    std::string before = ReadFile(ini);
    // Mode 0500 takes away write permission on the folder, so no new file can be made there; root
    // is not held back by it, hence the check on geteuid.
    chmod(fs::path(ini).parent_path().c_str(), 0500); // no new files in the folder
    bool root = geteuid() == 0;
    BOOL ok = WritePrivateProfileStringA("A", "k", "changed", ini.c_str());
    // Permission is given back before any check, so TempDir can remove the folder afterwards.
    chmod(fs::path(ini).parent_path().c_str(), 0700);
    if (!root) {
        EXPECT_FALSE(ok);
    }
    // Whenever the write reports failure, the old contents must be intact.
    if (!ok) {
        EXPECT_EQ(ReadFile(ini), before);
    }
}

using Services = Win32Test;

// Where the help viewer looks: an install under a prefix other than the configured one (or
// moved after installing) finds its help in <exe dir>/../share/<program>/; a file beside the
// executable comes first and the configured data folder last.
struct HelpLookupCase {
    const char* name;
    bool beside, share, configured; // where a copy of the help file is put
    const char* found;              // relative to the temporary folder; "" for none
};

TEST(HelpLookup, BesideTheExecutableThenItsShareFolderThenTheConfiguredOne) {
    const HelpLookupCase cases[] = {
        {"only in the configured folder", false, false, true, "usr/share/prog/prog.hlp"},
        {"relocated install", false, true, false, "opt/prog/share/prog/prog.hlp"},
        {"share folder before the configured one", false, true, true,
         "opt/prog/share/prog/prog.hlp"},
        {"beside the executable first", true, true, true, "opt/prog/bin/prog.hlp"},
        {"nowhere", false, false, false, ""},
    };
    for (const HelpLookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto put = [&](bool present, const char* path) {
            if (!present)
                return;
            fs::create_directories(fs::path(dir.file(path)).parent_path());
            std::ofstream(dir.file(path)) << "# Help\n";
        };
        put(c.beside, "opt/prog/bin/prog.hlp");
        put(c.share, "opt/prog/share/prog/prog.hlp");
        put(c.configured, "usr/share/prog/prog.hlp");
        // The program's name is lower-cased for the folder names.
        std::vector<std::string> searched;
        std::string found =
            win32test::FindHelpFile("prog.hlp", dir.file("opt/prog/bin/Prog").c_str(),
                                    dir.file("usr/share").c_str(), &searched);
        // *c.found is false for "", the case where nothing should be found.
        EXPECT_EQ(found, *c.found ? dir.file(c.found) : std::string());
        // When nothing is found, all three folders were searched in order: beside the executable,
        // its ../share/prog and the configured share/prog, with "Prog" lower-cased.
        if (!*c.found) {
            EXPECT_EQ(searched, (std::vector<std::string>{dir.file("opt/prog/bin"),
                                                          dir.file("opt/prog/share/prog"),
                                                          dir.file("usr/share/prog")}));
        }
    }
    // Installed under the configured prefix, ../share/ is the configured folder: asked once.
    TempDir dir;
    std::vector<std::string> searched;
    EXPECT_EQ(win32test::FindHelpFile("prog.hlp", dir.file("usr/bin/prog").c_str(),
                                      dir.file("usr/share").c_str(), &searched),
              "");
    // Only two folders, because ../share from usr/bin and the configured folder are one place.
    EXPECT_EQ(searched,
              (std::vector<std::string>{dir.file("usr/bin"), dir.file("usr/share/prog")}));
}

TEST_F(Services, SaveAsAsksBeforeReplacingAFileAndAsksAgainOnNo) {
    TempDir dir;
    std::string existing = dir.file("old.dat");
    std::ofstream(existing) << "x";
    // The first answer names an existing file, the second a new one; answers.at throws if the
    // dialog is asked a third time.
    std::vector<std::string> answers{existing, dir.file("new.dat")};
    int asked = 0;
    win32test::SetFileDialogHook([&](bool save, const OPENFILENAMEA&) {
        EXPECT_TRUE(save);
        return answers.at(static_cast<std::size_t>(asked++));
    });
    // Every message box is answered No, so replacing old.dat is refused and the dialog is shown
    // again.
    win32test::SetMessageBoxHook([](const win32test::MessageBoxCall&) { return IDNO; });
    char file[260] = "";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = "All Files (*.*)\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(std::string(file), dir.file("new.dat"));
    // nFileOffset points at the file name and nFileExtension just past the dot.
    EXPECT_EQ(std::string(file + ofn.nFileOffset), "new.dat");
    EXPECT_EQ(std::string(file + ofn.nFileExtension), "dat");
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    EXPECT_NE(win32test::MessageBoxLog()[0].text.find("already exists"), std::string::npos);
}

TEST_F(Services, OpenRefusesAMissingFileAndCancelReturnsFalse) {
    TempDir dir;
    int asked = 0;
    win32test::SetFileDialogHook([&](bool save, const OPENFILENAMEA&) {
        EXPECT_FALSE(save);
        // The first answer names a missing file; the second, an empty string, cancels.
        return ++asked == 1 ? dir.file("nothing.dat") : std::string();
    });
    // The "missing file" message is acknowledged with OK, after which the dialog asks again.
    win32test::SetMessageBoxHook([](const win32test::MessageBoxCall&) { return IDOK; });
    char file[260] = "";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.Flags = OFN_FILEMUSTEXIST;
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    // A zero extended error marks the false result as a cancel, not a failure.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(win32test::MessageBoxLog().size(), 1u);
}

TEST_F(Services, TheDesktopHasTheSizeTestsGiveIt) {
    win32test::SetDesktopSize(640, 480);
    RECT r;
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &r));
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    HWND hwnd = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Centring: (640-425)/2 = 107 and (480-450)/2 = 15.
    SetWindowPos(hwnd, nullptr, (r.right - 425) / 2, (r.bottom - 450) / 2, 425, 450,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RECT w;
    GetWindowRect(hwnd, &w);
    EXPECT_EQ(w.left, 107);
    EXPECT_EQ(w.top, 15);
    EXPECT_EQ(w.right - w.left, 425);
    auto sizes = ReceivedOf(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    // The client width is 417, 8 less than the 425-wide window.
    EXPECT_EQ(LOWORD(sizes.back().lParam), 417);
}

namespace {
// Commands of the three buttons are kFirstCommand, +1 and +2.
const int kFirstCommand = 32771;

// A subclass of the toolbar: records the mouse messages it sees, each with whether the
// control showed the third button pushed at that moment, before passing them on.
struct SeenMouse {
    UINT msg;
    POINT at;
    bool thirdPushed;
};
std::vector<SeenMouse> g_seenMouse;
WNDPROC g_toolbarProc = nullptr;

// TB_ISBUTTONPRESSED is asked before the control's own procedure runs, so it shows the state as it
// was before this message.
LRESULT CALLBACK RecordingToolbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN || msg == WM_MOUSEMOVE || msg == WM_LBUTTONUP)
        g_seenMouse.push_back(
            {msg, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))},
             SendMessageA(hwnd, TB_ISBUTTONPRESSED, kFirstCommand + 2, 0) != 0});
    return CallWindowProcA(g_toolbarProc, hwnd, msg, wParam, lParam);
}

HWND MakeToolbar(HWND frame) {
    // CCS_NORESIZE keeps the given 417 x 35 size instead of letting the bar size itself.
    HWND bar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr,
                               WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | CCS_NORESIZE, 0, 0, 417,
                               35, frame, reinterpret_cast<HMENU>(59392), nullptr, nullptr);
    if (!bar)
        return nullptr;
    SendMessageA(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(29, 29));
    // The fourth entry stays zero apart from its style: a separator with no command.
    TBBUTTON buttons[4]{};
    for (int i = 0; i < 3; ++i) {
        buttons[i].iBitmap = i;
        buttons[i].idCommand = kFirstCommand + i;
        buttons[i].fsState = TBSTATE_ENABLED;
    }
    buttons[3].fsStyle = TBSTYLE_SEP; // 8 pixels wide, after the third button
    SendMessageA(bar, TB_ADDBUTTONSA, 4, reinterpret_cast<LPARAM>(buttons));
    return bar;
}

bool Pushed(HWND bar, int command) {
    return SendMessageA(bar, TB_ISBUTTONPRESSED, static_cast<WPARAM>(command), 0) != 0;
}
} // namespace

TEST_F(Services, ToolbarAsksTipsAndFindsItsButtons) {
    HWND frame = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 425, 450);
    // The frame fills in each requested tip as "Tip n", n being the button's index from its
    // command; every message returns false.
    g_handler = [](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        if (msg == WM_NOTIFY) {
            auto* ttt = reinterpret_cast<TOOLTIPTEXTA*>(lParam);
            if (ttt->hdr.code == TTN_NEEDTEXTA)
                std::snprintf(ttt->szText, sizeof ttt->szText, "Tip %d",
                              static_cast<int>(ttt->hdr.idFrom - kFirstCommand));
        }
        return false;
    };
    HWND bar = MakeToolbar(frame);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 4);
    RECT third;
    ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third)));
    // The third button starts at 2 x 29 = 58.
    EXPECT_EQ(third.left, 58);
    EXPECT_EQ(third.right - third.left, 29);
    // Hovering a button makes the bar ask its parent for the tip through WM_NOTIFY.
    EXPECT_EQ(win32test::HoverToolbarButton(bar, kFirstCommand + 2), "Tip 2");
    win32test::PumpMessages();
    EXPECT_EQ(win32test::AccessibleItems(bar),
              (std::vector<std::string>{"Tip 0", "Tip 1", "Tip 2"}))
        << "each button is read by its tool tip";

    // Buttons are 29 wide from x 0 and 2 down from the top; the separator takes 87 to 95.
    const struct {
        POINT at;
        bool onButton; // else a negative result
        int index;
    } hits[] = {
        {{0, 2}, true, 0},   {{28, 30}, true, 0},  {{29, 10}, true, 1},
        {{86, 16}, true, 2}, {{87, 16}, false, 0}, {{200, 16}, false, 0},
        {{10, 1}, false, 0}, {{10, 31}, false, 0}, {{-5, 10}, false, 0},
    };
    for (const auto& h : hits) {
        // TB_HITTEST takes the point by address, so a copy keeps the table unchanged.
        POINT at = h.at;
        const LRESULT r = SendMessageA(bar, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&at));
        if (h.onButton)
            EXPECT_EQ(r, h.index) << at.x << "," << at.y;
        else
            EXPECT_LT(r, 0) << at.x << "," << at.y;
    }
}

// The mouse reaches the toolbar as the platform's mouse messages, which a subclass sees before
// the control pushes the button; the control pushes the button under a press, shows it pushed
// while the mouse is over it, and runs its command only on a release over it.
TEST_F(Services, ToolbarButtonFollowsMouseMessagesThatASubclassSeesFirst) {
    HWND frame = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 425, 450);
    HWND bar = MakeToolbar(frame);
    ASSERT_NE(bar, nullptr);
    g_seenMouse.clear();
    // SetWindowLongPtrA returns the control's own procedure, kept in g_toolbarProc for
    // RecordingToolbarProc to forward to.
    g_toolbarProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingToolbarProc)));
    ASSERT_NE(g_toolbarProc, nullptr);
    const int third = kFirstCommand + 2;

    g_received.clear();
    ASSERT_TRUE(win32test::PressToolbarButton(bar, third));
    win32test::PumpMessages();
    ASSERT_FALSE(g_seenMouse.empty());
    EXPECT_EQ(g_seenMouse.front().msg, static_cast<UINT>(WM_LBUTTONDOWN));
    // 58 + 14 is the middle of the third button, 29 wide.
    EXPECT_EQ(g_seenMouse.front().at.x, 58 + 14) << "in the bar's client coordinates";
    EXPECT_FALSE(g_seenMouse.front().thirdPushed) << "the subclass sees it first";
    EXPECT_TRUE(Pushed(bar, third));
    // Capture keeps moves and the release coming to the bar once the mouse leaves it.
    EXPECT_EQ(GetCapture(), bar);
    EXPECT_TRUE(ReceivedOf(WM_COMMAND).empty()) << "nothing runs while the button is held";

    // Dragged off the button it pops up, and back on it is pushed again.
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 16));
    EXPECT_FALSE(Pushed(bar, third));
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(70, 16));
    EXPECT_TRUE(Pushed(bar, third));

    g_seenMouse.clear();
    ASSERT_TRUE(win32test::ReleaseToolbarButton(bar));
    win32test::PumpMessages();
    ASSERT_FALSE(g_seenMouse.empty());
    EXPECT_EQ(g_seenMouse.back().msg, static_cast<UINT>(WM_LBUTTONUP));
    // At the release the subclass still sees the button pushed, since the control has not handled
    // WM_LBUTTONUP yet.
    EXPECT_TRUE(g_seenMouse.back().thirdPushed);
    EXPECT_FALSE(Pushed(bar, third));
    EXPECT_EQ(GetCapture(), nullptr);
    auto commands = ReceivedOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), third);
    EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), bar);

    // No command: released away from the button, WM_CANCELMODE while held, a disabled button.
    g_received.clear();
    ASSERT_TRUE(win32test::PressToolbarButton(bar, kFirstCommand));
    ASSERT_TRUE(win32test::ReleaseToolbarButton(bar, false));
    win32test::PumpMessages();
    ASSERT_TRUE(win32test::PressToolbarButton(bar, third));
    win32test::PumpMessages();
    SendMessageA(bar, WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(Pushed(bar, third));
    EXPECT_EQ(GetCapture(), nullptr);
    // Releasing after WM_CANCELMODE produces no command.
    ASSERT_TRUE(win32test::ReleaseToolbarButton(bar));
    SendMessageA(bar, TB_ENABLEBUTTON, kFirstCommand + 1, MAKELPARAM(FALSE, 0));
    // A disabled button cannot be pressed, whether through the helper or by a raw WM_LBUTTONDOWN
    // at x 40 on it.
    EXPECT_FALSE(win32test::PressToolbarButton(bar, kFirstCommand + 1));
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 16));
    EXPECT_FALSE(Pushed(bar, kFirstCommand + 1));
    SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(40, 16));
    win32test::PumpMessages();
    EXPECT_TRUE(ReceivedOf(WM_COMMAND).empty());

    // A release the bar never saw does not leave it stuck: the next press starts afresh.
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 16));
    EXPECT_TRUE(Pushed(bar, kFirstCommand));
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 16));
    EXPECT_FALSE(Pushed(bar, kFirstCommand));
    EXPECT_TRUE(Pushed(bar, third));
    SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(70, 16));
    win32test::PumpMessages();
    commands = ReceivedOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), third);
}

TEST_F(Services, StatusBarPanesKeepTheirTextsAndExposeThem) {
    HWND frame = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 425, 450);
    HWND bar =
        CreateWindowExA(0, STATUSCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | CCS_NORESIZE, 0, 380,
                        417, 20, frame, reinterpret_cast<HMENU>(59393), nullptr, nullptr);
    // Each value is a pane's right edge; -1 stretches the last pane to the bar's right edge, 417.
    int rights[] = {300, 340, 380, -1};
    ASSERT_TRUE(SendMessageA(bar, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(rights)));
    SendMessageA(bar, SB_SETTEXTA, 0 | SBT_NOBORDERS, reinterpret_cast<LPARAM>("Ready"));
    SendMessageA(bar, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("CAP"));
    char text[64];
    LRESULT r = SendMessageA(bar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Ready");
    // SB_GETTEXTA returns the length, 5, in the low word and the drawing type in the high word.
    EXPECT_EQ(LOWORD(r), 5);
    EXPECT_EQ(HIWORD(r), SBT_NOBORDERS);
    RECT pane;
    ASSERT_TRUE(SendMessageA(bar, SB_GETRECT, 3, reinterpret_cast<LPARAM>(&pane)));
    EXPECT_EQ(pane.right, 417);
    // Panes never given text are exposed as empty strings.
    EXPECT_EQ(win32test::AccessibleItems(bar), (std::vector<std::string>{"Ready", "CAP", "", ""}));
}
