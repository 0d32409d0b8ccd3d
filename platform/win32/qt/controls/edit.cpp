// The "Edit" class: a single-line field on QLineEdit. Keys reach it as messages (so that key
// tables and dialog keys are seen first) and are handed to the field by its procedure. The
// caret stops blinking a few seconds after the last input, so that an idle program costs no CPU.
#include "edit.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleHints>

namespace win32 {
namespace {

constexpr int kBlinkForMs = 3000;
constexpr int kDefaultLimit = 30000;

// A new text the program set replaces the field's (and is no user's change); a new font is
// the field's.
struct EditData : ControlData {
    void textChanged(Window& w) override;
    void fontChanged(Window& w) override;
};

} // namespace

EditWidget::EditWidget(HWND hwnd, QWidget* parent) : FocusControlWidget(hwnd, parent) {
    // Tagged first: what follows may have assistive technology ask for the field's interface,
    // which the toolkit keeps.
    TagWidget(this, hwnd);
    setFocusPolicy(Qt::ClickFocus);
    // No context menu of the toolkit's: its undo, redo and clipboard items would edit the
    // field behind the program's back.
    setContextMenuPolicy(Qt::NoContextMenu);
    setFrame(false);
    setMaxLength(kDefaultLimit);
    idle_.setSingleShot(true);
    idle_.setInterval(kBlinkForMs);
    QObject::connect(&idle_, &QTimer::timeout, this, [this] { setBlinking(false); });
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { onTextChanged(); });
}

void EditWidget::touch() {
    if (FocusHandle() == hwnd) {
        setBlinking(true);
        idle_.start();
    }
}

void EditWidget::setBlinking(bool on) {
    if (blinking == on)
        return;
    blinking = on;
    // The toolkit's caret timer follows the flash time when the field restarts its caret.
    QGuiApplication::styleHints()->setCursorFlashTime(on ? 1000 : 0);
    bool ro = isReadOnly();
    setReadOnly(!ro);
    setReadOnly(ro);
}

void EditWidget::setBorder(int width) {
    border_ = width;
    setTextMargins(border_ + 1, border_, border_ + 1, border_);
    update();
}

void EditWidget::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    if (border_ > 0) {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void EditWidget::stopBlinking() {
    idle_.stop();
    setBlinking(false);
}

void EditWidget::onTextChanged() {
    Window* w = FromHandle(hwnd);
    if (!w)
        return;
    w->text = ToAnsi(text());
    NameAfterLabel(hwnd);
    if (!IsOwnChange(this))
        modified = true;
    touch();
    if (!w->created)
        return; // the text given at creation is no change
    NotifyParent(*w, EN_CHANGE);
}

namespace {

void EditData::textChanged(Window& w) {
    EditWidget* e = WidgetOf<EditWidget>(&w);
    if (!e)
        return;
    if (ToAnsi(e->text()) != w.text) {
        {
            OwnChange own(e);
            e->setText(FromAnsi(w.text.c_str()));
        }
        e->modified = false;
    }
    NameAfterLabel(w.hwnd);
}

void EditData::fontChanged(Window& w) {
    if (EditWidget* e = WidgetOf<EditWidget>(&w))
        e->setFont(FontOfWindow(w));
}

QWidget* CreateEdit(Window& w, QWidget* parent) {
    auto* e = new EditWidget(w.hwnd, parent);
    if (w.style & ES_CENTER)
        e->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else if (w.style & ES_RIGHT)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (w.style & ES_PASSWORD)
        e->setEchoMode(QLineEdit::Password);
    e->setReadOnly(w.style & ES_READONLY);
    if (w.exStyle & WS_EX_CLIENTEDGE) {
        // The sunken edge is left to the style-sheet engine; no field of the programs has one.
        e->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; padding: 0 "
                                        "1px; border: 2px inset gray; }"));
    } else {
        SetFieldColours(e);
        e->setBorder((w.style & WS_BORDER) ? 1 : 0);
    }
    e->setFont(FontOfWindow(w));
    w.control = std::make_unique<EditData>();
    return e;
}

