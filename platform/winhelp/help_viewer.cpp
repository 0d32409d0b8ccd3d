// WinHelpA of the Windows build: the help viewer that current systems no longer have, as a
// small window of our own. It shows the same help file as the viewer of the Linux build (plain
// text, read by HelpTextToPlainText), found by the same rule: beside the executable first,
// then in <exe folder>\..\share\<program>\. A name with a drive or a leading backslash is
// taken as it is.
//
// The program calls WinHelpA as the system declares it: imported from user32, through the
// pointer __imp_WinHelpA (__imp__WinHelpA@16 on 32-bit x86). This library defines that pointer
// and points it at its own viewer, so a program linked with it ahead of user32 reaches the
// viewer with its call unchanged, and user32's WinHelpA is never bound.
//
// The viewer is one top-level window, not owned by the caller, with a read-only multi-line
// edit control that wraps the text; a second call shows the file again in the same window,
// HELP_QUIT closes it. A file that cannot be read is reported in a message box owned by the
// caller, which names the folders searched, and the result is FALSE.
#include "help_text.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kClassName[] = L"MeravinHelpViewer";
constexpr int kEditId = 1;

HWND g_viewer = nullptr;

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// The edit control breaks lines at CR LF only.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

bool IsAbsolute(const std::string& name) {
    return (name.size() >= 2 && name[1] == ':') ||
           (!name.empty() && (name[0] == '\\' || name[0] == '/'));
}

std::string ExecutablePath() {
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return {};
        if (n < path.size())
            return std::string(path.data(), n);
        path.resize(path.size() * 2);
    }
}

// The folders to search, in order, as the Linux viewer searches them.
std::vector<std::string> HelpFolders() {
    const std::string exe = ExecutablePath();
    const size_t slash = exe.find_last_of("\\/");
    if (slash == std::string::npos)
        return {};
    const std::string folder = exe.substr(0, slash);
    std::string program = exe.substr(slash + 1);
    if (const size_t dot = program.find_last_of('.'); dot != std::string::npos)
        program.erase(dot);
    CharLowerBuffA(program.data(), static_cast<DWORD>(program.size()));
    return {folder, folder + "\\..\\share\\" + program};
}

bool ReadWholeFile(const std::string& path, std::string& out) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    out.clear();
    char chunk[16384];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr) != 0) && got > 0)
        out.append(chunk, got);
    CloseHandle(file);
    return ok;
}

LRESULT CALLBACK ViewerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        HWND edit = CreateWindowExW(
            WS_EX_CLIENTEDGE, L"EDIT", L"",
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
            0, 0, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)),
            GetModuleHandleW(nullptr), nullptr);
        if (!edit)
            return -1;
        SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     FALSE);
        return 0;
    }
    case WM_SIZE:
        MoveWindow(GetDlgItem(hwnd, kEditId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(GetDlgItem(hwnd, kEditId));
        return 0;
    case WM_DESTROY:
        // Only the viewer ends: the program's message loop goes on.
        if (g_viewer == hwnd)
            g_viewer = nullptr;
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

HWND Viewer() {
    if (g_viewer)
        return g_viewer;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    if (!GetClassInfoExW(instance, kClassName, &wc)) {
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ViewerProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = kClassName;
        if (!RegisterClassExW(&wc))
            return nullptr;
    }
    g_viewer = CreateWindowExW(0, kClassName, L"Help", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                               CW_USEDEFAULT, 520, 460, nullptr, nullptr, instance, nullptr);
    return g_viewer;
}

BOOL WINAPI ShowHelp(HWND owner, LPCSTR file, UINT command, ULONG_PTR) {
    if (command == HELP_QUIT) {
        if (g_viewer)
            DestroyWindow(g_viewer);
        return TRUE;
    }
    const std::string name = file ? file : "";
    std::vector<std::string> searched;
    std::string bytes;
    bool found = false;
    if (!name.empty()) {
        const std::vector<std::string> folders =
            IsAbsolute(name) ? std::vector<std::string>{std::string()} : HelpFolders();
        for (const std::string& folder : folders) {
            searched.push_back(folder.empty() ? name : folder);
            if (ReadWholeFile(folder.empty() ? name : folder + "\\" + name, bytes)) {
                found = true;
                break;
            }
        }
    }
    if (!found) {
        std::string message = "Cannot open the help file \"" + name + "\".\n\nLooked in:";
        for (const std::string& s : searched)
            message += "\n" + s;
        MessageBoxA(owner, message.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const win32::HelpPlainText help = win32::HelpTextToPlainText(bytes);
    HWND viewer = Viewer();
    if (!viewer)
        return FALSE;
    const std::wstring title = L"Help - " + Wide(help.title.empty() ? name : help.title);
    SetWindowTextW(viewer, title.c_str());
    SetWindowTextW(GetDlgItem(viewer, kEditId), Wide(WithCrLf(help.text)).c_str());
    ShowWindow(viewer, IsIconic(viewer) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(viewer);
    return TRUE;
}

} // namespace

// The import pointer of user32's WinHelpA, bound to the viewer.
#if defined(__i386__)
#define WINHELP_IMPORT "__imp__WinHelpA@16"
#else
#define WINHELP_IMPORT "__imp_WinHelpA"
#endif
extern "C" {
extern BOOL(WINAPI* const meravin_winhelp_import)(HWND, LPCSTR, UINT,
                                                  ULONG_PTR) __asm__(WINHELP_IMPORT);
BOOL(WINAPI* const meravin_winhelp_import)(HWND, LPCSTR, UINT, ULONG_PTR) = &ShowHelp;
}
