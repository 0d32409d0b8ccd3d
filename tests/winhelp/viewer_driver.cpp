// The Windows build's help viewer, driven through the call a program makes: WinHelpA as the
// system's headers declare it (imported from user32), linked with the viewer's objects. Run
// under Wine from a folder that holds the calculator's help file beside this executable.
// Prints one line per check and a closing "N passed, N failed" line; the exit code is the
// number failed.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int g_passed = 0, g_failed = 0;

void Check(bool ok, const char* what, const std::string& detail = {}) {
    (ok ? g_passed : g_failed)++;
    std::printf("%s: %s%s%s\n", ok ? "ok" : "FAILED", what, detail.empty() ? "" : " -- ",
                detail.c_str());
    std::fflush(stdout);
}

std::wstring TextOf(HWND hwnd) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string Narrow(const std::wstring& s) {
    std::string out;
    for (wchar_t c : s)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

HWND Viewer() {
    return FindWindowW(L"MeravinHelpViewer", nullptr);
}

// Answers the box a missing help file brings up: waits for it, keeps its text, presses OK.
std::wstring g_boxText;
BOOL CALLBACK KeepBoxText(HWND child, LPARAM) {
    wchar_t cls[32] = {};
    GetClassNameW(child, cls, 32);
    if (lstrcmpiW(cls, L"Static") == 0 && GetWindowTextLengthW(child) > 10)
        g_boxText = TextOf(child);
    return TRUE;
}
DWORD WINAPI AnswerBox(void*) {
    for (int i = 0; i < 1000; ++i) {
        if (HWND box = FindWindowW(L"#32770", L"Help")) {
            EnumChildWindows(box, KeepBoxText, 0);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return 0;
        }
        Sleep(20);
    }
    return 1;
}

} // namespace

int main() {
    Check(WinHelpA(nullptr, "rivomat.hlp", HELP_CONTENTS, 0) == TRUE, "help opens");
    HWND viewer = Viewer();
    Check(viewer != nullptr && IsWindowVisible(viewer), "the viewer's window is shown");
    Check(Narrow(TextOf(viewer)) == "Help - Rivomat", "titled after the file's first heading",
          Narrow(TextOf(viewer)));
    HWND edit = viewer ? GetDlgItem(viewer, 1) : nullptr;
    const std::wstring text = edit ? TextOf(edit) : std::wstring();
    Check(text.rfind(L"Rivomat\r\n\r\nRivomat is a reverse-Polish (RPN) calculator.", 0) == 0,
          "the text starts with the title and the first paragraph", Narrow(text.substr(0, 60)));
    Check(text.find(L"\r\n\r\nThe operators\r\n\r\n") != std::wstring::npos,
          "headings are lines of their own");
    Check(text.find(L"\r\n\u2022 + adds\r\n\u2022 - subtracts level 1 from level 2\r\n") !=
              std::wstring::npos,
          "list items are lines behind a bullet");
    Check(edit && (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY), "the text is read-only");

    Check(WinHelpA(nullptr, "rivomat.hlp", HELP_CONTENTS, 0) == TRUE && Viewer() == viewer,
          "a second call shows the file in the same window");
    WinHelpA(nullptr, "rivomat.hlp", HELP_QUIT, 0);
    Check(Viewer() == nullptr, "HELP_QUIT closes the viewer");

    HANDLE answer = CreateThread(nullptr, 0, AnswerBox, nullptr, 0, nullptr);
    const BOOL missing = WinHelpA(nullptr, "missing.hlp", HELP_CONTENTS, 0);
    WaitForSingleObject(answer, 30000);
    CloseHandle(answer);
    Check(missing == FALSE, "a missing file fails");
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder = exe;
    folder.erase(folder.find_last_of('\\'));
    const std::string box = Narrow(g_boxText);
    Check(box.rfind("Cannot open the help file \"missing.hlp\".", 0) == 0 &&
              box.find(folder) != std::string::npos,
          "and is reported with the folders searched", box);
    Check(Viewer() == nullptr, "without a viewer");

    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    return g_failed;
}
