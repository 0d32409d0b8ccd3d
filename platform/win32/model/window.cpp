// Window classes, window creation and destruction, window data, geometry, text, focus and
// the default window procedure.
#include "queue.h"
#include "window.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <strings.h>

namespace win32 {
namespace {

// Held through unique_ptr, so the WindowClass each window points to stays at its address while the
// vector grows; UnregisterClassA erases one only when no window uses it.
std::vector<std::unique_ptr<WindowClass>>& Classes() {
    static std::vector<std::unique_ptr<WindowClass>> classes;
    return classes;
}

// Owns every live window; erasing an entry frees the Window, after which FromHandle gives null for
// its handle.
std::map<HWND, std::unique_ptr<Window>>& Windows() {
    static std::map<HWND, std::unique_ptr<Window>> windows;
    return windows;
}

// Creation order of all live windows (handles are never reused, so it is also their order).
std::vector<HWND>& Order() {
    static std::vector<HWND> order;
    return order;
}

// NewHandle adds 4 before handing out, so handles are spaced by 4 and the counter only grows.
std::uintptr_t g_nextHandle = 0x10000;
// Focus, active window and capture; ForgetWindow clears each one that names a window going away,
// and the getters check the handle again anyway.
HWND g_focus = nullptr;
HWND g_active = nullptr;
HWND g_capture = nullptr;

// Classic non-client metrics, in pixels.
constexpr int kCaption = 19;
// These sizes feed both NonClientOf and GetSystemMetrics, so AdjustWindowRectEx, ClientRectOf and
// the metrics a program asks for agree.
constexpr int kMenu = 19;
constexpr int kFixedFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kBorder = 1;
constexpr int kEdge = 2;
constexpr int kScrollBar = 16;

HWND NewHandle() {
    g_nextHandle += 4;
    return reinterpret_cast<HWND>(g_nextHandle);
}

// Only the parent's list changes; w.parent keeps the old handle, so callers set it afterwards if
// needed.
void DetachFromParent(Window& w) {
    if (Window* p = FromHandle(w.parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), w.hwnd), c.end());
    }
}

// The last step of a destruction: once the map entry is erased the Window is freed, so no caller
// may touch it afterwards. Queued messages and timers go too.
void ForgetWindow(HWND hwnd) {
    auto& order = Order();
    order.erase(std::remove(order.begin(), order.end(), hwnd), order.end());
    if (g_focus == hwnd)
        g_focus = nullptr;
    if (g_active == hwnd)
        g_active = nullptr;
    if (g_capture == hwnd)
        g_capture = nullptr;
    ForgetWindowMessages(hwnd);
    Windows().erase(hwnd);
}

} // namespace

// Walks up through parents; an unknown handle, or a chain whose parent is gone, gives null.
HWND TopLevelOf(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    while (w && !w->isTopLevel())
        w = FromHandle(w->parent);
    return w ? w->hwnd : nullptr;
}

// ---- Registry -------------------------------------------------------------------------------

Window* FromHandle(HWND hwnd) {
    // A null handle is never in the map; returning early skips the lookup.
    if (!hwnd)
        return nullptr;
    auto& map = Windows();
    auto it = map.find(hwnd);
    return it == map.end() ? nullptr : it->second.get();
}

// A copy, so a caller may create or destroy windows while it iterates.
std::vector<HWND> AllWindows() {
    return Order();
}

// In creation order; the sibling order GetWindow and GetTopWindow give is this order, not the
// stacking on screen.
std::vector<HWND> TopLevelHandles() {
    std::vector<HWND> result;
    for (HWND h : Order())
        if (Window* w = FromHandle(h); w && w->isTopLevel())
            result.push_back(h);
    return result;
}

// Only classes from RegisterClassA or RegisterClassExA; those added by AddSystemClass are left
// out.
std::vector<std::string> ProgramClassNames() {
    std::vector<std::string> names;
    for (auto& c : Classes())
        if (!c->system)
            names.push_back(c->name);
    return names;
}

namespace {

// A class name as the class table keeps it: an atom as "#<number>".
std::string ClassNameOf(LPCSTR name) {
    // A null name gives an empty string, which matches no class name that has characters.
    if (!name)
        return {};
    // An integer name becomes '#' followed by its decimal value: MAKEINTRESOURCEA(5) becomes "#5".
    if (IS_INTRESOURCE(name))
        return std::string(1, '#').append(std::to_string(reinterpret_cast<ULONG_PTR>(name)));
    return name;
}

} // namespace

// A linear search, case-insensitive, first match; names are unique because both registration paths
// refuse a name already present.
WindowClass* FindClass(LPCSTR name) {
    std::string n = ClassNameOf(name);
    for (auto& c : Classes())
        if (strcasecmp(c->name.c_str(), n.c_str()) == 0)
            return c.get();
    return nullptr;
}

// A name already present keeps its first class; `system` keeps the class from UnregisterClassA and
// ProgramClassNames, and `factory` marks it as a standard control drawn by its own peer.
void AddSystemClass(const char* name, WNDPROC proc, ControlFactory factory, UINT style,
                    HCURSOR cursor) {
    if (FindClass(name))
        return;
    auto c = std::make_unique<WindowClass>();
    c->name = name;
    c->wc.cbSize = sizeof(WNDCLASSEXA);
    c->wc.style = style;
    c->wc.lpfnWndProc = proc;
    c->wc.hCursor = cursor;
    c->wc.lpszClassName = nullptr;
    c->factory = factory;
    c->system = true;
    Classes().push_back(std::move(c));
}

// ---- Non-client metrics and geometry ---------------------------------------------------------

