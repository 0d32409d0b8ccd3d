// Menus: the menu model behind HMENU, the menu bar of top-level windows (a QMenuBar in the
// classic menu-bar height), and the menu messages a window receives while it is used.
#include "win32_internal.h"

#include "handle_table.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace win32 {
namespace {

struct MenuItem {
    UINT flags = 0; // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_HELP
    UINT id = 0;
    std::string text;
    HMENU popup = nullptr;
    QPointer<QAction> action; // on the menu bar shown now, if any
};

struct Menu {
    bool bar = false;
    std::vector<MenuItem> items;
};

// Every menu, by handle; lives as long as the process, as menus may outlive every window.
HandleTable<Menu>& Menus() {
    static auto& menus = *new HandleTable<Menu>(kMenuHandleKind);
    return menus;
}

Menu* MenuOf(HMENU h) {
    return Menus().find(HandleValue(h));
}

HMENU NewMenu(bool bar) {
    auto m = std::make_unique<Menu>();
    m->bar = bar;
    return AsHandle<HMENU>(Menus().insert(std::move(m)));
}

// Finds an item by command (searching drop-downs) or by position.
MenuItem* FindItem(HMENU h, UINT item, UINT flags, HMENU* owner = nullptr) {
    Menu* m = MenuOf(h);
    if (!m)
        return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size())
            return nullptr;
        if (owner)
            *owner = h;
        return &m->items[item];
    }
    for (MenuItem& it : m->items) {
        if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
            if (owner)
                *owner = h;
            return &it;
        }
    }
    for (MenuItem& it : m->items)
        if (it.flags & MF_POPUP)
            if (MenuItem* found = FindItem(it.popup, item, flags, owner))
                return found;
    return nullptr;
}

void SyncAction(const MenuItem& it) {
    if (!it.action)
        return;
    bool checked = (it.flags & MF_CHECKED) != 0;
    it.action->setCheckable(checked);
    it.action->setChecked(checked);
    it.action->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
}

HMENU BuildFromResource(const RES_LIST<RES_MENUITEM>& items, bool bar) {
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
            it.popup = BuildFromResource(r.popup, false);
        m->items.push_back(std::move(it));
    }
    return h;
}

// ---- The menu loop ------------------------------------------------------------------------

HWND g_loopWindow = nullptr;

void SendSelect(HWND hwnd, UINT idOrIndex, UINT flags, HMENU menu) {
    SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(idOrIndex, flags), reinterpret_cast<LPARAM>(menu));
}

void BeginLoop(HWND hwnd) {
    if (g_loopWindow == hwnd)
        return;
    g_loopWindow = hwnd;
    SendMessageA(hwnd, WM_ENTERMENULOOP, FALSE, 0);
    if (Window* w = FromHandle(hwnd))
        SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(w->menu), 0);
}

void EndLoop(HWND hwnd) {
    if (g_loopWindow != hwnd || !hwnd)
        return;
    g_loopWindow = nullptr;
    if (!FromHandle(hwnd))
        return;
    SendSelect(hwnd, 0, 0xFFFF, nullptr);
    SendMessageA(hwnd, WM_EXITMENULOOP, FALSE, 0);
}

UINT ItemFlagsForSelect(const MenuItem& it) {
    UINT f = MF_HILITE | (it.flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP));
    return f;
}

void InitPopup(HWND hwnd, HMENU popup, int index) {
    SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(index, FALSE));
    if (Menu* m = MenuOf(popup))
        for (MenuItem& it : m->items)
            SyncAction(it);
}

// The menu bar of a top-level window. The toolkit's bar highlights an item (mouse resting
// on it, Alt pressed alone, Left or Right from a drop-down) without opening a menu loop, and
// drops the highlight again (Escape, the mouse leaving, a click elsewhere) without telling
// anyone. The platform's owner sees every highlight as WM_MENUSELECT and the end of the menu
// mode as WM_MENUSELECT 0xFFFF with no menu, so the bar checks after each of its events
// whether anything is still highlighted or open, and ends the loop when nothing is.
class MenuBar : public QMenuBar {
public:
    MenuBar(QWidget* parent, HWND hwnd) : QMenuBar(parent), hwnd_(hwnd) {}

