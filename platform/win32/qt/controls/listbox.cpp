// The "ListBox" class on QListWidget: items kept with their data, LBS_SORT ordering by the
// names folded to lower case (so "^", "[", "(" and digits come before letters), selection
// notifications for the user's changes only.
#include "control.h"

#include <QListWidget>

#include <cstring>

namespace win32 {
namespace {

// The platform's list order: names compared with letters folded to lower case.
int CompareFolded(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

struct Item {
    std::string text;
    LPARAM data = 0;
};

// A new font is the list's; a list is read by the name of its label, not by its (empty)
// window text.
struct ListBoxData : ControlData {
    void textChanged(Window& w) override;
    void fontChanged(Window& w) override;
};

// The list's selection: besides the program's own changes (OwnChange on the list), only what
// a click could do is done. Assistive technology selects through the view's selection model
// (an item's toggle action, the list's selection interface); behind a modal box that is
// refused, as a click is.
class SelectionModel : public QItemSelectionModel {
public:
    SelectionModel(QAbstractItemModel* model, QWidget* list, HWND hwnd)
        : QItemSelectionModel(model, list), list_(list), hwnd_(hwnd) {}

    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
        if (takes())
            QItemSelectionModel::select(index, command);
    }
    void select(const QItemSelection& selection,
                QItemSelectionModel::SelectionFlags command) override {
        if (takes())
            QItemSelectionModel::select(selection, command);
    }

private:
    bool takes() const { return IsOwnChange(list_) || TakesAccessibleAction(hwnd_); }

    QWidget* list_;
    HWND hwnd_;
};

class ListWidget : public FocusControlWidget<QListWidget> {
public:
    ListWidget(HWND hwnd, QWidget* parent) : FocusControlWidget(hwnd, parent) {
        QItemSelectionModel* toolkits = selectionModel();
        setSelectionModel(new SelectionModel(model(), this, hwnd));
        delete toolkits;
        setFocusPolicy(Qt::ClickFocus);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setUniformItemSizes(true);
        QObject::connect(this, &QListWidget::currentRowChanged, this, [this](int) {
            if (!IsOwnChange(this))
                notify(LBN_SELCHANGE);
        });
        QObject::connect(this, &QListWidget::itemDoubleClicked, this,
                         [this](QListWidgetItem*) { notify(LBN_DBLCLK); });
        // An item selected without the caret moving with it (assistive technology selecting
        // an item by its action) is the user's choice as a click is: the caret follows, and
        // the parent is told. Looked at once the toolkit has finished the change, since a
        // click or an arrow key moves the caret right after the selection.
        QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (IsOwnChange(this))
                return;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const QModelIndexList rows = selectionModel()->selectedRows();
                    if (rows.size() == 1 && rows.front().row() != currentRow())
                        setCurrentRow(rows.front().row());
                },
                Qt::QueuedConnection);
        });
    }

    std::vector<Item> items;

    void notify(WORD code) {
        Window* w = FromHandle(hwnd);
        if (w && (w->style & LBS_NOTIFY))
            PostNotification(hwnd, code);
    }

    void setCurrent(int row) {
        OwnChange own(this);
        if (row < 0) {
            clearSelection();
            setCurrentRow(-1);
        } else {
            setCurrentRow(row);
        }
    }

protected:
    // The view makes its first row current when it gets the focus; that is no user's choice.
    void takeToolkitFocus(QFocusEvent* e) override {
        OwnChange own(this);
        QListWidget::focusInEvent(e);
    }
};

void ListBoxData::textChanged(Window& w) {
    NameAfterLabel(w.hwnd);
}

void ListBoxData::fontChanged(Window& w) {
    if (ListWidget* l = WidgetOf<ListWidget>(&w))
        l->setFont(FontOfWindow(w));
}

