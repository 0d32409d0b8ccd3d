// The menu bar of top-level windows (a QMenuBar in the classic menu-bar height) shown from the
// model's menu tree (menus.h), and the menu messages a window receives while it is used.
#include "menubar.h"

#include "menus.h"
#include "win32_internal.h"
#include "win32_widgets.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>
#include <QTimer>

#include <cstdint>
#include <unordered_map>

namespace win32 {
namespace {

// The actions of the bars shown now, by the key of their item.
std::unordered_map<std::uint64_t, QPointer<QAction>>& Actions() {
    static auto& actions = *new std::unordered_map<std::uint64_t, QPointer<QAction>>;
    return actions;
}

void SyncAction(const MenuItem& it) {
    auto found = Actions().find(it.key);
    if (found == Actions().end())
        return;
    QAction* action = found->second;
    if (!action) {
        Actions().erase(found);
        return;
    }
    bool checked = (it.flags & MF_CHECKED) != 0;
    action->setCheckable(checked);
    action->setChecked(checked);
    action->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
}

void SetAction(const MenuItem& it, QAction* action) {
    Actions()[it.key] = action;
    SyncAction(it);
}

class BarMenuView : public MenuView {
public:
    void itemStateChanged(const MenuItem& item) override { SyncAction(item); }
    void itemRemoved(const MenuItem& item) override {
        auto found = Actions().find(item.key);
        if (found == Actions().end())
            return;
        if (found->second)
            found->second->setVisible(false);
        Actions().erase(found);
    }
};

// ---- The menu loop ------------------------------------------------------------------------

HWND g_loopWindow = nullptr;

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
        BeginMenuMode(hwnd_);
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
        EndMenuMode(hwnd_);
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
            SendMenuSelect(hwnd, static_cast<UINT>(index), MF_POPUP | MF_HILITE | MF_MOUSESELECT,
                           owner);
        };
        QObject::connect(sub, &QMenu::aboutToShow, sub, [hwnd, popup, index, highlight] {
            highlight();
            InitMenuPopup(hwnd, popup, index);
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
        SetAction(it, sub->menuAction());
        return sub->menuAction();
    }
    QAction* a = bar ? bar->addAction(text) : menu->addAction(text);
    UINT id = it.id;
    QObject::connect(a, &QAction::hovered, a, [hwnd, owner, id, menuBar] {
        if (menuBar)
            menuBar->entered();
        HMENU o = owner;
        if (MenuItem* found = FindMenuItem(owner, id, MF_BYCOMMAND, &o))
            SendMenuSelect(hwnd, id, MenuSelectFlagsOf(*found) | MF_MOUSESELECT, o);
    });
    QObject::connect(a, &QAction::triggered, a, [hwnd, id] {
        EndMenuMode(hwnd);
        // A screen reader's action reaches a menu behind a modal box too; the window refuses it.
        if (FromHandle(hwnd) && TakesAccessibleAction(hwnd))
            Post(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    });
    SetAction(it, a);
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

void SendMenuSelect(HWND hwnd, UINT idOrIndex, UINT flags, HMENU menu) {
    SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(idOrIndex, flags), reinterpret_cast<LPARAM>(menu));
}

void BeginMenuMode(HWND hwnd) {
    if (g_loopWindow == hwnd)
        return;
    g_loopWindow = hwnd;
    SendMessageA(hwnd, WM_ENTERMENULOOP, FALSE, 0);
    if (Window* w = FromHandle(hwnd))
        SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(w->menu), 0);
}

void EndMenuMode(HWND hwnd) {
    if (g_loopWindow != hwnd || !hwnd)
        return;
    g_loopWindow = nullptr;
    if (!FromHandle(hwnd))
        return;
    SendMenuSelect(hwnd, 0, 0xFFFF, nullptr);
    SendMessageA(hwnd, WM_EXITMENULOOP, FALSE, 0);
}

void InitMenuPopup(HWND hwnd, HMENU popup, int index) {
    SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(index, FALSE));
    if (Menu* m = MenuOf(popup))
        for (MenuItem& it : m->items)
            SyncAction(it);
}

void AttachMenuBar(Window& w) {
    // The bar shows the model's menus from now on (kept to the end of the process, like them).
    static MenuView* const view = [] {
        auto* v = new BarMenuView;
        SetMenuView(v);
        return v;
    }();
    (void)view;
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

void EnterMenuBar(const Window& w) {
    QMenuBar* bar = MenuBarOf(w);
    if (!bar || !bar->isVisible() || QApplication::activePopupWidget())
        return;
    // The toolkit's bar has no highlight without a drop-down that the keys could move (its
    // keyboard mode depends on the style), so the first drop-down opens: the arrow keys, Enter
    // and Escape work the menus from there.
    auto usable = [](QAction* a) { return a->isVisible() && a->isEnabled() && !a->isSeparator(); };
    // A command on the bar itself (QOREN2's Exit) is passed over: highlighted alone, it would
    // leave the keyboard where it was.
    for (QAction* title : bar->actions())
        if (usable(title) && title->menu()) {
            bar->setActiveAction(title);
            // Its first item highlighted, as when the drop-down is opened by its mnemonic.
            if (QMenu* menu = title->menu(); menu)
                for (QAction* item : menu->actions())
                    if (usable(item)) {
                        menu->setActiveAction(item);
                        break;
                    }
            return;
        }
}

void ResetMenus() {
    g_loopWindow = nullptr;
}

} // namespace win32