    // Called when an item of the bar or of a drop-down is highlighted: the menu mode begins
    // (if it has not yet), and a click anywhere outside the menus will end it.
    void entered() {
        BeginLoop(hwnd_);
        if (!watching_) {
            watching_ = true;
            qApp->installEventFilter(this);
        }
    }

    // Ends the loop once no item of the bar is highlighted and no drop-down is open.
    void settle() {
        if (activeAction() || QApplication::activePopupWidget())
            return;
        if (watching_) {
            watching_ = false;
            qApp->removeEventFilter(this);
        }
        EndLoop(hwnd_);
    }

    // Later, once the toolkit has finished moving between drop-downs.
    void settleLater() {
        QPointer<MenuBar> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->settle();
        });
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        bool taken = QMenuBar::eventFilter(object, event);
        if (watching_ && event->type() == QEvent::MouseButtonPress && object != this &&
            !QApplication::activePopupWidget() && activeAction()) {
            // A click outside the menus leaves the menu mode, as Escape does.
            auto* w = qobject_cast<QWidget*>(object);
            if (w && w != this && !isAncestorOf(w)) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QMenuBar::event(&escape);
                if (activeAction())
                    setActiveAction(nullptr);
                settle();
            }
        }
        return taken;
    }

protected:
    bool event(QEvent* e) override {
        bool result = QMenuBar::event(e);
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && hasFocus()) {
            // The bar has the keyboard after Alt alone: every key is the menu's, as in the
            // platform's menu loop. A letter that is no mnemonic does nothing; the toolkit
            // would hand it on to the window below, which would take it as typed input.
            e->accept();
            result = true;
        }
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Leave:
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
            settleLater();
            break;
        default:
            break;
        }
        return result;
    }

    // The highlighted item is drawn highlighted whether or not its drop-down is open (the
    // style alone draws it only for an open drop-down).
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
        QMenuBar::initStyleOption(option, action);
        if (option->state & QStyle::State_Selected)
            option->state |= QStyle::State_Sunken;
    }

private:
    HWND hwnd_;
    bool watching_ = false;
};

MenuBar* BarOf(QWidget* target) {
    for (QWidget* w = target; w; w = w->parentWidget())
        if (auto* bar = dynamic_cast<MenuBar*>(w))
            return bar;
    return nullptr; // a drop-down's parent chain leads to its bar
}

void FillQtMenu(QWidget* target, HWND hwnd, HMENU h);