NonClient NonClientOf(DWORD style, DWORD exStyle, bool hasMenu) {
    NonClient nc;
    // The frame comes from the strongest style: sizing over dialog over thin border. Example:
    // WS_OVERLAPPEDWINDOW with a menu gives frame 4, caption 19 and menu 19, so 4 on the left,
    // right and bottom and 42 on top.
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = kSizingFrame;
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = kFixedFrame;
    else if (style & WS_BORDER)
        frame = kBorder;
    int edge = 0;
    if (exStyle & WS_EX_CLIENTEDGE)
        edge += kEdge;
    if (exStyle & WS_EX_STATICEDGE)
        edge += kBorder;
    nc.frame = frame;
    nc.edge = edge;
    nc.left = nc.right = nc.bottom = frame + edge;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; only both together give a caption, so
    // WS_BORDER alone gives just a thin frame.
    nc.caption = (style & WS_CAPTION) == WS_CAPTION ? kCaption : 0;
    // A child never has a menu bar; its menu argument is its id.
    nc.menu = hasMenu && !(style & WS_CHILD) ? kMenu : 0;
    nc.top = frame + edge + nc.caption + nc.menu;
    // Scroll bars take space only on the right and bottom, never above or left of the client.
    if (style & WS_VSCROLL)
        nc.right += kScrollBar;
    if (style & WS_HSCROLL)
        nc.bottom += kScrollBar;
    return nc;
}

// The client origin is always (0,0). Example: a 300 by 200 window with the metrics above gives 292
// by 154; a window smaller than its frame gets 0, never a negative size.
RECT ClientRectOf(const Window& w) {
    NonClient nc = NonClientOf(w.style, w.exStyle, w.menu != nullptr);
    RECT r{0, 0, (w.rect.right - w.rect.left) - nc.left - nc.right,
           (w.rect.bottom - w.rect.top) - nc.top - nc.bottom};
    r.right = std::max<LONG>(r.right, 0);
    r.bottom = std::max<LONG>(r.bottom, 0);
    return r;
}

// Only the peer is told; no WM_MOVE or WM_SIZE is sent from here.
void ApplyGeometry(Window& w) {
    if (w.peer)
        w.peer->applyGeometry();
}

// ---- Destruction -----------------------------------------------------------------------------

void DestroySilently(HWND hwnd) {
    // Destroys without sending any message: children first, then owned top-level windows, then the
    // window itself.
    Window* w = FromHandle(hwnd);
    if (!w)
        return;
    // A copy, because each child's own destruction removes it from this list while the loop runs.
    for (HWND child : std::vector<HWND>(w->children))
        DestroySilently(child);
    // Owned top-level windows go with their owner.
    for (HWND h : TopLevelHandles())
        if (Window* o = FromHandle(h); o && o->owner == hwnd)
            DestroySilently(h);
    // Looked up again so a window already gone by the time the recursion returns ends the call.
    w = FromHandle(hwnd);
    if (!w)
        return;
    DetachFromParent(*w);
    // Only a top-level window holds a menu; a child's menu argument became its id.
    if (w->menu && w->isTopLevel())
        DestroyMenu(w->menu);
    // The peer goes while the Window is still registered, before ForgetWindow frees it.
    w->peer.reset();
    ForgetWindow(hwnd);
}

// One shared state for the test hooks, built on first use.
HookState& Hooks() {
    static HookState state;
    return state;
}

} // namespace win32

using namespace win32;

// ---- Classes ----------------------------------------------------------------------------------

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
    StartToolkit();
    // A class needs a procedure, a name and the size of the extended structure; anything else
    // fails with the invalid-parameter code.
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || wc->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(87); // invalid parameter
        return 0;
    }
    // Names compare case-insensitively, so "Main" and "MAIN" collide.
    if (FindClass(wc->lpszClassName)) {
        SetLastError(1410); // class already exists
        return 0;
    }
    auto c = std::make_unique<WindowClass>();
    c->name = ClassNameOf(wc->lpszClassName);
    c->wc = *wc;
    // The stored copy keeps its name in `name`, not through the caller's pointer.
    c->wc.lpszClassName = nullptr;
    // A string menu name is copied into the class; an integer id stays in the structure, since it
    // is no pointer.
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
        c->menuName = wc->lpszMenuName;
        c->wc.lpszMenuName = nullptr;
    }
    Classes().push_back(std::move(c));
    // The atom comes from the count of registered classes, system ones included: with three
    // classes present the new one gets 0xC004. After UnregisterClassA the count drops, so a later
    // class can get an atom already handed out.
    return static_cast<ATOM>(0xC000 + Classes().size());
}

// Copied field by field into the extended form; the small icon stays null.
ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
    if (!wc)
        return 0;
    WNDCLASSEXA ex{};
    ex.cbSize = sizeof ex;
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return RegisterClassExA(&ex);
}

