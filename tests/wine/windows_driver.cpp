// Plays a scenario against a real Windows program from another process, as a user and a screen
// reader would: it starts the program, presses keys and clicks through the system's input queue
// (SendInput) and reads the controls' texts from outside. Standard messages (WM_GETTEXT,
// LB_GETTEXT ...) are carried across processes by the system; for the common controls' messages,
// which are not, the driver passes a buffer that it allocates in the program's address space.
//
// Usage: windows_driver SCENARIO PROGRAM.exe TRANSCRIPT
// Files that the scenario names live in the current folder ('/' separates folders, as on Linux).
// The driver declares UTF-8 as its code page in its manifest, as the programs do: the texts it
// reads, the names it types and the transcript are UTF-8.
#include "scenario.h"

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr DWORD kWindowTimeoutMs = 30000;
constexpr DWORD kExitTimeoutMs = 30000;
constexpr DWORD kBoxTimeoutMs = 15000;

// The message box's text is the static control with this id.
constexpr int kMessageBoxTextId = 0xFFFF;
// The bars' child-window ids.
constexpr int kToolBarId = 0xE800;
constexpr int kStatusBarId = 0xE801;

// Which of the program's visible top-level windows a search is for.
enum class Wanted { main, dialog, other };

struct FoundWindow {
    DWORD pid;
    Wanted wanted;
    HWND main; // for Wanted::other: the one it must not be
    HWND window;
};

// The main window (no owner, not a dialog), a dialog (class #32770, e.g. a message box), or any
// other window of the process than the main one (e.g. the help viewer).
BOOL CALLBACK FindProcessWindow(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<FoundWindow*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != found->pid || !IsWindowVisible(window))
        return TRUE;
    char cls[64] = {};
    GetClassNameA(window, cls, sizeof cls);
    const bool dialog = std::string(cls) == "#32770";
    const bool match = found->wanted == Wanted::main
                           ? GetWindow(window, GW_OWNER) == nullptr && !dialog
                       : found->wanted == Wanted::dialog ? dialog
                                                         : window != found->main;
    if (!match)
        return TRUE;
    found->window = window;
    return FALSE;
}