QAction* AddItem(QWidget* target, HWND hwnd, HMENU owner, int index, MenuItem& it) {
    auto* bar = qobject_cast<QMenuBar*>(target);
    auto* menu = qobject_cast<QMenu*>(target);
    QPointer<MenuBar> menuBar = BarOf(target);
    QString text = FromAnsi(it.text.c_str());
    if (it.flags & MF_SEPARATOR)
        return menu ? menu->addSeparator() : nullptr;
    if (it.flags & MF_POPUP) {
        QMenu* sub = bar ? bar->addMenu(text) : menu->addMenu(text);
        HMENU popup = it.popup;
        auto highlight = [hwnd, index, owner, menuBar] {
            if (menuBar)
                menuBar->entered();
            SendSelect(hwnd, static_cast<UINT>(index), MF_POPUP | MF_HILITE | MF_MOUSESELECT,
                       owner);
        };
        QObject::connect(sub, &QMenu::aboutToShow, sub, [hwnd, popup, index, highlight] {
            highlight();
            InitPopup(hwnd, popup, index);
        });
        // A title highlighted on the bar with its drop-down closed (Alt, Escape from the
        // drop-down, the mouse resting on it) shows the empty prompt of a title too.
        QObject::connect(sub->menuAction(), &QAction::hovered, sub, [sub, highlight] {
            if (!sub->isVisible())
                highlight();
        });
        QObject::connect(sub, &QMenu::aboutToHide, sub, [menuBar] {
            // The loop ends when nothing of the menu is highlighted any more (moving from one
            // drop-down to the next, or to a command on the bar, keeps it going).
            if (menuBar)
                menuBar->settleLater();
        });
        FillQtMenu(sub, hwnd, popup);
        it.action = sub->menuAction();
        SyncAction(it);
        return it.action;
    }
    QAction* a = bar ? bar->addAction(text) : menu->addAction(text);
    UINT id = it.id;
    QObject::connect(a, &QAction::hovered, a, [hwnd, owner, id, menuBar] {
        if (menuBar)
            menuBar->entered();
        HMENU o = owner;
        if (MenuItem* found = FindItem(owner, id, MF_BYCOMMAND, &o))
            SendSelect(hwnd, id, ItemFlagsForSelect(*found) | MF_MOUSESELECT, o);
    });
    QObject::connect(a, &QAction::triggered, a, [hwnd, id] {
        EndLoop(hwnd);
        if (FromHandle(hwnd))
            Post(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    });
    it.action = a;
    SyncAction(it);
    return a;
}

void FillQtMenu(QWidget* target, HWND hwnd, HMENU h) {
    Menu* m = MenuOf(h);
    if (!m)
        return;
    for (std::size_t i = 0; i < m->items.size(); ++i)
        AddItem(target, hwnd, h, static_cast<int>(i), m->items[i]);
}

} // namespace

void AttachMenuBar(Window& w) {
    if (QMenuBar* old = MenuBarOf(w)) {
        old->hide();
        old->deleteLater();
        PeerOf(w)->menuBar = nullptr;
    }
    if (!w.menu || !WidgetOf(w) || !w.isTopLevel())
        return;
    auto* bar = new MenuBar(WidgetOf(w), w.hwnd);
    bar->setNativeMenuBar(false);
    FillQtMenu(bar, w.hwnd, w.menu);
    PeerOf(w)->menuBar = bar;
    bar->show();
}

bool ChooseFromMenuBar(QWidget* widget, int key) {
    QWidget* top = widget ? widget->window() : nullptr;
    Window* w = top ? FromHandle(HandleOfWidget(top)) : nullptr;
    // (A box of the toolkit's own has its owner's handle, but not its menu bar.)
    if (!w || WidgetOf(*w) != top || !MenuBarOf(*w) || !IsWindowEnabled(w->hwnd))
        return false;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->window() != top)
        return false;
    const QKeySequence typed(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key)));
    for (QAction* a : MenuBarOf(*w)->actions()) {
        if (!a->isVisible() || !a->isEnabled() || QKeySequence::mnemonic(a->text()) != typed)
            continue;
        if (a->menu())
            MenuBarOf(*w)->setActiveAction(a);
        else
            a->trigger();
        return true;
    }
    return false;
}

void DestroyMenuTree(HMENU h) {
    Menu* m = MenuOf(h);
    if (!m)
        return;
    for (MenuItem& it : m->items)
        if (it.flags & MF_POPUP)
            DestroyMenuTree(it.popup);
    Menus().erase(HandleValue(h));
}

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

void ResetMenus() {
    g_loopWindow = nullptr;
}