// A system class is never removed, and a program class is not removed while any window still uses
// it.
BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE) {
    auto& classes = Classes();
    std::string n = ClassNameOf(name);
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (strcasecmp((*it)->name.c_str(), n.c_str()) == 0 && !(*it)->system) {
            for (HWND h : Order())
                if (FromHandle(h)->cls == it->get())
                    return FALSE; // still in use
            classes.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

// The name returned is the caller's own pointer; a string menu name points into the class and
// lasts as long as the class does.
BOOL WINAPI GetClassInfoExA(HINSTANCE, LPCSTR name, WNDCLASSEXA* out) {
    StartToolkit();
    WindowClass* c = FindClass(name);
    if (!c || !out)
        return FALSE;
    *out = c->wc;
    out->lpszClassName = name;
    if (!c->menuName.empty())
        out->lpszMenuName = c->menuName.c_str();
    return TRUE;
}

// Truncates to fit: class "Edit" with max 3 gives "Ed" and returns 2, the count without the
// terminator.
int WINAPI GetClassNameA(HWND hwnd, LPSTR buffer, int max) {
    Window* w = FromHandle(hwnd);
    if (!w || !buffer || max <= 0)
        return 0;
    int n = std::min<int>(static_cast<int>(w->cls->name.size()), max - 1);
    std::memcpy(buffer, w->cls->name.data(), n);
    buffer[n] = 0;
    return n;
}

// Reads the class through one of its windows; an unknown index gives 0.
ULONG_PTR WINAPI GetClassLongPtrA(HWND hwnd, int index) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(w->cls->wc.hbrBackground);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(w->cls->wc.hCursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(w->cls->wc.hIcon);
    case GCLP_HICONSM:
        return reinterpret_cast<ULONG_PTR>(w->cls->wc.hIconSm);
    case GCL_STYLE:
        return w->cls->wc.style;
    default:
        return 0;
    }
}

// ---- Creation ---------------------------------------------------------------------------------

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    StartToolkit();
    // Case-insensitive, as FindClass does; an unknown class fails with its own error code.
    WindowClass* cls = FindClass(className);
    if (!cls) {
        SetLastError(1407); // cannot find window class
        return nullptr;
    }
    Window* parentWindow = FromHandle(parent);
    // A child needs a live parent; a top-level window may name any parent or none.
    if ((style & WS_CHILD) && !parentWindow) {
        SetLastError(1406); // cannot create a top-level child window
        return nullptr;
    }

    auto owned = std::make_unique<Window>();
    Window& w = *owned;
    // The handle exists before any message, so the procedure can use it from WM_NCCREATE on.
    w.hwnd = NewHandle();
    w.cls = cls;
    // Copied from the class, so a later SetWindowLongPtrA with GWLP_WNDPROC changes only this
    // window.
    w.proc = cls->wc.lpfnWndProc;
    w.style = style;
    w.exStyle = exStyle;
    w.instance = instance;
    // The extra bytes are rounded up to whole LONG_PTR slots: 12 bytes with an 8-byte LONG_PTR
    // give 2 slots; a negative count gives none.
    w.extra.resize((std::max(cls->wc.cbWndExtra, 0) + sizeof(LONG_PTR) - 1) / sizeof(LONG_PTR));
    // A top-level window with a caption always has the frame of one.
    if ((style & WS_CAPTION) == WS_CAPTION)
        w.style |= WS_CAPTION;

    if (style & WS_CHILD) {
        w.parent = parent;
        // A child's menu argument is its control id, which GetDlgItem and GetDlgCtrlID use.
        w.id = reinterpret_cast<LONG_PTR>(menu);
        // A child asking for the default position or size gets 0, there being no cascade for
        // children.
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (width == CW_USEDEFAULT)
            width = height = 0;
    } else {
        // The owner of a top-level window is the top-level window of the given parent.
        w.owner = TopLevelOf(parent);
        // An explicit menu wins, then the class's string menu name, then its integer menu id.
        if (menu)
            w.menu = menu;
        else if (!cls->menuName.empty())
            w.menu = LoadMenuA(instance, cls->menuName.c_str());
        else if (cls->wc.lpszMenuName)
            w.menu = LoadMenuA(instance, cls->wc.lpszMenuName);
        int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        // The cascade counter is shared by all top-level windows: positions 26, 52 and on up to
        // 208, then back to 26 for the ninth window.
        if (x == CW_USEDEFAULT) {
            static int cascade = 0;
            x = y = 26 * (1 + cascade++ % 8);
        }
        // Three quarters of the screen: 1024 by 768 gives 768 by 576.
        if (width == CW_USEDEFAULT) {
            width = sw * 3 / 4;
            height = sh * 3 / 4;
        }
    }
    // A child's rectangle is in its parent's client coordinates; a top-level window's is in screen
    // coordinates.
    w.rect = RECT{x, y, x + width, y + height};

    // Registered and ordered before WM_NCCREATE, so FromHandle, IsWindow and the lookups work
    // inside the procedure.
    Windows()[w.hwnd] = std::move(owned);
    Order().push_back(w.hwnd);
    // An owned top-level window is no child of its owner.
    if (parentWindow && (style & WS_CHILD))
        parentWindow->children.push_back(w.hwnd);

    // The toolkit part exists before the first message, so text set in WM_NCCREATE reaches it.
    w.peer = NewPeer(w);
    w.peer->attached();

    HWND hwnd = w.hwnd;
    // Lives on the stack for both sends; the procedure must not keep its address after WM_CREATE.
    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = (style & WS_CHILD) ? menu : w.menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    // A zero from WM_NCCREATE aborts creation: the window gets WM_NCDESTROY but no WM_DESTROY,
    // since WM_CREATE never came, and is then removed without further messages.
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (FromHandle(hwnd)) {
            SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
            DestroySilently(hwnd);
        }
        return nullptr;
    }
    // The procedure may have destroyed the window while handling WM_NCCREATE.
    if (!FromHandle(hwnd))
        return nullptr;
    // A -1 from WM_CREATE destroys the window in full, with WM_DESTROY and WM_NCDESTROY.
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    Window* created = FromHandle(hwnd);
    if (!created)
        return nullptr;
    // Marked created only now, so SetShown sends no WM_SIZE during WM_NCCREATE or WM_CREATE.
    created->created = true;
    RECT client = ClientRectOf(*created);
    // WM_SIZE then WM_MOVE follow WM_CREATE; either may destroy the window, hence the lookup after
    // them.
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(created->rect.left, created->rect.top));
    created = FromHandle(hwnd);
    if (!created)
        return nullptr;
    // A generic window starts invalid with an erase pending, so its first WM_PAINT comes once it
    // is shown; a standard control is drawn by its peer.
    created->invalid = !created->cls->factory;
    created->erasePending = created->invalid;
    // The bit is cleared first so ShowWindow sees a change, sends WM_SHOWWINDOW and marks the
    // window for painting; a top-level window is also activated, a child is not.
    if (created->style & WS_VISIBLE) {
        created->style &= ~WS_VISIBLE;
        ShowWindow(hwnd, created->isTopLevel() ? SW_SHOW : SW_SHOWNA);
    }
    return hwnd;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    // The flag turns a nested call, such as DestroyWindow from inside WM_DESTROY, into a FALSE
    // that does nothing.
    if (!w || w->destroying)
        return FALSE;
    w->destroying = true;
    // Owned windows first, as the platform does.
    for (HWND h : TopLevelHandles())
        if (Window* o = FromHandle(h); o && o->owner == hwnd)
            DestroyWindow(h);
    // Hidden on screen before any message, so the window vanishes at once even if the procedure
    // does more work.
    if (w->peer)
        w->peer->show(SW_HIDE);
    // The focus is dropped without WM_KILLFOCUS, so the window being destroyed is not sent one.
    if (g_focus == hwnd || IsChild(hwnd, g_focus))
        g_focus = nullptr;
    // The window hears WM_DESTROY before its children hear theirs.
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    if (!(w = FromHandle(hwnd)))
        return TRUE;
    // A copy, because each child's destruction removes it from this list; children already being
    // destroyed are skipped.
    for (HWND child : std::vector<HWND>(w->children))
        if (Window* c = FromHandle(child); c && !c->destroying)
            DestroyWindow(child);
    if (!(w = FromHandle(hwnd)))
        return TRUE;
    // Only this window gets WM_NCDESTROY here; children got theirs in their own DestroyWindow, and
    // DestroySilently then frees whatever is left without messages.
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    DestroySilently(hwnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
    return FromHandle(hwnd) != nullptr;
}