HWND ProcessWindow(DWORD pid, Wanted wanted, HWND main = nullptr) {
    FoundWindow found{pid, wanted, main, nullptr};
    EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

struct ChildSearch {
    int id;
    HWND found;
};

BOOL CALLBACK FindChild(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ChildSearch*>(param);
    if (GetDlgCtrlID(window) == search->id) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

std::string WindowText(HWND window) {
    // WM_GETTEXT rather than GetWindowTextA: the latter does not ask another process's controls.
    const LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT got =
        SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

// Wide text as the programs' ANSI code page writes it.
std::string Narrow(const std::wstring& wide) {
    if (wide.empty())
        return {};
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &text[0], size,
                        nullptr, nullptr);
    return text;
}

// A buffer in the program's address space, for messages the system does not carry across.
class RemoteBuffer {
public:
    RemoteBuffer(HANDLE process, SIZE_T size) : process_(process), size_(size) {
        memory_ = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteBuffer() {
        if (memory_)
            VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    bool ok() const { return memory_ != nullptr; }
    LPARAM address() const { return reinterpret_cast<LPARAM>(memory_); }
    bool Read(void* into, SIZE_T size) const {
        SIZE_T done = 0;
        return ReadProcessMemory(process_, memory_, into, size, &done) && done == size;
    }
    bool Clear() const {
        std::vector<char> zeros(size_, 0);
        SIZE_T done = 0;
        return WriteProcessMemory(process_, memory_, zeros.data(), size_, &done) && done == size_;
    }

private:
    HANDLE process_;
    SIZE_T size_;
    void* memory_ = nullptr;
};

void SendKey(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    if (vk == VK_DELETE || vk == VK_INSERT || (vk >= VK_PRIOR && vk <= VK_DOWN))
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    SendInput(1, &input, sizeof input);
}

// Presses a key with modifiers held, then lets go of all of them.
void Chord(WORD vk, bool ctrl, bool shift, bool alt) {
    if (ctrl)
        SendKey(VK_CONTROL, false);
    if (shift)
        SendKey(VK_SHIFT, false);
    if (alt)
        SendKey(VK_MENU, false);
    SendKey(vk, false);
    SendKey(vk, true);
    if (alt)
        SendKey(VK_MENU, true);
    if (shift)
        SendKey(VK_SHIFT, true);
    if (ctrl)
        SendKey(VK_CONTROL, true);
}

void TypeCharacter(char c) {
    const SHORT scan = VkKeyScanA(c);
    const WORD vk = LOBYTE(scan);
    const BYTE shifts = HIBYTE(scan);
    Chord(vk, shifts & 2, shifts & 1, shifts & 4);
}

// Types UTF-8 text: ASCII through the keys that type it, other characters as the input method
// delivers them (a character with no key).
void TypeText(const std::string& text) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], size);
    for (wchar_t c : wide) {
        if (c < 0x80) {
            TypeCharacter(static_cast<char>(c));
            continue;
        }
        INPUT inputs[2] = {};
        for (INPUT& input : inputs) {
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = static_cast<WORD>(c);
            input.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof(INPUT));
    }
}

// A scenario's file name as a path below the current folder.
std::string LocalPath(std::string name) {
    for (char& c : name)
        if (c == '/')
            c = '\\';
    return name;
}

// The rectangle of a window in screen coordinates, as "left,top-right,bottom".
std::string RectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

struct OutsideSearch {
    std::string outside;
};

BOOL CALLBACK FindOutside(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<OutsideSearch*>(param);
    if (!IsWindowVisible(window))
        return TRUE;
    HWND parent = GetParent(window);
    RECT client{};
    GetClientRect(parent, &client);
    MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
    RECT r{};
    GetWindowRect(window, &r);
    if (r.left < client.left || r.top < client.top || r.right > client.right ||
        r.bottom > client.bottom) {
        char cls[64] = {};
        GetClassNameA(window, cls, sizeof cls);
        if (!search->outside.empty())
            search->outside += "; ";
        search->outside += std::string(cls) + " " + std::to_string(GetDlgCtrlID(window)) + " at " +
                           RectText(r) + " outside " + RectText(client);
    }
    return TRUE;
}

// "yes" when every visible window inside `window` lies inside its parent's client area, else
// which do not.
std::string ChildrenInside(HWND window) {
    OutsideSearch search;
    EnumChildWindows(window, FindOutside, reinterpret_cast<LPARAM>(&search));
    return search.outside.empty() ? "yes" : search.outside;
}

void ClickAt(POINT screen) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_MOUSE;
    inputs[0].mi.dx = static_cast<LONG>((screen.x * 65535LL) / (width - 1));
    inputs[0].mi.dy = static_cast<LONG>((screen.y * 65535LL) / (height - 1));
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &inputs[0], sizeof(INPUT));
    Sleep(50);
    SendInput(2, &inputs[1], sizeof(INPUT));
}

class WindowsBackend : public scenario::Backend {
public:
    explicit WindowsBackend(std::string program) : program_(std::move(program)) {}
    ~WindowsBackend() override {
        if (probeHook_)
            UnhookWindowsHookEx(probeHook_);
        // A program still running at the end is ended, so that nothing outlives the test.
        if (process_.hProcess) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(process_.hProcess, 99);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
    }

    std::string Start() override {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        std::string commandLine = "\"" + program_ + "\"";
        if (!CreateProcessA(program_.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process_))
            return "cannot start " + program_ + " (error " + std::to_string(GetLastError()) + ")";
        for (DWORD waited = 0; waited < kWindowTimeoutMs; waited += 50) {
            if (HWND window = ProcessWindow(process_.dwProcessId, Wanted::main)) {
                main_ = window;
                WaitForInputIdle(process_.hProcess, 5000);
                return "";
            }
            if (HWND box = ProcessWindow(process_.dwProcessId, Wanted::dialog)) {
                HWND label = GetDlgItem(box, kMessageBoxTextId);
                return "a box instead of the main window: " + scenario::Quote(WindowText(box)) +
                       " " + scenario::Quote(label ? WindowText(label) : std::string());
            }
            if (WaitForSingleObject(process_.hProcess, 50) == WAIT_OBJECT_0)
                return "the program ended before it showed a window";
        }
        return "no window within 30 s";
    }