// Test support: a menu pick as the user makes it.
bool PickMenuItem(HWND hwnd, UINT id, bool choose) {
    Window* w = FromHandle(hwnd);
    if (!w || !w->menu)
        return false;
    std::vector<HMENU> path;
    int index = -1;
    if (id != 0 && !MenuItemPath(w->menu, id, path, index))
        return false;
    BeginLoop(hwnd);
    for (std::size_t level = 1; level < path.size(); ++level) {
        // Find the position of path[level] in path[level - 1].
        Menu* parent = MenuOf(path[level - 1]);
        int pos = 0;
        for (std::size_t i = 0; i < parent->items.size(); ++i)
            if (parent->items[i].popup == path[level])
                pos = static_cast<int>(i);
        SendSelect(hwnd, static_cast<UINT>(pos), MF_POPUP | MF_HILITE | MF_MOUSESELECT,
                   path[level - 1]);
        InitPopup(hwnd, path[level], pos);
        if (!FromHandle(hwnd))
            return false;
    }
    if (id == 0)
        return true;
    HMENU owner = path.back();
    MenuItem* it = FindItem(owner, id, MF_BYCOMMAND);
    if (!it)
        return false;
    SendSelect(hwnd, id, ItemFlagsForSelect(*it) | MF_MOUSESELECT, owner);
    if (!choose)
        return true;
    bool enabled = !(it->flags & (MF_GRAYED | MF_DISABLED));
    EndLoop(hwnd);
    if (!enabled)
        return false;
    Post(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return true;
}

void EndMenuLoop(HWND hwnd) {
    EndLoop(hwnd);
}

} // namespace win32

using namespace win32;

HMENU WINAPI LoadMenuA(HINSTANCE, LPCSTR name) {
    const RES_MENU* res = FindMenuResource(name);
    if (!res)
        return nullptr;
    return BuildFromResource(res->items, true);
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
    it.flags = flags & ~(MF_BYPOSITION);
    if (flags & MF_POPUP)
        it.popup = reinterpret_cast<HMENU>(idNew);
    else
        it.id = static_cast<UINT>(idNew);
    if (text && !(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)))
        it.text = text;
    m->items.push_back(std::move(it));
    return TRUE;
}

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
            if (it.action)
                it.action->setVisible(false);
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

BOOL WINAPI SetMenu(HWND hwnd, HMENU menu) {
    Window* w = FromHandle(hwnd);
    if (!w || !w->isTopLevel() || (menu && !MenuOf(menu)))
        return FALSE;
    w->menu = menu;
    AttachMenuBar(*w);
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
    AttachMenuBar(*w);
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

UINT WINAPI GetMenuItemID(HMENU menu, int pos) {
    Menu* m = MenuOf(menu);
    if (!m || pos < 0 || static_cast<std::size_t>(pos) >= m->items.size())
        return static_cast<UINT>(-1);
    const MenuItem& it = m->items[static_cast<std::size_t>(pos)];
    if (it.flags & MF_POPUP)
        return static_cast<UINT>(-1);
    return (it.flags & MF_SEPARATOR) ? 0 : it.id;
}

int WINAPI GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int max, UINT flags) {
    MenuItem* it = FindItem(menu, item, flags);
    if (!it)
        return 0;
    int len = static_cast<int>(it->text.size());
    if (!buffer || max <= 0)
        return len;
    int n = std::min(len, max - 1);
    std::memcpy(buffer, it->text.data(), n);
    buffer[n] = 0;
    return n;
}

DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check) {
    MenuItem* it = FindItem(menu, item, check);
    if (!it)
        return static_cast<DWORD>(-1);
    DWORD old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    SyncAction(*it);
    return old;
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    MenuItem* it = FindItem(menu, item, enable);
    if (!it)
        return -1;
    BOOL old = static_cast<BOOL>(it->flags & (MF_GRAYED | MF_DISABLED));
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    SyncAction(*it);
    return old;
}

UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = FindItem(menu, item, flags);
    if (!it)
        return static_cast<UINT>(-1);
    UINT state = it->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP |
                              MF_HILITE | MF_MENUBREAK | MF_MENUBARBREAK);
    if (it->flags & MF_POPUP)
        state = (state & 0xFF) | (static_cast<UINT>(GetMenuItemCount(it->popup)) << 8);
    return state;
}