// Walks up the parent chain; a window is not its own child, and an owned top-level window is no
// child of its owner, since the walk stops at the first top-level window.
BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
    Window* w = FromHandle(hwnd);
    while (w && !w->isTopLevel()) {
        if (w->parent == parent)
            return TRUE;
        w = FromHandle(w->parent);
    }
    return FALSE;
}

// ---- Window data ------------------------------------------------------------------------------

LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    // A non-negative index first reaches a dialog's own slots, then the extra bytes by slot; an
    // index past the last slot gives 0.
    if (index >= 0) {
        if (w->isDialog && index == DWLP_MSGRESULT)
            return w->dlgMsgResult;
        if (w->isDialog && index == DWLP_DLGPROC)
            return reinterpret_cast<LONG_PTR>(w->dlgProc);
        if (w->isDialog && index == DWLP_USER)
            return w->dlgUser;
        // The index is rounded down to a slot: with an 8-byte LONG_PTR, index 4 and index 0 both
        // read slot 0.
        std::size_t slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
        return slot < w->extra.size() ? w->extra[slot] : 0;
    }
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        // A top-level window reports its owner, a child its parent, as GetParent does.
        return reinterpret_cast<LONG_PTR>(w->isTopLevel() ? w->owner : w->parent);
    case GWLP_ID:
        return w->id;
    // The visible bit comes from whether the peer is hidden, not from the stored style.
    case GWL_STYLE: {
        DWORD style = w->style;
        if (w->peer && !w->peer->hidden())
            style |= WS_VISIBLE;
        return static_cast<LONG>(style);
    }
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA:
        return w->userData;
    default:
        return 0;
    }
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    // The old value is read first, through the same rules, and returned whatever the set does.
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    // An index outside the dialog slots and the extra bytes changes nothing and returns 0.
    if (index >= 0) {
        if (w->isDialog && index == DWLP_MSGRESULT)
            w->dlgMsgResult = value;
        else if (w->isDialog && index == DWLP_DLGPROC)
            w->dlgProc = reinterpret_cast<DLGPROC>(value);
        else if (w->isDialog && index == DWLP_USER)
            w->dlgUser = value;
        else if (std::size_t slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
                 slot < w->extra.size())
            w->extra[slot] = value;
        return old;
    }
    switch (index) {
    // Takes effect with the next SendMessageA to the window.
    case GWLP_WNDPROC:
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWLP_ID:
        w->id = value;
        break;
    case GWL_STYLE: {
        // WS_VISIBLE cannot be changed here: the current bit is kept whatever `value` holds, and
        // ShowWindow is the way to change it.
        DWORD visible = w->style & WS_VISIBLE;
        w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | visible;
        if (w->control)
            w->control->textChanged(*w); // styles such as BS_DEFPUSHBUTTON change the look
        ApplyGeometry(*w);
        if (w->peer)
            w->peer->update();
        break;
    }
    case GWL_EXSTYLE:
        // The edges count in NonClientOf, so the client area changes with them.
        w->exStyle = static_cast<DWORD>(value);
        ApplyGeometry(*w);
        break;
    case GWLP_USERDATA:
        w->userData = value;
        break;
    default:
        break;
    }
    return old;
}

// The pointer-sized value is truncated to LONG.
LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
    return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}

LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

// ---- Relations --------------------------------------------------------------------------------

HWND WINAPI GetParent(HWND hwnd) {
    // A top-level window reports its owner, a child its parent; an unknown handle gives null.
    Window* w = FromHandle(hwnd);
    if (!w)
        return nullptr;
    return w->isTopLevel() ? w->owner : w->parent;
}

