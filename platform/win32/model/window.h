// The window system's own state, free of any toolkit: window classes, the table of windows and
// their tree, geometry, focus and activation. Internal to the stand-in (its backend and tests).
#pragma once

#include "backend.h"
#include "hooks.h"
#include "windows.h"

#include <memory>
#include <string>
#include <vector>

namespace win32 {

// ---- Window classes -------------------------------------------------------------------------

struct Window;

// What the backend adds to a standard control class: the maker of the control's toolkit part.
// Opaque to the model, which only asks whether a class has one.
using ControlFactory = void (*)();

struct WindowClass {
    std::string name; // as registered (compared without case)
    WNDCLASSEXA wc{};
    std::string menuName;             // when lpszMenuName was a string
    ControlFactory factory = nullptr; // standard controls; null: a generic window
    bool system = false;
};

WindowClass* FindClass(LPCSTR name);
// Registers a class of the stand-in itself (a standard control, the dialog class): it outlives
// every program class and a second registration of the name is ignored.
void AddSystemClass(const char* name, WNDPROC proc, ControlFactory factory, UINT style,
                    HCURSOR cursor);
// The names of the classes the program registered (not the stand-in's own), in registration
// order.
std::vector<std::string> ProgramClassNames();

// ---- Windows --------------------------------------------------------------------------------

// Per-control state kept by the standard control procedures.
struct ControlData {
    virtual ~ControlData() = default;
    // Called after the window text changed (WM_SETTEXT).
    virtual void textChanged(Window&) {}
    // Called after the font changed (WM_SETFONT).
    virtual void fontChanged(Window&) {}
};

struct Window {
    HWND hwnd = nullptr;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    HWND parent = nullptr; // children only
    HWND owner = nullptr;  // top-level windows only
    HMENU menu = nullptr;  // top-level windows only
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::string text;
    std::vector<LONG_PTR> extra;                       // cbWndExtra bytes, in LONG_PTR slots
    std::vector<std::pair<std::string, HANDLE>> props; // SetPropA, in order of setting

    // Outer rectangle: screen coordinates for top-level windows, parent client
    // coordinates for children.
    RECT rect{};

    // The window's part in the toolkit, from creation (before WM_NCCREATE) until the window
    // leaves the table.
    std::unique_ptr<WindowPeer> peer;

    bool invalid = false; // waiting for WM_PAINT
    bool erasePending = false;
    bool destroying = false;
    bool created = false; // WM_CREATE has returned
    int paintCount = 0;

    HFONT font = nullptr;
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;

    // Dialogs
    bool isDialog = false;
    DLGPROC dlgProc = nullptr;
    LONG_PTR dlgMsgResult = 0;
    LONG_PTR dlgUser = 0;
    bool dialogEnded = false;
    INT_PTR dialogResult = 0;
    int defaultId = IDOK;
    HWND savedFocus = nullptr;
    HFONT dialogFont = nullptr;

    // Scroll bars of the window itself (SB_HORZ, SB_VERT); shown while WS_HSCROLL/WS_VSCROLL.
    SCROLLINFO scroll[2]{};

    std::vector<HWND> children; // creation (= Z and tab) order
    std::unique_ptr<ControlData> control;

    bool isTopLevel() const { return !(style & WS_CHILD); }
};

Window* FromHandle(HWND hwnd);
// The top-level window a window belongs to (itself when it is one); null for no window.
HWND TopLevelOf(HWND hwnd);
std::vector<HWND> AllWindows(); // creation order
std::vector<HWND> TopLevelHandles();

// Size of the non-client parts the stand-in reserves around the client area.
struct NonClient {
    int left = 0, top = 0, right = 0, bottom = 0; // everything, caption and menu in top
    int frame = 0;                                // border or fixed/sizing frame
    int edge = 0;                                 // client and static edges inside the frame
    int caption = 0;
    int menu = 0;
};
NonClient NonClientOf(DWORD style, DWORD exStyle, bool hasMenu);
// Has the peer place the window after its rectangle or style changed.
void ApplyGeometry(Window& w);
RECT ClientRectOf(const Window& w);

// The window system moved or sized a top-level window from `old` to its present rectangle
// (the user, the window manager's answer to a placement, maximise and restore; the backend has
// already set Window::rect and laid out its inside): sends what the platform sends then,
// WM_WINDOWPOSCHANGED, WM_MOVE with the client area's origin when it moved, WM_SIZE
// (SIZE_MAXIMIZED when `maximized`) when it was sized, and invalidates a window of a class
// with CS_HREDRAW or CS_VREDRAW after a new size. Nothing is asked of the peer.
void TellPlacedByWindowSystem(HWND hwnd, const RECT& old, bool maximized);

// Destroys without sending any message (test reset, shutdown).
void DestroySilently(HWND hwnd);

// ---- Focus and text -------------------------------------------------------------------------

// Moves the focus in our records and tells both windows; `fromToolkit` when the toolkit
// already moved its own focus (a click), so the peer is not asked to move it again.
HWND MoveFocus(HWND hwnd, bool fromToolkit);
HWND FocusHandle();

} // namespace win32
