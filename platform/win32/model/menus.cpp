// The menu tree (menus.h) and the menu functions that need no window: creation, items, their
// states and texts.
#include "menus.h"

#include "handle_table.h"
#include "resources.h"
#include "window.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace win32 {
namespace {

// Every menu, by handle; lives as long as the process, as menus may outlive every window.
HandleTable<Menu>& Menus() {
    // Allocated with new and never deleted, so the table outlives the destruction of other
    // statics, and menus still exist whatever happens to windows.
    static auto& menus = *new HandleTable<Menu>(kMenuHandleKind);
    return menus;
}

MenuView* g_view = nullptr;
// Counter behind MenuItem::key. Append pre-increments it, so the first item gets key 1, key 0
// never names an item, and keys of deleted items are never reused.
std::uint64_t g_lastKey = 0;

// A new empty menu bar (`bar`) or drop-down; null when the handle table is full.
HMENU NewMenu(bool bar) {
    auto m = std::make_unique<Menu>();
    m->bar = bar;
    return AsHandle<HMENU>(Menus().insert(std::move(m)));
}

// Every item enters a menu through here, from resources and from AppendMenuA alike, so every item
// gets a fresh key even when its text and id repeat another's.
void Append(Menu& menu, MenuItem item) {
    item.key = ++g_lastKey;
    menu.items.push_back(std::move(item));
}

// Drop-downs are built depth first as non-bar menus and owned by their item. A null resource text
// becomes "".
HMENU BuildFromItems(const RES_LIST<RES_MENUITEM>& items, bool bar) {
    HMENU h = NewMenu(bar);
    Menu* m = MenuOf(h);
    if (!m)
        return nullptr;
    for (const RES_MENUITEM& r : items) {
        MenuItem it;
        it.flags = r.flags;
        it.id = r.id;
        it.text = r.text ? r.text : "";
        if (r.flags & MF_POPUP)
            it.popup = BuildFromItems(r.popup, false);
        Append(*m, std::move(it));
    }
    return h;
}

// Only check and enable changes go through here. Deletions are reported by DeleteMenu through
// itemRemoved.
void StateChanged(const MenuItem& item) {
    if (g_view)
        g_view->itemStateChanged(item);
}

} // namespace

void SetMenuView(MenuView* view) {
    g_view = view;
}

Menu* MenuOf(HMENU h) {
    return Menus().find(HandleValue(h));
}

HMENU BuildMenuFromResource(const RES_MENU& resource) {
    return BuildFromItems(resource.items, true);
}

MenuItem* FindMenuItem(HMENU h, UINT item, UINT flags, HMENU* owner) {
    Menu* m = MenuOf(h);
    if (!m)
        return nullptr;
    // By position, only `h` itself is searched, with no descent into drop-downs.
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size())
            return nullptr;
        if (owner)
            *owner = h;
        return &m->items[item];
    }
    // By command, drop-downs and separators never match, since their id field holds no command.
    // This menu's own items are searched before any drop-down, so a command in `h` wins over the
    // same command deeper down.
    for (MenuItem& it : m->items) {
        if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
            if (owner)
                *owner = h;
            return &it;
        }
    }
    for (MenuItem& it : m->items)
        if (it.flags & MF_POPUP)
            if (MenuItem* found = FindMenuItem(it.popup, item, flags, owner))
                return found;
    return nullptr;
}

// On false, the path is left as the caller passed it. Each level pops its own entry, and a failed
// subtree is cut back to `depth`. E.g. bar B whose drop-down P holds command 100 third gives path
// {B, P} and index 2.
bool MenuItemPath(HMENU bar, UINT id, std::vector<HMENU>& path, int& index) {
    Menu* m = MenuOf(bar);
    if (!m)
        return false;
    path.push_back(bar);
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        if (it.flags & MF_POPUP) {
            std::size_t depth = path.size();
            if (MenuItemPath(it.popup, id, path, index))
                return true;
            path.resize(depth);
        } else if (!(it.flags & MF_SEPARATOR) && it.id == id) {
            index = static_cast<int>(i);
            return true;
        }
    }
    path.pop_back();
    return false;
}

int PopupPosition(HMENU menu, HMENU popup) {
    Menu* m = MenuOf(menu);
    if (!m || !popup)
        return -1;
    for (std::size_t i = 0; i < m->items.size(); ++i)
        if ((m->items[i].flags & MF_POPUP) && m->items[i].popup == popup)
            return static_cast<int>(i);
    return -1;
}

// Always includes MF_HILITE; of the item's own flags, only check, gray, disabled and popup pass.
UINT MenuSelectFlagsOf(const MenuItem& it) {
    return MF_HILITE | (it.flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP));
}

namespace {

// Destroys a menu and its drop-downs; a stale handle is ignored.
void DestroyMenuTree(HMENU h) {
    // Children are destroyed before their parent's handle is erased, so every handle in the tree
    // goes stale.
    Menu* m = MenuOf(h);
    if (!m)
        return;
    for (MenuItem& it : m->items)
        if (it.flags & MF_POPUP)
            DestroyMenuTree(it.popup);
    Menus().erase(HandleValue(h));
}

} // namespace

} // namespace win32

using namespace win32;

// The instance is ignored. Each call builds a new, separate tree that the caller owns.
HMENU WINAPI LoadMenuA(HINSTANCE, LPCSTR name) {
    const RES_MENU* res = FindMenuResource(name);
    return res ? BuildMenuFromResource(*res) : nullptr;
}

HMENU WINAPI CreateMenu() {
    return NewMenu(true);
}
HMENU WINAPI CreatePopupMenu() {
    return NewMenu(false);
}