    std::string Keys(const std::vector<scenario::KeyStroke>& strokes) override {
        if (std::string error = Activate(); !error.empty())
            return error;
        for (const scenario::KeyStroke& s : strokes) {
            if (s.vk)
                Chord(static_cast<WORD>(s.vk), s.ctrl, s.shift, s.alt);
            else
                TypeCharacter(s.ch);
        }
        return AfterInput();
    }

    std::string Menu(const std::string& letters) override {
        if (std::string error = Activate(); !error.empty())
            return error;
        // Alt pressed and released alone highlights the menu bar; the letters walk it.
        SendKey(VK_MENU, false);
        SendKey(VK_MENU, true);
        for (char c : letters)
            TypeCharacter(c);
        return AfterInput();
    }

    std::string Click(int id) override {
        HWND control = Child(main_, id);
        if (!control)
            return "no control " + std::to_string(id);
        RECT r{};
        GetWindowRect(control, &r);
        return ClickScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }

    std::string Pick(int listId, const std::string& item) override {
        HWND list = Child(main_, listId);
        if (!list)
            return "no list " + std::to_string(listId);
        const LRESULT index = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(item.c_str()));
        if (index < 0)
            return "no item " + scenario::Quote(item);
        RECT r{};
        if (SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)) == LB_ERR)
            return "no rectangle for the item";
        RECT client{};
        GetClientRect(list, &client);
        if (r.top < 0 || r.bottom > client.bottom) {
            // Out of sight: scrolled into view first, as the user would with the scroll bar.
            SendMessageA(list, LB_SETTOPINDEX, index, 0);
            SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        }
        POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(list, &centre);
        return ClickScreen(centre);
    }

    std::string Tool(int command) override {
        HWND bar = Child(main_, kToolBarId);
        if (!bar)
            return "no toolbar";
        const LRESULT index = SendMessageA(bar, TB_COMMANDTOINDEX, command, 0);
        if (index < 0)
            return "no toolbar button for " + std::to_string(command);
        RemoteBuffer buffer(process_.hProcess, sizeof(RECT));
        RECT r{};
        if (!buffer.ok() || !SendMessageA(bar, TB_GETITEMRECT, index, buffer.address()) ||
            !buffer.Read(&r, sizeof r))
            return "no rectangle for the toolbar button";
        POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(bar, &centre);
        return ClickScreen(centre);
    }

    std::string AnswerFileDialog(const std::string& name) override {
        char folder[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof folder, folder);
        pendingFile_ = std::string(folder) + "\\" + LocalPath(name);
        return "";
    }

    std::string ReadMessageBox(std::string& text, std::string& caption) override {
        HWND box = WaitForDialog();
        if (!box)
            return "no message box within 15 s";
        HWND label = GetDlgItem(box, kMessageBoxTextId);
        if (!label)
            return "a dialog that is no message box: " + scenario::Quote(WindowText(box));
        text = WindowText(label);
        caption = WindowText(box);
        SetForegroundWindow(box);
        SendKey(VK_RETURN, false);
        SendKey(VK_RETURN, true);
        return WaitGone(box) ? "" : "the message box did not close on Enter";
    }

    std::string WaitForExit() override {
        if (WaitForSingleObject(process_.hProcess, kExitTimeoutMs) != WAIT_OBJECT_0)
            return "the program did not end within 30 s";
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        exitCode_ = static_cast<int>(code);
        exited_ = true;
        return "";
    }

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
            WIN32_FILE_ATTRIBUTE_DATA data{};
            if (!GetFileAttributesExA(LocalPath(reader.at(1)).c_str(), GetFileExInfoStandard,
                                      &data))
                *value = "missing";
            else
                *value = std::to_string(data.nFileSizeLow) + " bytes";
            return "";
        }
        if (what == "profile") {
            // In the user's roaming application-data folder.
            char folder[MAX_PATH] = {};
            if (FAILED(
                    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
                return "no application-data folder";
            char text[MAX_PATH] = {};
            GetPrivateProfileStringA(reader.at(1).c_str(), reader.at(2).c_str(), "", text,
                                     sizeof text, (std::string(folder) + "\\QOREN2.INI").c_str());
            *value = scenario::BaseName(text);
            return "";
        }
        if (what == "inside") {
            // Whether the children of the main window, of the open dialog or of another window
            // of the program (the help viewer) all lie inside its client area.
            HWND window = main_;
            if (reader.at(1) == "dialog") {
                window = WaitForDialog();
            } else if (reader.at(1) == "other") {
                window = nullptr;
                for (DWORD waited = 0; !window && waited < kBoxTimeoutMs; waited += 50) {
                    window = ProcessWindow(process_.dwProcessId, Wanted::other, main_);
                    if (!window)
                        ::Sleep(50);
                }
            }
            if (!window)
                return "no " + reader.at(1) + " window";
            *value = ChildrenInside(window);
            return "";
        }
        if (!IsWindow(main_))
            return "the main window is gone";
        if (what == "title") {
            *value = WindowText(main_);
            return "";
        }
        if (what == "focus") {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            if (!GetGUIThreadInfo(process_.dwThreadId, &info))
                return "the focus cannot be read";
            HWND focus = info.hwndFocus;
            *value = !focus           ? "none"
                     : focus == main_ ? "main"
                                      : std::to_string(GetDlgCtrlID(focus));
            return "";
        }
        if (what == "checked") {
            UINT state = 0;
            if (std::string error = MenuState(static_cast<UINT>(arg(1)), &state); !error.empty())
                return error;
            *value = (state & MF_CHECKED) ? "yes" : "no";
            return "";
        }
        if (what == "status") {
            HWND bar = Child(main_, kStatusBarId);
            if (!bar)
                return "no status bar";
            RemoteBuffer buffer(process_.hProcess, 512);
            char text[512] = {};
            if (!buffer.ok() || !buffer.Clear())
                return "no buffer in the program";
            SendMessageA(bar, SB_GETTEXTA, 0, buffer.address());
            if (!buffer.Read(text, sizeof text - 1))
                return "the status text cannot be read";
            *value = text;
            return "";
        }
        HWND control = Child(main_, arg(1));
        if (!control)
            return "no control " + reader.at(1);
        if (what == "text") {
            *value = WindowText(control);
            return "";
        }
        if (what == "colour") {
            // From the screen: the window system gives no other process's window pixels.
            RECT r{};
            GetClientRect(control, &r);
            POINT corner{r.right - 1, r.bottom - 1};
            ClientToScreen(control, &corner);
            HDC dc = GetDC(nullptr);
            const COLORREF c = dc ? GetPixel(dc, corner.x, corner.y) : CLR_INVALID;
            if (dc)
                ReleaseDC(nullptr, dc);
            if (c == CLR_INVALID)
                return "the colour cannot be read";
            *value = scenario::ColourText(GetRValue(c), GetGValue(c), GetBValue(c));
            return "";
        }
        if (what == "line")
            return scenario::LineOf(WindowText(control), arg(2), value);
        if (what == "list" || what == "selected") {
            *value = scenario::ListText(
                static_cast<long>(SendMessageA(control, LB_GETCOUNT, 0, 0)),
                static_cast<long>(SendMessageA(control, LB_GETCURSEL, 0, 0)), what == "selected",
                [control](long i) {
                    // In wide characters: Wine hands another process's ANSI request the list's
                    // own UTF-16 text unconverted.
                    std::wstring wide(
                        static_cast<std::size_t>(SendMessageW(control, LB_GETTEXTLEN, i, 0)) + 1,
                        L'\0');
                    const LRESULT got =
                        SendMessageW(control, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&wide[0]));
                    wide.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
                    return Narrow(wide);
                });
            return "";
        }
        return "unknown reader " + what;
    }

    int PollMilliseconds() const override { return 100; }
    int SettleMilliseconds() const override { return 10000; }
    void Sleep(int milliseconds) override { ::Sleep(static_cast<DWORD>(milliseconds)); }