// Only a child can move, and only to a live window; it goes to the end of the new parent's list,
// so GW_HWNDLAST finds it there. Returns the old parent.
HWND WINAPI SetParent(HWND child, HWND newParent) {
    Window* w = FromHandle(child);
    Window* p = FromHandle(newParent);
    if (!w || !p || w->isTopLevel())
        return nullptr;
    HWND old = w->parent;
    DetachFromParent(*w);
    w->parent = newParent;
    p->children.push_back(child);
    if (w->peer)
        w->peer->reparented();
    return old;
}

// Siblings are the top-level windows in creation order or the parent's children in list order;
// GW_HWNDFIRST gives the oldest, not the one on top on screen.
HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return nullptr;
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER)
        return w->isTopLevel() ? w->owner : nullptr;
    // A copy, so the iterators stay valid against the lists they came from.
    std::vector<HWND> siblings;
    if (w->isTopLevel())
        siblings = TopLevelHandles();
    else if (Window* p = FromHandle(w->parent))
        siblings = p->children;
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    if (it == siblings.end())
        return nullptr;
    switch (cmd) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == siblings.begin() ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

// With no window, the oldest top-level window; otherwise the first child.
HWND WINAPI GetTopWindow(HWND hwnd) {
    if (!hwnd) {
        auto tops = TopLevelHandles();
        return tops.empty() ? nullptr : tops.front();
    }
    return GetWindow(hwnd, GW_CHILD);
}

HWND WINAPI GetDesktopWindow() {
    // A fixed handle that belongs to no window of ours.
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x8));
}

// Only top-level windows, oldest first; the class compares case-insensitively and the title
// exactly, and a null argument matches anything.
HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName) {
    for (HWND h : TopLevelHandles()) {
        Window* w = FromHandle(h);
        if (className && strcasecmp(w->cls->name.c_str(), ClassNameOf(className).c_str()) != 0)
            continue;
        if (windowName && w->text != windowName)
            continue;
        return h;
    }
    return nullptr;
}

// A top-level window has no control id, so 0.
int WINAPI GetDlgCtrlID(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    return w && !w->isTopLevel() ? static_cast<int>(w->id) : 0;
}

// Searches direct children only, in list order; grandchildren are not found.
HWND WINAPI GetDlgItem(HWND dlg, int id) {
    Window* w = FromHandle(dlg);
    if (!w)
        return nullptr;
    for (HWND c : w->children)
        if (FromHandle(c)->id == id)
            return c;
    return nullptr;
}

// ---- Text ---------------------------------------------------------------------------------------

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
    // Goes through WM_SETTEXT so the window procedure can handle it; a null text is sent as an
    // empty string.
    if (!FromHandle(hwnd))
        return FALSE;
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int max) {
    // Goes through WM_GETTEXT; DefWindowProcA copies at most max - 1 characters and always ends
    // the buffer with a terminator.
    if (!FromHandle(hwnd) || !buffer || max <= 0)
        return 0;
    return static_cast<int>(
        SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
    if (!FromHandle(hwnd))
        return 0;
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// ---- Properties and screen-reader events ------------------------------------------------------

namespace {

// Atoms (a name given as MAKEINTATOM) are not supported: such a name matches nothing.
bool IsPropName(LPCSTR name) {
    // A value up to 0xFFFF is an atom made with MAKEINTATOM and is refused.
    return name && reinterpret_cast<ULONG_PTR>(name) > 0xFFFF;
}

} // namespace

// A name already present gets its data replaced; a new one is appended.
BOOL WINAPI SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
    Window* w = FromHandle(hwnd);
    if (!w || !IsPropName(name))
        return FALSE;
    for (auto& prop : w->props)
        if (prop.first == name) {
            prop.second = data;
            return TRUE;
        }
    w->props.emplace_back(name, data);
    return TRUE;
}

HANDLE WINAPI GetPropA(HWND hwnd, LPCSTR name) {
    Window* w = FromHandle(hwnd);
    if (!w || !IsPropName(name))
        return nullptr;
    for (const auto& prop : w->props)
        if (prop.first == name)
            return prop.second;
    return nullptr;
}

// Returns the data that was stored, or null when the name was not there.
HANDLE WINAPI RemovePropA(HWND hwnd, LPCSTR name) {
    Window* w = FromHandle(hwnd);
    if (!w || !IsPropName(name))
        return nullptr;
    for (auto it = w->props.begin(); it != w->props.end(); ++it)
        if (it->first == name) {
            HANDLE data = it->second;
            w->props.erase(it);
            return data;
        }
    return nullptr;
}

// Passed only to the peer; no window procedure hears of it.
void WINAPI NotifyWinEvent(DWORD event, HWND hwnd, LONG object, LONG child) {
    if (Window* w = FromHandle(hwnd); w && w->peer)
        w->peer->accessibilityEvent(event, object, child);
}

// ---- Visibility and state ------------------------------------------------------------------

BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
    // Returns whether the window was visible before, from the stored style bit.
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    // Any command but SW_HIDE counts as showing, including SW_MINIMIZE.
    bool show = cmd != SW_HIDE;
    // WM_SHOWWINDOW is sent only when visibility changes; the procedure may destroy the window in
    // it, which ends the call.
    if (show != wasVisible)
        SendMessageA(hwnd, WM_SHOWWINDOW, show, 0);
    if (!(w = FromHandle(hwnd)))
        return wasVisible;
    if (show)
        w->style |= WS_VISIBLE;
    else
        w->style &= ~WS_VISIBLE;
    if (w->peer) {
        w->peer->show(show ? cmd : SW_HIDE);
        // Showing a top-level window activates it, except for the commands that show without
        // activating.
        if (show && w->isTopLevel() && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE &&
            cmd != SW_SHOWMINNOACTIVE)
            SetActiveWindow(hwnd);
    }
    // A window that turns visible is marked for painting with an erase, so it is drawn after being
    // hidden.
    if (show && !wasVisible)
        Invalidate(*w, true);
    return wasVisible;
}

