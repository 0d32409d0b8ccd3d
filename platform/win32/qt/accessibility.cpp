// What a screen reader reads through the toolkit's accessibility bridge (win32_widgets.h).
#include "commctrl.h"
#include "win32_widgets.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>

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

// A multi-line push button sunk into a client edge, as a field is, shows content rather than a
// caption (a calculator's display): it is read as multi-line read-only text, line by line, and
// keeps its press action.
bool IsDisplayButton(const Window& w) {
    const DWORD type = w.style & BS_TYPEMASK;
    return IsClass(w, "Button") && (w.style & BS_MULTILINE) && (w.exStyle & WS_EX_CLIENTEDGE) &&
           (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// A dialog with nothing to fill in or choose, only texts, pictures and push buttons (an About
// box), is read as an alert: a screen reader reads all its texts when it appears, the short
// ones too, which it leaves out of a dialog as likely labels of fields.
bool OnlyTellsSomething(const Window& dialog) {
    bool hasText = false;
    for (HWND h : dialog.children) {
        const Window* c = FromHandle(h);
        if (!c)
            continue;
        if (IsClass(*c, "Static")) {
            hasText = hasText || IsTextStatic(*c);
            continue;
        }
        const DWORD type = c->style & BS_TYPEMASK;
        if (!IsClass(*c, "Button") || (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON))
            return false;
    }
    return hasText;
}

} // namespace

bool TakesAccessibleAction(HWND hwnd) {
    if (!IsWindowEnabled(hwnd) || !IsWindowEnabled(TopLevelOf(hwnd)))
        return false;
    Window* w = FromHandle(hwnd);
    QWidget* own = w ? WidgetOf(*w) : nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    return !modal || (own && own->window() == modal->window());
}

namespace {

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
        if (t == QAccessible::Name && w) {
            // A name the program gave (window property "AccName") in place of the text.
            if (const auto* name = static_cast<const char*>(GetPropA(hwnd_, "AccName")))
                return FromAnsi(name);
            if (IsClass(*w, "Static") && (w->style & SS_TYPEMASK) == SS_ICON)
                return {}; // the text of an icon static names its resource, not a thing to read
            if (IsDisplayButton(*w))
                return {}; // its text is its content, read through the text interface
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::Role role() const override {
        const QAccessible::Role own = QAccessibleWidget::role();
        Window* w = FromHandle(hwnd_);
        return own == QAccessible::Dialog && w && OnlyTellsSomething(*w) ? QAccessible::AlertMessage
                                                                         : own;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        Window* w = FromHandle(hwnd_);
        if (!w)
            return s;
        s.focused = FocusHandle() == hwnd_ && s.focusable;
        if (role() == QAccessible::EditableText) {
            s.readOnly = true;
            s.multiLine = true;
            s.editable = false;
        }
        if (role() == QAccessible::PushButton || role() == QAccessible::EditableText) {
            const LRESULT button = SendMessageA(hwnd_, BM_GETSTATE, 0, 0);
            s.pressed = (button & BST_PUSHED) != 0;
            s.defaultButton =
                (w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && role() == QAccessible::PushButton;
        }
        if (role() == QAccessible::Dialog || role() == QAccessible::AlertMessage)
            s.modal = w->owner && !IsWindowEnabled(w->owner);
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (pressable())
            names << pressAction();
        if (state().focusable)
            names << setFocusAction();
        return names;
    }

    void doAction(const QString& name) override {
        HWND hwnd = hwnd_;
        if (!TakesAccessibleAction(hwnd))
            return;
        if (name == pressAction() && pressable()) {
            PostMessageA(hwnd, BM_CLICK, 0, 0);
        } else if (name == setFocusAction()) {
            Later([hwnd] {
                if (FromHandle(hwnd) && TakesAccessibleAction(hwnd))
                    SetFocus(hwnd);
            });
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    HWND hwnd() const { return hwnd_; }

private:
    bool pressable() const {
        return role() == QAccessible::PushButton || role() == QAccessible::EditableText;
    }

    HWND hwnd_;
};

// Read-only text for a screen reader, over a plain text the subclass gives (lines end with
// '\n'): read whole, by line or by word; the caret and one selection are the subclass's.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    void selection(int index, int* start, int* end) const override {
        const bool has = index == 0 && selectionCount() == 1;
        *start = has ? selected().first : 0;
        *end = has ? selected().second : 0;
    }
    int selectionCount() const override {
        const auto [start, end] = selected();
        return end > start && end <= characterCount() ? 1 : 0;
    }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString all = content();
        const int size = static_cast<int>(all.size());
        start = std::clamp(start, 0, size);
        end = std::clamp(end < 0 ? size : end, start, size);
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(content().size()); }
    // A line with its line feed, as a screen reader asks for it.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
        const QString all = content();
        const int size = static_cast<int>(all.size());
        offset = std::clamp(offset, 0, size);
        *start = offset == 0 ? 0 : static_cast<int>(all.lastIndexOf('\n', offset - 1)) + 1;
        const int feed = static_cast<int>(all.indexOf('\n', offset));
        *end = feed < 0 ? size : feed + 1;
        return all.mid(*start, *end - *start);
    }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // No attributes, over the whole text (a reader builds a line from these runs).
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

protected:
    virtual QString content() const = 0;
    virtual std::pair<int, int> selected() const = 0; // start, end; empty: none
};

// A display button (IsDisplayButton) read as text. The program names a line to be read out
// now with NotifyWinEvent, which reports that line as written anew and selects it, so that a
// screen reader reads it as it reads a changed line of a focused text.
class DisplayAccessible : public WindowAccessible, public ReadOnlyText {
public:
    DisplayAccessible(QWidget* widget, HWND hwnd)
        : WindowAccessible(widget, hwnd, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return WindowAccessible::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return content();
        return WindowAccessible::text(t);
    }
    using ReadOnlyText::text;

    // Reads line `line` (from 1) out: a text change of that line, with the line selected.
    void announceLine(int line) {
        const QString all = content();
        int start = 0;
        for (int i = 1; i < line && start >= 0; ++i) {
            start = all.indexOf('\n', start);
            if (start >= 0)
                ++start;
        }
        if (start < 0 || line < 1)
            return;
        int end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        selection_ = {start, end};
        QAccessibleTextInsertEvent inserted(widget(), start, all.mid(start, end - start));
        QAccessible::updateAccessibility(&inserted);
        QAccessibleTextSelectionEvent selected(widget(), start, end);
        QAccessible::updateAccessibility(&selected);
    }

    int cursorPosition() const override { return selectionCount() ? selection_.first : 0; }

protected:
    QString content() const override {
        Window* w = FromHandle(hwnd());
        QString s = w ? FromAnsi(w->text.c_str()) : QString();
        s.remove('\r');
        return s;
    }
    std::pair<int, int> selected() const override { return selection_; }

private:
    std::pair<int, int> selection_{0, 0};
};

// The help viewer's text: the toolkit reads a read-only rich text as a label, which a screen
// reader reads whole and cannot move through; as read-only text it is read line by line, and
// the caret the arrow keys move is the reader's.
class HelpTextAccessible : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit HelpTextAccessible(QTextEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText), edit_(edit) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.editable = false;
        return s;
    }
    int cursorPosition() const override { return edit_ ? edit_->textCursor().position() : 0; }