BOOL WINAPI DestroyMenu(HMENU menu) {
    if (!MenuOf(menu))
        return FALSE;
    DestroyMenuTree(menu);
    return TRUE;
}

BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR idNew, LPCSTR text) {
    Menu* m = MenuOf(menu);
    if (!m)
        return FALSE;
    MenuItem it;
    // MF_BYPOSITION only says how to find an item, so it is not stored as item state.
    it.flags = flags & ~(MF_BYPOSITION);
    // With MF_POPUP, idNew carries the drop-down's handle. The item then owns it, and DeleteMenu
    // destroys it with the item.
    if (flags & MF_POPUP)
        it.popup = reinterpret_cast<HMENU>(idNew);
    else
        it.id = static_cast<UINT>(idNew);
    // Separator, bitmap and owner-draw items keep empty text even when `text` is given.
    if (text && !(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)))
        it.text = text;
    Append(*m, std::move(it));
    return TRUE;
}

// A command match skips drop-down items. Otherwise, for a match, the drop-down tree is destroyed,
// then the view is told, then the item is erased.
BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags) {
    Menu* m = MenuOf(menu);
    if (!m)
        return FALSE;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        bool match =
            (flags & MF_BYPOSITION) ? i == position : (!(it.flags & MF_POPUP) && it.id == position);
        if (match) {
            if (it.flags & MF_POPUP)
                DestroyMenuTree(it.popup);
            if (g_view)
                g_view->itemRemoved(it);
            m->items.erase(m->items.begin() + static_cast<long>(i));
            return TRUE;
        }
    }
    if (!(flags & MF_BYPOSITION))
        for (MenuItem& it : m->items)
            if ((it.flags & MF_POPUP) && DeleteMenu(it.popup, position, flags))
                return TRUE;
    return FALSE;
}

// A null `menu` removes the bar. ApplyGeometry runs because the bar changes the client area.
// WM_SIZE is sent only to a created window, with the new client width and height.
BOOL WINAPI SetMenu(HWND hwnd, HMENU menu) {
    Window* w = FromHandle(hwnd);
    if (!w || !w->isTopLevel() || (menu && !MenuOf(menu)))
        return FALSE;
    w->menu = menu;
    if (w->peer)
        w->peer->menuChanged();
    ApplyGeometry(*w);
    if (w->created) {
        RECT c = ClientRectOf(*w);
        SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
    }
    return TRUE;
}

HMENU WINAPI GetMenu(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    return w && w->isTopLevel() ? w->menu : nullptr;
}

BOOL WINAPI DrawMenuBar(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    if (!w || !w->menu)
        return FALSE;
    if (w->peer)
        w->peer->menuChanged();
    ApplyGeometry(*w);
    return TRUE;
}

HMENU WINAPI GetSystemMenu(HWND, BOOL) {
    return nullptr;
}

HMENU WINAPI GetSubMenu(HMENU menu, int pos) {
    Menu* m = MenuOf(menu);
    if (!m || pos < 0 || static_cast<std::size_t>(pos) >= m->items.size())
        return nullptr;
    const MenuItem& it = m->items[static_cast<std::size_t>(pos)];
    return (it.flags & MF_POPUP) ? it.popup : nullptr;
}

int WINAPI GetMenuItemCount(HMENU menu) {
    Menu* m = MenuOf(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

// -1 for a drop-down or a bad position, and 0 for a separator.
UINT WINAPI GetMenuItemID(HMENU menu, int pos) {
    Menu* m = MenuOf(menu);
    if (!m || pos < 0 || static_cast<std::size_t>(pos) >= m->items.size())
        return static_cast<UINT>(-1);
    const MenuItem& it = m->items[static_cast<std::size_t>(pos)];
    if (it.flags & MF_POPUP)
        return static_cast<UINT>(-1);
    return (it.flags & MF_SEPARATOR) ? 0 : it.id;
}

// With no buffer or max <= 0, this returns the full length. Otherwise it copies at most max - 1
// bytes, terminates them, and returns the count copied. E.g. "Open" with max 3 gives "Op" and 2.
int WINAPI GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int max, UINT flags) {
    MenuItem* it = FindMenuItem(menu, item, flags);
    if (!it)
        return 0;
    int len = static_cast<int>(it->text.size());
    if (!buffer || max <= 0)
        return len;
    int n = std::min(len, max - 1);
    std::memcpy(buffer, it->text.data(), static_cast<std::size_t>(n));
    buffer[n] = 0;
    return n;
}

// `check` serves both as the lookup flags (MF_BYPOSITION) and as the new state. The previous
// MF_CHECKED bit is returned, or -1 when no item is found.
DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check) {
    MenuItem* it = FindMenuItem(menu, item, check);
    if (!it)
        return static_cast<DWORD>(-1);
    DWORD old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    StateChanged(*it);
    return old;
}

// Returns the previous gray and disabled bits, or -1 when no item is found. `enable` also selects
// the lookup mode.
BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    MenuItem* it = FindMenuItem(menu, item, enable);
    if (!it)
        return -1;
    BOOL old = static_cast<BOOL>(it->flags & (MF_GRAYED | MF_DISABLED));
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    StateChanged(*it);
    return old;
}

UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = FindMenuItem(menu, item, flags);
    if (!it)
        return static_cast<UINT>(-1);
    UINT state = it->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP |
                              MF_HILITE | MF_MENUBREAK | MF_MENUBARBREAK);
    // For a drop-down, the low byte keeps the flags and the byte above holds its item count. E.g.
    // 5 items put 0x500 over the flags.
    if (it->flags & MF_POPUP)
        state = (state & 0xFF) | (static_cast<UINT>(GetMenuItemCount(it->popup)) << 8);
    return state;
}
