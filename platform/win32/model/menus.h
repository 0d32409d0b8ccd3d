// Menus without a toolkit: the tree behind HMENU (bars, drop-downs, their items and states),
// built from the program's calls or from a menu resource. The backend shows a window's menu
// from this tree and hears of every change to an item through the MenuView it registers.
// Internal to the stand-in and its tests. One thread only (the user-interface thread).
#pragma once

#include "windows.h"
#include "winres.h"

#include <cstdint>
#include <string>
#include <vector>

namespace win32 {

// Menus have handles of a kind of their own in the stand-in's handle tables (handle_table.h).
constexpr unsigned kMenuHandleKind = 8;

struct MenuItem {
    UINT flags = 0; // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_HELP ...
    UINT id = 0;    // commands only
    std::string text;
    HMENU popup = nullptr; // drop-downs only; owned by the item
    // Names the item for the backend, unique for the life of the process (items move within
    // their menu's vector as others are deleted).
    std::uint64_t key = 0;
};

struct Menu {
    bool bar = false;
    std::vector<MenuItem> items;
};

// The backend's side of a shown menu. Registered once by the backend; null (the default, and in
// toolkit-free tests) means that nothing shows menus.
class MenuView {
public:
    virtual ~MenuView() = default;
    // The check mark or enabled state of `item` changed.
    virtual void itemStateChanged(const MenuItem& item) = 0;
    // `item` is being deleted from its menu; it is still valid during the call.
    virtual void itemRemoved(const MenuItem& item) = 0;
};
void SetMenuView(MenuView* view);

// The menu of a handle; null for a destroyed menu or anything that is no menu handle.
Menu* MenuOf(HMENU menu);
// A new menu bar holding the items of a menu resource, drop-downs included.
HMENU BuildMenuFromResource(const RES_MENU& resource);
// Finds an item by position (MF_BYPOSITION in `flags`, in `menu` itself) or by command (in
// `menu` and then its drop-downs, depth first); *owner (may be null) gets the menu holding it.
// The pointer is valid until the menu changes.
MenuItem* FindMenuItem(HMENU menu, UINT item, UINT flags, HMENU* owner = nullptr);
// The chain of menus from `bar` down to the one holding command `id` (path[0] is `bar`) and the
// command's position in the last; false when no item of the tree has that command.
bool MenuItemPath(HMENU bar, UINT id, std::vector<HMENU>& path, int& index);
// The position of drop-down `popup` in `menu`; -1 when it is not one of its items.
int PopupPosition(HMENU menu, HMENU popup);
// The flags WM_MENUSELECT reports for a highlighted item: MF_HILITE and its state.
UINT MenuSelectFlagsOf(const MenuItem& item);

} // namespace win32