private:
    // A menu item's state, read inside the program by the hook of menu_probe.dll (beside the
    // driver): the system does not let this process read the program's menus.
    std::string MenuState(UINT id, UINT* state) {
        if (!probeHook_) {
            char path[MAX_PATH] = {};
            GetModuleFileNameA(nullptr, path, sizeof path);
            std::string dll = path;
            dll = dll.substr(0, dll.find_last_of('\\') + 1) + "menu_probe.dll";
            HMODULE module = LoadLibraryA(dll.c_str());
            auto* proc = module ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(
                                      GetProcAddress(module, "ProbeMenuHook")))
                                : nullptr;
            if (proc)
                probeHook_ = SetWindowsHookExA(WH_CALLWNDPROC, proc, module, process_.dwThreadId);
            if (!probeHook_)
                return "the menu probe cannot be hooked into the program";
        }
        static const UINT probe = RegisterWindowMessageA("WineDriverProbeMenuState");
        RemovePropA(main_, "WineDriverMenuState");
        SendMessageA(main_, probe, id, 0);
        const auto stored = reinterpret_cast<UINT_PTR>(GetPropA(main_, "WineDriverMenuState"));
        if (stored == 0)
            return "the menu probe did not answer";
        *state = static_cast<UINT>(stored - 1);
        if (*state == static_cast<UINT>(-1))
            return "no menu item " + std::to_string(id);
        return "";
    }

    static HWND Child(HWND parent, int id) {
        ChildSearch search{id, nullptr};
        EnumChildWindows(parent, FindChild, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // Keys go to the foreground window: the program's main window, unless a box of its own is
    // open.
    std::string Activate() {
        if (!IsWindow(main_))
            return "the main window is gone";
        DWORD pid = 0;
        GetWindowThreadProcessId(GetForegroundWindow(), &pid);
        if (pid != process_.dwProcessId)
            SetForegroundWindow(main_);
        for (DWORD waited = 0; waited < kWindowTimeoutMs; waited += 50) {
            GetWindowThreadProcessId(GetForegroundWindow(), &pid);
            if (pid == process_.dwProcessId)
                return "";
            ::Sleep(50);
        }
        return "the program's window does not come to the front";
    }

    std::string ClickScreen(POINT point) {
        if (std::string error = Activate(); !error.empty())
            return error;
        ClickAt(point);
        return AfterInput();
    }

    // After input: a file dialog that the scenario answers is filled in and confirmed.
    std::string AfterInput() {
        if (pendingFile_.empty())
            return "";
        const std::string name = pendingFile_;
        pendingFile_.clear();
        HWND dialog = WaitForDialog();
        if (!dialog)
            return "no file dialog within 15 s";
        SetForegroundWindow(dialog);
        // The file name field has the focus when the dialog opens.
        TypeText(name);
        SendKey(VK_RETURN, false);
        SendKey(VK_RETURN, true);
        return WaitGone(dialog) ? "" : "the file dialog did not close";
    }

    HWND WaitForDialog() {
        for (DWORD waited = 0; waited < kBoxTimeoutMs; waited += 50) {
            if (HWND dialog = ProcessWindow(process_.dwProcessId, Wanted::dialog)) {
                WaitForInputIdle(process_.hProcess, 5000);
                return dialog;
            }
            ::Sleep(50);
        }
        return nullptr;
    }

    static bool WaitGone(HWND window) {
        for (DWORD waited = 0; waited < kBoxTimeoutMs; waited += 50) {
            if (!IsWindow(window) || !IsWindowVisible(window))
                return true;
            ::Sleep(50);
        }
        return false;
    }

    std::string program_;
    HHOOK probeHook_ = nullptr;
    PROCESS_INFORMATION process_{};
    HWND main_ = nullptr;
    std::string pendingFile_;
    int exitCode_ = 0;
    bool exited_ = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: windows_driver SCENARIO PROGRAM.exe TRANSCRIPT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::vector<scenario::Step> steps;
    std::string error;
    if (!in || !scenario::Parse(in, steps, &error)) {
        std::cerr << argv[1] << ": " << (in ? error : "cannot be read") << "\n";
        return 2;
    }
    std::ofstream transcript(argv[3]);
    WindowsBackend backend(argv[2]);
    scenario::Player player(steps, backend, std::cout, transcript);
    while (!player.Done())
        player.RunNext();
    return player.Finish() ? 0 : 1;
}