// Every window up to the top-level one must have WS_VISIBLE; a hidden parent hides its children,
// and a chain broken by a missing parent gives FALSE.
BOOL WINAPI IsWindowVisible(HWND hwnd) {
    for (Window* w = FromHandle(hwnd); w; w = w->isTopLevel() ? nullptr : FromHandle(w->parent)) {
        if (!(w->style & WS_VISIBLE))
            return FALSE;
        if (w->isTopLevel())
            return TRUE;
    }
    return FALSE;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    // Returns whether the window was disabled before.
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    // A disabled top-level window is only kept from input (a modal box's owner); it does not
    // turn grey as a disabled control does.
    if (w->peer && !w->isTopLevel())
        w->peer->setEnabled(enable != FALSE);
    // A change happened when the old disabled state equals the new enable flag: a disabled window
    // being enabled gets WM_ENABLE, an enabled one being enabled again does not.
    if (wasDisabled == (enable != FALSE))
        SendMessageA(hwnd, WM_ENABLE, enable != FALSE, 0);
    // Disabling a window that holds the focus, or has a child that does, drops the focus without
    // WM_KILLFOCUS.
    if (!enable && (g_focus == hwnd || IsChild(hwnd, g_focus)))
        g_focus = nullptr;
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL WINAPI IsIconic(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    return w && w->peer && w->peer->minimized();
}

BOOL WINAPI IsZoomed(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    return w && w->peer && w->peer->maximized();
}

// ---- Geometry -----------------------------------------------------------------------------------

int WINAPI GetSystemMetrics(int index) {
    // The desktop size comes from the hooks when set, else from the toolkit's screen when that is
    // positive, else from the hooks' defaults.
    StartToolkit();
    HookState& t = Hooks();
    int sw = t.desktopWidth, sh = t.desktopHeight;
    if (!t.desktopSet) {
        const SIZE screen = ScreenSize();
        if (screen.cx > 0 && screen.cy > 0) {
            sw = screen.cx;
            sh = screen.cy;
        }
    }
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return sw;
    case SM_CYSCREEN:
        return sh;
    case SM_CYFULLSCREEN:
        // The full-screen height leaves out one caption.
        return sh - kCaption;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return kScrollBar;
    case SM_CYCAPTION:
        return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return kFixedFrame;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return kSizingFrame;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return kEdge;
    case SM_CYMENU:
        return kMenu;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    default:
        return 0;
    }
}

// Scroll bar styles are ignored, as the platform does. Example: client (0,0,200,100) with
// WS_OVERLAPPEDWINDOW and a menu becomes (-4,-42,204,104).
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect)
        return FALSE;
    NonClient nc = NonClientOf(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle, menu != FALSE);
    rect->left -= nc.left;
    rect->top -= nc.top;
    rect->right += nc.right;
    rect->bottom += nc.bottom;
    return TRUE;
}

// The desktop handle gives the screen; a child's stored rectangle is in its parent's client
// coordinates and is moved to screen coordinates here.
BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    if (!rect)
        return FALSE;
    if (hwnd == GetDesktopWindow()) {
        *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return TRUE;
    }
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    *rect = w->rect;
    if (!w->isTopLevel()) {
        POINT p{0, 0};
        ClientToScreen(w->parent, &p);
        OffsetRect(rect, p.x, p.y);
    }
    return TRUE;
}

// The desktop's client area is the whole screen; a window's client rectangle always starts at
// (0,0).
BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    if (!rect)
        return FALSE;
    if (hwnd == GetDesktopWindow())
        return GetWindowRect(hwnd, rect);
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    *rect = ClientRectOf(*w);
    return TRUE;
}

// Adds, for each level up to the top-level window, its position plus its left and top non-client
// sizes. Example: a WS_OVERLAPPEDWINDOW at (100,50) without a menu has its client origin at
// (104,73).
BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT p) {
    if (!p)
        return FALSE;
    if (hwnd == GetDesktopWindow())
        return TRUE;
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    while (w) {
        NonClient nc = NonClientOf(w->style, w->exStyle, w->menu != nullptr);
        p->x += w->rect.left + nc.left;
        p->y += w->rect.top + nc.top;
        w = w->isTopLevel() ? nullptr : FromHandle(w->parent);
    }
    return TRUE;
}

// Finds the window's client origin on screen and subtracts it.
BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT p) {
    if (!p)
        return FALSE;
    POINT origin{0, 0};
    if (!ClientToScreen(hwnd, &origin))
        return FALSE;
    p->x -= origin.x;
    p->y -= origin.y;
    return TRUE;
}