void SelectRange(EditWidget* e, int start, int end) {
    int len = static_cast<int>(e->text().size());
    if (start < 0) {
        e->deselect();
        return;
    }
    if (end < 0 || end > len)
        end = len;
    start = std::min(start, len);
    if (start == end) {
        e->deselect();
        e->setCursorPosition(start);
    } else if (start < end) {
        e->setSelection(start, end - start);
    } else {
        e->setSelection(start, end - start); // caret at the start
    }
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FromHandle(hwnd);
    EditWidget* e = WidgetOf<EditWidget>(w);
    if (!e)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_GETDLGCODE:
        return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_KEYDOWN:
        e->touch();
        switch (wParam) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
        case VK_DELETE:
        case VK_UP:
        case VK_DOWN:
        case VK_INSERT:
            ReplayKeyToWidget(e, WM_KEYDOWN, wParam, lParam);
            break;
        default:
            break;
        }
        return 0;
    case WM_CHAR:
        e->touch();
        // The control characters (Ctrl+A, the clipboard's and undo's) act for Ctrl with the
        // letter alone. With Shift or Alt as well (Ctrl+Shift+Z, Ctrl+Shift+V ...) they do
        // nothing, so that a program whose key table takes these keys leaves no variant of
        // them working in its fields.
        if (wParam < 32 && wParam != 8 && (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_MENU) < 0))
            return 0;
        switch (wParam) {
        case 8:
            ReplayKeyToWidget(e, WM_KEYDOWN, VK_BACK, lParam);
            return 0;
        case 3: // Ctrl+C
            e->copy();
            return 0;
        case 22: // Ctrl+V
            e->paste();
            return 0;
        case 24: // Ctrl+X
            e->cut();
            return 0;
        case 26: // Ctrl+Z
            e->undo();
            return 0;
        case 1: // Ctrl+A
            e->selectAll();
            return 0;
        default:
            if (wParam >= 32 && wParam != 127 && !e->isReadOnly())
                ReplayKeyToWidget(e, WM_CHAR, wParam, lParam);
            return 0;
        }
    case WM_SETFOCUS:
        e->touch();
        NotifyParent(*w, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        e->stopBlinking();
        NotifyParent(*w, EN_KILLFOCUS);
        return 0;
    case WM_GETTEXT: {
        w->text = ToAnsi(e->text());
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(ToAnsi(e->text()).size());
    case EM_GETSEL: {
        int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        int end = e->hasSelectedText() ? e->selectionEnd() : start;
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        return MAKELRESULT(start, end);
    }
    case EM_SETSEL:
        SelectRange(e, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
        return 0;
    case EM_REPLACESEL:
        e->insert(FromAnsi(reinterpret_cast<const char*>(lParam)));
        return 0;
    case EM_LIMITTEXT:
        e->setMaxLength(wParam ? static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE))
                               : 0x7FFFFFFE);
        return 0;
    case EM_GETLIMITTEXT:
        return e->maxLength();
    case EM_GETMODIFY:
        return e->modified;
    case EM_SETMODIFY:
        e->modified = wParam != 0;
        return 0;
    case EM_SETREADONLY:
        e->setReadOnly(wParam != 0);
        if (wParam)
            w->style |= ES_READONLY;
        else
            w->style &= ~ES_READONLY;
        return TRUE;
    case EM_CANUNDO:
        return e->isUndoAvailable();
    case EM_UNDO:
    case WM_UNDO:
        e->undo();
        return TRUE;
    case WM_COPY:
        e->copy();
        return 0;
    case WM_CUT:
        e->cut();
        return 0;
    case WM_PASTE:
        e->paste();
        return 0;
    case WM_CLEAR:
        e->del();
        return 0;
    case WM_ENABLE:
        e->setEnabled(wParam != 0);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

// ---- Accessibility ----------------------------------------------------------------------------

namespace {

// A field as a screen reader reads and edits it: its text, caret and selection. What it
// changes (the text, the caret, the selection) is done only while the field takes a click
// (TakesAccessibleAction); behind a modal box it is refused.
class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(EditWidget* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText), edit_(edit) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Value)
            return QAccessibleWidget::text(t);
        return edit_->echoMode() == QLineEdit::Normal ? edit_->text() : edit_->displayText();
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        setContents(text);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = edit_->isReadOnly();
        s.editable = !edit_->isReadOnly();
        s.passwordEdit = edit_->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }

    void doAction(const QString& name) override {
        if (takes())
            QAccessibleWidget::doAction(name);
    }

    // Text
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && edit_->hasSelectedText()) {
            *start = edit_->selectionStart();
            *end = *start + edit_->selectionLength();
        }
    }
    int selectionCount() const override { return edit_->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0 && takes())
            edit_->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0 || !takes())
            return;
        edit_->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit_->cursorPosition(); }
    void setCursorPosition(int position) override {
        if (takes())
            edit_->setCursorPosition(position);
    }
    QString text(int start, int end) const override {
        return text(QAccessible::Value).mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(edit_->text().size()); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        if (edit_->echoMode() != QLineEdit::Normal)
            return none(start, end);
        return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        if (edit_->echoMode() != QLineEdit::Normal)
            return none(start, end);
        return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        if (edit_->echoMode() != QLineEdit::Normal)
            return none(start, end);
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }
    // The character's box on the screen, measured from the caret.
    QRect characterRect(int offset) const override {
        const QString all = text(QAccessible::Value);
        if (offset < 0 || offset >= all.size())
            return {};
        const QFontMetrics fm(edit_->font());
        const int caret = edit_->cursorPosition();
        const int x = edit_->caretRect().center().x() + fm.horizontalAdvance(all.left(offset)) -
                      fm.horizontalAdvance(all.left(caret));
        QRect r(x, edit_->textMargins().top(), fm.horizontalAdvance(all.at(offset)), fm.height());
        r.moveTo(edit_->mapToGlobal(r.topLeft()));
        return r;
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint p = edit_->mapFromGlobal(point);
        return edit_->rect().contains(p) ? edit_->cursorPositionAt(p) : -1;
    }
    void scrollToSubstring(int, int end) override { setCursorPosition(end); }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // EditableText
    void deleteText(int start, int end) override {
        setContents(edit_->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        setContents(edit_->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override {
        setContents(edit_->text().replace(start, end - start, text));
    }

private:
    bool takes() const { return TakesAccessibleAction(edit_->hwnd); }

    // A new text as typed: the program is told of the change.
    void setContents(const QString& text) {
        if (!edit_->isReadOnly() && takes())
            edit_->setText(text.left(edit_->maxLength()));
    }

    static QString none(int* start, int* end) {
        *start = *end = -1;
        return {};
    }

    EditWidget* edit_;
};

} // namespace

QAccessibleInterface* EditFieldAccessible(QObject* object) {
    auto* edit = dynamic_cast<EditWidget*>(object);
    return edit ? new EditAccessible(edit) : nullptr;
}

void RegisterEditClass() {
    RegisterSystemClass("Edit", EditProc, CreateEdit, 0, 32513);
}

} // namespace win32
