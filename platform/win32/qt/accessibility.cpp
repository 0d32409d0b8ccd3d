// What a screen reader reads through the toolkit's accessibility bridge (win32_widgets.h).
#include "commctrl.h"
#include "win32_widgets.h"

#include <QAccessibleWidget>
#include <QApplication>

#include <algorithm>
#include <functional>

#include <strings.h>

namespace win32 {

// ---- Accessibility ----------------------------------------------------------------------------

namespace {

bool IsClass(const Window& w, const char* name) {
    return strcasecmp(w.cls->name.c_str(), name) == 0;
}

bool IsTextStatic(const Window& w) {
    if (!IsClass(w, "Static"))
        return false;
    const DWORD type = w.style & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
           type == SS_LEFTNOWORDWRAP;
}

// Runs `action` from the message loop, after the accessibility request that asked for it has
// been answered: the program's handlers may open a modal box.
void Later(std::function<void()> action) {
    QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

// Windows of ours: frames and dialogs, child windows, push buttons, statics, the status bar
// and its panes, the tool bar. The focus is the stand-in's, not the toolkit's.
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget* widget, HWND hwnd, QAccessible::Role role)
        : QAccessibleWidget(widget, role), hwnd_(hwnd) {}

    QString text(QAccessible::Text t) const override {
        Window* w = FromHandle(hwnd_);
        if (t == QAccessible::Name && w && IsClass(*w, "Static") &&
            (w->style & SS_TYPEMASK) == SS_ICON)
            return {}; // the text of an icon static names its resource, not a thing to read
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        Window* w = FromHandle(hwnd_);
        if (!w)
            return s;
        s.focused = FocusHandle() == hwnd_ && s.focusable;
        if (role() == QAccessible::PushButton) {
            const LRESULT button = SendMessageA(hwnd_, BM_GETSTATE, 0, 0);
            s.pressed = (button & BST_PUSHED) != 0;
            s.defaultButton = (w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        }
        if (role() == QAccessible::Dialog)
            s.modal = w->owner && !IsWindowEnabled(w->owner);
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (role() == QAccessible::PushButton)
            names << pressAction();
        if (state().focusable)
            names << setFocusAction();
        return names;
    }

    void doAction(const QString& name) override {
        HWND hwnd = hwnd_;
        if (name == pressAction() && role() == QAccessible::PushButton) {
            if (IsWindowEnabled(hwnd))
                PostMessageA(hwnd, BM_CLICK, 0, 0);
        } else if (name == setFocusAction()) {
            Later([hwnd] {
                if (FromHandle(hwnd))
                    SetFocus(hwnd);
            });
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    HWND hwnd_;
};

QAccessible::Role RoleOf(const Window& w) {
    if (!w.cls->factory) {
        if (w.isTopLevel())
            return w.isDialog || (w.exStyle & WS_EX_DLGMODALFRAME) ? QAccessible::Dialog
                                                                   : QAccessible::Window;
        return QAccessible::Pane;
    }
    if (IsClass(w, "Button")) {
        switch (w.style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
            return QAccessible::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return QAccessible::RadioButton;
        case BS_GROUPBOX:
            return QAccessible::Grouping;
        default:
            return QAccessible::PushButton;
        }
    }
    if (IsClass(w, "Static"))
        return (w.style & SS_TYPEMASK) == SS_ICON ? QAccessible::Graphic : QAccessible::StaticText;
    if (IsClass(w, TOOLBARCLASSNAMEA))
        return QAccessible::ToolBar;
    if (IsClass(w, STATUSCLASSNAMEA))
        return QAccessible::StatusBar;
    return QAccessible::NoRole;
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || dynamic_cast<ClientWidget*>(widget))
        return nullptr; // a client area stays the toolkit's filler
    if (QAccessibleInterface* button = ToolbarButtonAccessible(object))
        return button;
    // A window's own widget carries its handle (from the moment the control makes it: the
    // toolkit may ask while the window is still being created, and keeps what it got).
    const QVariant tag = widget->property("win32.hwnd");
    if (!tag.isValid()) {
        // The panes of a status bar read as labels; other parts (scroll bars, a list's
        // viewport) are the toolkit's.
        QWidget* parent = widget->parentWidget();
        const QVariant parentTag = parent ? parent->property("win32.hwnd") : QVariant();
        Window* bar = FromHandle(reinterpret_cast<HWND>(parentTag.value<quintptr>()));
        if (parentTag.isValid() && bar && IsClass(*bar, STATUSCLASSNAMEA))
            return new WindowAccessible(widget, bar->hwnd, QAccessible::StaticText);
        return nullptr;
    }
    HWND hwnd = reinterpret_cast<HWND>(tag.value<quintptr>());
    Window* w = FromHandle(hwnd);
    if (!w)
        return nullptr;
    if (IsClass(*w, "Edit") || IsClass(*w, "ListBox")) {
        // The toolkit's own interface, named after the control's label.
        if (WidgetOf(*w))
            NameAfterLabel(hwnd);
        return nullptr;
    }
    QAccessible::Role role = RoleOf(*w);
    return role == QAccessible::NoRole ? nullptr : new WindowAccessible(widget, hwnd, role);
}

} // namespace

void InstallAccessibility() {
    QAccessible::installFactory(Factory);
}

namespace {

// The text of the static label that names a control without a text of its own (an edit field
// or a list): the nearest visible text static of the same parent that ends just above the
// control and overlaps it horizontally, or that stands just left of it on the same line, as
// a form is laid out. '&' marks removed; empty when there is none.
QString LabelOfControl(HWND control) {
    Window* c = FromHandle(control);
    Window* parent = c ? FromHandle(c->parent) : nullptr;
    if (!parent)
        return {};
    const RECT& r = c->rect;
    const Window* best = nullptr;
    int bestGap = 0;
    for (HWND h : parent->children) {
        Window* s = FromHandle(h);
        if (!s || h == control || !IsTextStatic(*s) || s->text.empty() || !(s->style & WS_VISIBLE))
            continue;
        const RECT& l = s->rect;
        const int height = std::max<int>(l.bottom - l.top, 1);
        const bool overlapsColumn = l.left < r.right && l.right > r.left;
        const bool overlapsLine = l.top < r.bottom && l.bottom > r.top;
        int gap = 0;
        if (overlapsColumn && l.bottom <= r.top + 2)
            gap = r.top - l.bottom; // above
        else if (overlapsLine && l.right <= r.left + 2)
            gap = r.left - l.right; // to the left
        else
            continue;
        if (gap > 2 * height)
            continue;
        if (!best || gap < bestGap) {
            best = s;
            bestGap = gap;
        }
    }
    return best ? WithoutMnemonics(best->text) : QString();
}

} // namespace

QString WithoutMnemonics(const std::string& text) {
    QString s = FromAnsi(text.c_str());
    s.replace(QLatin1String("&&"), QLatin1String("\x01"));
    s.remove('&');
    s.replace('\x01', '&');
    return s;
}

void NameAfterLabel(HWND control) {
    Window* c = FromHandle(control);
    QWidget* widget = c ? WidgetOf(*c) : nullptr;
    if (!widget)
        return;
    QString label = LabelOfControl(control);
    // A field without a label is known by its text.
    if (label.isEmpty() && IsClass(*c, "Edit"))
        label = FromAnsi(c->text.c_str());
    if (widget->accessibleName() != label)
        widget->setAccessibleName(label);
}

void UpdateLabelledNames(HWND parent) {
    Window* p = FromHandle(parent);
    if (!p)
        return;
    for (HWND h : std::vector<HWND>(p->children))
        if (Window* c = FromHandle(h); c && (IsClass(*c, "Edit") || IsClass(*c, "ListBox")))
            NameAfterLabel(h);
}

void NotifyAccessibleState(QWidget* widget, void (*mark)(QAccessible::State&)) {
    if (!widget || !QAccessible::isActive())
        return;
    QAccessible::State changed;
    mark(changed);
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace win32