// A null window means screen coordinates; `points` must hold `count` entries. The return packs the
// x shift in the low word and the y shift in the high word.
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a{0, 0}, b{0, 0};
    if (from)
        ClientToScreen(from, &a);
    if (to)
        ClientToScreen(to, &b);
    for (UINT i = 0; i < count; ++i) {
        points[i].x += a.x - b.x;
        points[i].y += a.y - b.y;
    }
    return MAKELONG(static_cast<WORD>(a.x - b.x), static_cast<WORD>(a.y - b.y));
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    RECT old = w->rect;
    RECT r = old;
    // Moving keeps the size: only the corner changes and the width and height go with it.
    if (!(flags & SWP_NOMOVE)) {
        r.right = x + (r.right - r.left);
        r.bottom = y + (r.bottom - r.top);
        r.left = x;
        r.top = y;
    }
    // A negative size is clamped to 0.
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + std::max(cx, 0);
        r.bottom = r.top + std::max(cy, 0);
    }
    w->rect = r;
    bool moved = r.left != old.left || r.top != old.top;
    bool sized = (r.right - r.left) != (old.right - old.left) ||
                 (r.bottom - r.top) != (old.bottom - old.top);
    ApplyGeometry(*w);
    // Stacking is passed on only for children; HWND_TOP raises and HWND_BOTTOM lowers, other
    // values leave the order.
    if (!(flags & SWP_NOZORDER) && w->peer && !w->isTopLevel()) {
        if (insertAfter == HWND_TOP)
            w->peer->raise();
        else if (insertAfter == HWND_BOTTOM)
            w->peer->lower();
    }
    // Showing and hiding come after the new geometry, so a window shown here appears in its new
    // place.
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    // WM_WINDOWPOSCHANGED is sent only when position or size changed; the structure lives on the
    // stack for the call.
    if (moved || sized) {
        WINDOWPOS pos{hwnd, insertAfter, r.left, r.top, r.right - r.left, r.bottom - r.top, flags};
        SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
    if (!(w = FromHandle(hwnd)))
        return TRUE;
    // WM_MOVE gives the client origin: in screen coordinates for a top-level window, in the
    // parent's client coordinates for a child.
    if (moved) {
        POINT p{0, 0};
        NonClient nc = NonClientOf(w->style, w->exStyle, w->menu != nullptr);
        p.x = w->rect.left + nc.left;
        p.y = w->rect.top + nc.top;
        SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(p.x, p.y));
    }
    if (sized && (w = FromHandle(hwnd))) {
        RECT c = ClientRectOf(*w);
        SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
        // A class with CS_HREDRAW or CS_VREDRAW is repainted on any change of size, in either
        // direction, unless SWP_NOREDRAW was given.
        if ((w = FromHandle(hwnd)) && !(flags & SWP_NOREDRAW) &&
            (w->cls->wc.style & (CS_HREDRAW | CS_VREDRAW)))
            Invalidate(*w, true);
    }
    return TRUE;
}

namespace win32 {
// Tells the window procedure about a move or resize the toolkit has already made: `old` is the
// rectangle from before and w->rect the one now.
void TellPlacedByWindowSystem(HWND hwnd, const RECT& old, bool maximized) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return;
    const RECT now = w->rect;
    const bool moved = now.left != old.left || now.top != old.top;
    const bool sized = (now.right - now.left) != (old.right - old.left) ||
                       (now.bottom - now.top) != (old.bottom - old.top);
    // What the platform tells a window that the user moved or sized.
    WINDOWPOS pos{hwnd,
                  nullptr,
                  now.left,
                  now.top,
                  now.right - now.left,
                  now.bottom - now.top,
                  static_cast<UINT>(SWP_NOZORDER | SWP_NOACTIVATE | (moved ? 0 : SWP_NOMOVE) |
                                    (sized ? 0 : SWP_NOSIZE))};
    SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // Here WM_MOVE gives the client origin in screen coordinates.
    if (moved && (w = FromHandle(hwnd))) {
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    if (sized && (w = FromHandle(hwnd))) {
        RECT c = ClientRectOf(*w);
        // A maximized window reports SIZE_MAXIMIZED; anything else reports SIZE_RESTORED.
        WPARAM kind = maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessageA(hwnd, WM_SIZE, kind, MAKELPARAM(c.right, c.bottom));
        if ((w = FromHandle(hwnd)) && (w->cls->wc.style & (CS_HREDRAW | CS_VREDRAW)))
            Invalidate(*w, true);
    }
}
} // namespace win32

// Keeps the stacking and activation; without `repaint` the class redraw styles are ignored.
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// ---- Focus and activation -------------------------------------------------------------------

