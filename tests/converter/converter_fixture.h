// The fixture shared by QOREN2's tests. They drive the real frame and form through the
// window-system stand-in as a user would: menu commands, toolbar buttons, keys, clicks on list
// items, typing into fields, and the file dialogs and message boxes answered through the
// stand-in's hooks. Settings and files live in a temporary folder.
#pragma once

#include "main_frame.h"
#include "qoren_app.h"
#include "qoren_view.h"
#include "resource.h"
#include "win32_test.h"
#include "winres.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

// The test program's application object, as the real program has its own (defined in
// converter_fixture.cpp).
extern CQorenApp theApp;

namespace fs = std::filesystem;

constexpr char kCaption[] = "Meravin 1.0  Windows Application";

// Each test file names its suites by concern, as empty subclasses of this fixture
// (class Menus : public Converter {};), so that a run can pick a concern by name.
class Converter : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qoren2_test_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "config");
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        win32test::Reset();
        SetModuleResources(&ModuleResources);
        win32test::ClearMessageBoxLog();
        win32test::SetMessageBoxHook([](const win32test::MessageBoxCall&) { return IDOK; });
        win32test::SetModalWatchdog(
            5000, [](const std::string& what) { ADD_FAILURE() << "left open: " << what; });
        win32test::SetMessageFilter([](MSG& msg) { return theApp.PreTranslateMessage(&msg) != 0; });
    }

    void TearDown() override {
        AfxWinTerm();
        win32test::SetMessageFilter({});
        win32test::SetFileDialogHook({});
        win32test::SetMessageBoxHook({});
        win32test::Reset();
        fs::remove_all(dir);
    }

    // Starts the program on a desktop of the given size, as the framework's entry does.
    void Start(int desktopWidth = 1024, int desktopHeight = 768) {
        win32test::SetDesktopSize(desktopWidth, desktopHeight);
        ASSERT_TRUE(
            AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
        ASSERT_TRUE(theApp.InitInstance());
        ASSERT_NE(AfxGetMainWnd(), nullptr);
        Pump();
    }

    // Dispatches what is queued and lets the application have its idle time.
    void Pump() {
        win32test::PumpMessages();
        for (LONG n = 0; theApp.OnIdle(n); ++n) {
        }
        win32test::PumpMessages();
    }

    HWND Frame() const { return AfxGetMainWnd()->m_hWnd; }
    HWND Child(int id) const {
        const auto found = win32test::FindWindows(Frame(), nullptr, nullptr, id);
        return found.empty() ? nullptr : found.front();
    }
    HWND ToolBar() const { return Child(ID_VIEW_TOOLBAR); }
    HWND StatusBar() const { return Child(ID_VIEW_STATUS_BAR); }
    std::string Text(int id) const { return win32test::WindowText(Child(id)); }

    std::string StatusPane(int pane = 0) {
        char text[256] = {};
        SendMessageA(StatusBar(), SB_GETTEXTA, static_cast<WPARAM>(pane),
                     reinterpret_cast<LPARAM>(text));
        return text;
    }

    std::vector<std::string> ListItems(int id) {
        std::vector<std::string> items;
        HWND list = Child(id);
        const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[256] = {};
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    int Selection(int id) { return static_cast<int>(SendMessageA(Child(id), LB_GETCURSEL, 0, 0)); }

    void Choose(UINT command) {
        ASSERT_TRUE(win32test::ChooseMenuCommand(Frame(), command)) << command;
        Pump();
    }
    void PickUnit(int listId, const char* name) {
        HWND list = Child(listId);
        const int index = static_cast<int>(SendMessageA(
            list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name)));
        ASSERT_GE(index, 0) << name;
        ASSERT_TRUE(win32test::ClickListItem(list, index));
        Pump();
    }
    // Clicks into a field, selects its whole text and types over it.
    void TypeInto(int id, const char* text) {
        HWND field = Child(id);
        ASSERT_TRUE(win32test::Click(field));
        Pump();
        SendMessageA(field, EM_SETSEL, 0, -1);
        win32test::PressKey(VK_DELETE);
        win32test::TypeText(text);
        Pump();
    }
    void Calculate() {
        ASSERT_TRUE(win32test::ClickChild(Frame(), IDC_CALCULATE));
        Pump();
    }
    void Key(UINT vk, unsigned modifiers = win32test::KEYMOD_NONE) {
        win32test::PressKey(vk, 0, modifiers);
        Pump();
    }
    // A conversion as the user does it: pick the category, the two units, type, Calculate.
    void Convert(UINT category, const char* value, const char* from, const char* to) {
        Choose(category);
        PickUnit(IDC_INPUT_UNITS, from);
        PickUnit(IDC_OUTPUT_UNITS, to);
        TypeInto(IDC_INPUT_VALUE, value);
        Calculate();
    }
    CQorenDoc* Document() {
        return static_cast<CQorenDoc*>(
            static_cast<CFrameWnd*>(AfxGetMainWnd())->GetActiveDocument());
    }
    std::string Contents(const fs::path& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

    fs::path dir;
};