protected:
    QString content() const override {
        // The document's paragraph and line separators as line feeds.
        return edit_ ? edit_->toPlainText() : QString();
    }
    std::pair<int, int> selected() const override {
        if (!edit_)
            return {0, 0};
        const QTextCursor c = edit_->textCursor();
        return {c.selectionStart(), c.selectionEnd()};
    }

private:
    QPointer<QTextEdit> edit_;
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
    if (auto* help = qobject_cast<QTextBrowser*>(widget); help && help->isReadOnly())
        return new HelpTextAccessible(help);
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
        // Named after the control's label; a list keeps the toolkit's own interface.
        if (WidgetOf(*w))
            NameAfterLabel(hwnd);
        return IsClass(*w, "Edit") ? EditFieldAccessible(widget) : nullptr;
    }
    if (IsDisplayButton(*w))
        return new DisplayAccessible(widget, hwnd);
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

void AccessibilityEvent(const Window& w, DWORD event, LONG object, LONG child) {
    if (event != EVENT_OBJECT_LIVEREGIONCHANGED || object != OBJID_CLIENT || child <= 0 ||
        !IsDisplayButton(w) || !QAccessible::isActive())
        return;
    QWidget* widget = WidgetOf(w);
    QAccessibleInterface* iface = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    if (auto* display = dynamic_cast<DisplayAccessible*>(iface))
        display->announceLine(child);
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