namespace win32 {
// `fromToolkit` means the toolkit already moved its focus, so the peer is not told to take it
// again. An unknown or disabled target fails with null and leaves the focus as it was.
HWND MoveFocus(HWND hwnd, bool fromToolkit) {
    HWND old = g_focus;
    if (hwnd == old)
        return old;
    Window* w = FromHandle(hwnd);
    if (hwnd && (!w || (w->style & WS_DISABLED)))
        return nullptr;
    // Set before activating, so DefWindowProcA's WM_ACTIVATE finds the focus already inside the
    // window and does not take it.
    g_focus = hwnd;
    if (hwnd) {
        HWND top = TopLevelOf(hwnd);
        if (top != g_active)
            SetActiveWindow(top);
    }
    // WM_KILLFOCUS names the window gaining the focus; the window losing it hears first.
    if (old && FromHandle(old))
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (g_focus != hwnd)
        return old; // the focus moved on while we were telling the old window
    if ((w = FromHandle(hwnd))) {
        if (!fromToolkit && w->peer)
            w->peer->takeFocus();
        // WM_SETFOCUS names the window that lost the focus, or null.
        SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND FocusHandle() {
    return g_focus;
}
} // namespace win32

// An unknown handle fails; null clears the focus.
HWND WINAPI SetFocus(HWND hwnd) {
    if (hwnd && !FromHandle(hwnd))
        return nullptr;
    return MoveFocus(hwnd, false);
}

// A focus on a window that is gone reads as null.
HWND WINAPI GetFocus() {
    return FromHandle(g_focus) ? g_focus : nullptr;
}

HWND WINAPI GetActiveWindow() {
    return FromHandle(g_active) ? g_active : nullptr;
}

// Only top-level windows or null can be active. The old window hears WA_INACTIVE before the new
// one hears WA_ACTIVE, and each message names the other window.
HWND WINAPI SetActiveWindow(HWND hwnd) {
    HWND old = g_active;
    if (hwnd == old)
        return old;
    Window* w = FromHandle(hwnd);
    if (hwnd && (!w || !w->isTopLevel()))
        return nullptr;
    g_active = hwnd;
    if (old && FromHandle(old))
        SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    if (hwnd && (w = FromHandle(hwnd))) {
        if (w->peer)
            w->peer->activate();
        SendMessageA(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    }
    return old;
}

// TRUE when there was an active window before or the window is now active.
BOOL WINAPI SetForegroundWindow(HWND hwnd) {
    return SetActiveWindow(hwnd) || hwnd == g_active;
}
HWND WINAPI GetForegroundWindow() {
    return GetActiveWindow();
}

// Raises only the peer; the creation order that GetWindow reports stays the same.
BOOL WINAPI BringWindowToTop(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    if (w->peer)
        w->peer->raise();
    return TRUE;
}

// An unknown handle clears the capture; the previous capture is returned either way.
HWND WINAPI SetCapture(HWND hwnd) {
    HWND old = g_capture;
    g_capture = FromHandle(hwnd) ? hwnd : nullptr;
    return old;
}

BOOL WINAPI ReleaseCapture() {
    g_capture = nullptr;
    return TRUE;
}

HWND WINAPI GetCapture() {
    return FromHandle(g_capture) ? g_capture : nullptr;
}

// ---- The default window procedure ------------------------------------------------------------

namespace win32 {
namespace {

// Window::text changed: the peer and the control's own state follow.
void ApplyText(Window& w) {
    // The peer is told first, then the control's own state.
    if (w.peer)
        w.peer->textChanged();
    if (w.control)
        w.control->textChanged(w);
}

} // namespace
} // namespace win32

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // The title from creation is stored without WM_SETTEXT, so the procedure gets no message
        // for it.
        if (cs && cs->lpszName) {
            w->text = cs->lpszName;
            ApplyText(*w);
        }
        return TRUE;
    }
    case WM_SETTEXT:
        // A null text is stored as an empty string.
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        ApplyText(*w);
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // Copies at most wParam - 1 characters: "Hello" with wParam 4 gives "Hel" and returns 3.
        std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
        std::memcpy(buffer, w->text.data(), n);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // An unhandled WM_PAINT goes through BeginPaint and EndPaint like a handled one.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // The class brush is painted by the window's peer whenever it is drawn.
        if (w->peer)
            w->peer->updateClient();
        // Nonzero tells the caller the background was erased, which here means only that the class
        // has a brush.
        return w->cls->wc.hbrBackground ? 1 : 0;
    case WM_CLOSE:
        // Closing destroys the window; a procedure that handles WM_CLOSE itself can keep it.
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are masked off before matching.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_MAXIMIZE);
            return 0;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            return 0;
        case SC_KEYMENU:
            // The menu bar is entered only for a window with a menu, a peer and input enabled.
            if (w->menu && w->peer && IsWindowEnabled(hwnd))
                w->peer->enterMenuBar();
            return 0;
        default:
            return 0;
        }
    case WM_SYSKEYDOWN:
        // F10 alone, as Alt pressed and let go alone, puts the keyboard on the menu bar.
        if (wParam == VK_F10 && !(GetKeyState(VK_SHIFT) & 0x8000) &&
            !(GetKeyState(VK_CONTROL) & 0x8000)) {
            PostMessageA(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
            return 0;
        }
        // Alt+F4 closes the top-level window; a child passes it up to its top-level window.
        // Posting makes the close come after the current message.
        if (wParam == VK_F4 && w->isTopLevel())
            PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        else if (wParam == VK_F4)
            PostMessageA(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SETFONT:
        w->font = reinterpret_cast<HFONT>(wParam);
        if (w->peer)
            w->peer->fontChanged();
        if (w->control)
            w->control->fontChanged(*w);
        // The low word of lParam asks for a redraw.
        if (LOWORD(lParam) && w->peer)
            w->peer->update();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->font);
    case WM_SETICON: {
        // Replaces the small or big icon by wParam and returns the old one; the peer shows the big
        // icon when there is one, else the small.
        HICON old = wParam == ICON_SMALL ? w->iconSmall : w->iconBig;
        (wParam == ICON_SMALL ? w->iconSmall : w->iconBig) = reinterpret_cast<HICON>(lParam);
        if (w->isTopLevel() && w->peer)
            w->peer->iconChanged(w->iconBig ? w->iconBig : w->iconSmall);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        // Edit fields and list boxes get window colours; every other kind gets button face
        // colours.
        bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
        SetTextColor(dc, GetSysColor(window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
        SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    case WM_SETCURSOR:
        // The class cursor is set on the peer when the window is made.
        return FALSE;
    case WM_MOUSEACTIVATE:
        return 1; // MA_ACTIVATE
    case WM_ACTIVATE:
        // An activated window takes the keyboard focus unless one of its own windows has it.
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd) && GetFocus() != hwnd &&
            !IsChild(hwnd, GetFocus()))
            SetFocus(hwnd);
        return 0;
    // The whole window counts as client area.
    case WM_NCHITTEST:
        return HTCLIENT;
    default:
        return 0;
    }
}

// Calls the procedure directly; a null procedure gives 0.
LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc)
        return 0;
    return proc(hwnd, msg, wParam, lParam);
}