QWidget* CreateListBox(Window& w, QWidget* parent) {
    auto* l = new ListWidget(w.hwnd, parent);
    if (w.exStyle & WS_EX_CLIENTEDGE)
        l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    else if (w.style & WS_BORDER)
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
    else
        l->setFrameStyle(QFrame::NoFrame);
    l->setVerticalScrollBarPolicy((w.style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn
                                  : (w.style & WS_VSCROLL)        ? Qt::ScrollBarAsNeeded
                                                                  : Qt::ScrollBarAlwaysOff);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setFont(FontOfWindow(w));
    SetFieldColours(l);
    w.control = std::make_unique<ListBoxData>();
    return l;
}

int Insert(ListWidget* l, int index, const char* text, bool sorted) {
    std::string s = text ? text : "";
    int count = static_cast<int>(l->items.size());
    if (sorted) {
        index = count;
        for (int i = 0; i < count; ++i) {
            if (CompareFolded(s, l->items[static_cast<std::size_t>(i)].text) < 0) {
                index = i;
                break;
            }
        }
    } else if (index < 0 || index > count) {
        if (index > count)
            return LB_ERR;
        index = count;
    }
    l->items.insert(l->items.begin() + index, Item{s, 0});
    {
        OwnChange own(l);
        l->insertItem(index, FromAnsi(s.c_str()));
    }
    return index;
}

int Find(ListWidget* l, WPARAM start, const char* text, bool exact) {
    if (!text)
        return LB_ERR;
    int count = static_cast<int>(l->items.size());
    if (count == 0)
        return LB_ERR;
    int first = static_cast<int>(static_cast<INT_PTR>(start));
    first = (first < 0 || first >= count) ? 0 : first + 1;
    std::string wanted = text;
    for (int k = 0; k < count; ++k) {
        int i = (first + k) % count;
        const std::string& item = l->items[static_cast<std::size_t>(i)].text;
        if (exact ? CompareFolded(item, wanted) == 0
                  : item.size() >= wanted.size() &&
                        CompareFolded(item.substr(0, wanted.size()), wanted) == 0)
            return i;
    }
    return LB_ERR;
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FromHandle(hwnd);
    ListWidget* l = WidgetOf<ListWidget>(w);
    if (!l)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    const int count = static_cast<int>(l->items.size());
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    const bool valid = index >= 0 && index < count;
    switch (msg) {
    case LB_ADDSTRING:
        return Insert(l, -1, reinterpret_cast<const char*>(lParam), (w->style & LBS_SORT) != 0);
    case LB_INSERTSTRING:
        return Insert(l, index, reinterpret_cast<const char*>(lParam), false);
    case LB_DELETESTRING:
        if (!valid)
            return LB_ERR;
        l->items.erase(l->items.begin() + index);
        {
            OwnChange own(l);
            delete l->takeItem(index);
        }
        return count - 1;
    case LB_RESETCONTENT:
        l->items.clear();
        {
            OwnChange own(l);
            l->clear();
        }
        // An emptied list starts again at its top: the view would otherwise keep the old
        // scroll offset and show the refilled list from the middle.
        l->verticalScrollBar()->setValue(0);
        l->horizontalScrollBar()->setValue(0);
        return 0;
    case LB_GETCOUNT:
        return count;
    case LB_GETCURSEL: {
        int row = l->currentRow();
        return row >= 0 && l->currentItem() && l->currentItem()->isSelected() ? row : LB_ERR;
    }
    case LB_SETCURSEL:
        l->setCurrent(valid ? index : -1);
        return valid ? index : LB_ERR;
    case LB_GETTEXT: {
        if (!valid)
            return LB_ERR;
        const std::string& s = l->items[static_cast<std::size_t>(index)].text;
        if (lParam)
            std::memcpy(reinterpret_cast<char*>(lParam), s.c_str(), s.size() + 1);
        return static_cast<LRESULT>(s.size());
    }
    case LB_GETTEXTLEN:
        return valid ? static_cast<LRESULT>(l->items[static_cast<std::size_t>(index)].text.size())
                     : LB_ERR;
    case LB_FINDSTRINGEXACT:
        return Find(l, wParam, reinterpret_cast<const char*>(lParam), true);
    case LB_FINDSTRING:
        return Find(l, wParam, reinterpret_cast<const char*>(lParam), false);
    case LB_SELECTSTRING: {
        int found = Find(l, wParam, reinterpret_cast<const char*>(lParam), false);
        if (found != LB_ERR)
            l->setCurrent(found);
        return found;
    }
    case LB_GETITEMDATA:
        return valid ? l->items[static_cast<std::size_t>(index)].data : LB_ERR;
    case LB_SETITEMDATA:
        if (!valid)
            return LB_ERR;
        l->items[static_cast<std::size_t>(index)].data = lParam;
        return 0;
    case LB_GETTOPINDEX: {
        QListWidgetItem* top = l->itemAt(QPoint(2, 2));
        return top ? l->row(top) : 0;
    }
    case LB_SETTOPINDEX:
        if (!valid)
            return LB_ERR;
        l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
        return 0;
    case LB_GETITEMHEIGHT:
        return QFontMetrics(l->font()).height() + 2;
    case LB_GETITEMRECT: {
        if (!valid || !lParam)
            return LB_ERR;
        QRect r = l->visualItemRect(l->item(index));
        *reinterpret_cast<RECT*>(lParam) = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return 0;
    }
    case LB_GETSEL:
        return valid && l->item(index)->isSelected() ? 1 : 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        if ((wParam == VK_DOWN || wParam == VK_UP) && count > 0 &&
            !(w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) &&
            ListBoxProc(hwnd, LB_GETCURSEL, 0, 0) == LB_ERR) {
            // With nothing selected the first arrow selects the item at the caret rather than
            // moving it: the toolkit puts the caret on the first item when the list gets the
            // focus, but not when the list is filled while it has it.
            int caret = l->currentRow();
            if (caret < 0 || caret >= count)
                caret = 0;
            l->setCurrent(caret);
            l->item(caret)->setSelected(true);
            l->notify(LBN_SELCHANGE);
            return 0;
        }
        ReplayKeyToWidget(l, WM_KEYDOWN, wParam, lParam);
        return 0;
    case WM_CHAR:
        if (wParam >= 32)
            ReplayKeyToWidget(l, WM_CHAR, wParam, lParam);
        return 0;
    case WM_SETFOCUS:
        if (w->style & LBS_NOTIFY)
            NotifyParent(*w, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (w->style & LBS_NOTIFY)
            NotifyParent(*w, LBN_KILLFOCUS);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void RegisterListBoxClass() {
    RegisterSystemClass("ListBox", ListBoxProc, CreateListBox);
}

} // namespace win32
