// Menu picks for the test hooks (menu_pick.h), through the menu bar's own menu loop.
#include "menu_pick.h"

#include "menubar.h"
#include "menus.h"
#include "win32_internal.h"

namespace win32 {

// Walks the menu bar the way a user would on the way to command `id`. MenuItemPath gives the chain
// of menus from the bar down to the one that owns the item. Menu mode begins, and each drop-down
// on that chain is then selected in its parent and initialised, in order. The item is highlighted
// last. With `choose`, menu mode ends, and WM_COMMAND is posted only if the item is neither greyed
// nor disabled. With id 0 the path stays empty, so only menu mode begins.
bool PickMenuItem(HWND hwnd, UINT id, bool choose) {
    Window* w = FromHandle(hwnd);
    if (!w || !w->menu)
        return false;
    std::vector<HMENU> path;
    int index = -1;
    if (id != 0 && !MenuItemPath(w->menu, id, path, index))
        return false;
    BeginMenuMode(hwnd);
    for (std::size_t level = 1; level < path.size(); ++level) {
        const int pos = PopupPosition(path[level - 1], path[level]);
        SendMenuSelect(hwnd, static_cast<UINT>(pos), MF_POPUP | MF_HILITE | MF_MOUSESELECT,
                       path[level - 1]);
        InitMenuPopup(hwnd, path[level], pos);
        if (!FromHandle(hwnd))
            return false;
    }
    if (id == 0)
        return true;
    HMENU owner = path.back();
    MenuItem* it = FindMenuItem(owner, id, MF_BYCOMMAND);
    if (!it)
        return false;
    SendMenuSelect(hwnd, id, MenuSelectFlagsOf(*it) | MF_MOUSESELECT, owner);
    if (!choose)
        return true;
    const bool enabled = !(it->flags & (MF_GRAYED | MF_DISABLED));
    EndMenuMode(hwnd);
    if (!enabled)
        return false;
    Post(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return true;
}

} // namespace win32
