// MessageBoxA: a modal box with the platform's buttons and icons, black text on the dialog
// grey; answered by the message-box hook when one is set.
#include "win32_internal.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace win32 {
namespace {

HWND OwnerWindow(HWND owner) {
    Window* w = FromHandle(owner);
    while (w && !w->isTopLevel())
        w = FromHandle(w->parent);
    return w ? w->hwnd : nullptr;
}

QWidget* OwnerWidget(HWND owner) {
    Window* w = FromHandle(OwnerWindow(owner));
    return w && WidgetOf(*w) ? WidgetOf(*w)->window() : nullptr;
}

// The width a box needs for its caption to show whole on a title bar: the caption in a
// bold title font, the system menu icon and the close button beside it, and some room.
int CaptionWidth(const QString& caption) {
    QFont title = DialogFont();
    title.setBold(true);
    const int caption_button = GetSystemMetrics(SM_CYCAPTION);
    return QFontMetrics(title).horizontalAdvance(caption) + 4 * caption_button + 16;
}

} // namespace
} // namespace win32

using namespace win32;

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    EnsureApplication();
    const struct { std::string text, caption; } call{text ? text : "", caption ? caption : "Error"};
    if (Hooks().messageBox)
        return Hooks().messageBox(owner, call.text, call.caption, type);

    const HWND ownerWindow = OwnerWindow(owner);
    const HWND focus = GetFocus();
    QMessageBox box(OwnerWidget(owner));
    // A dialog window of its owner: caption and close button, no minimise or maximise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
    box.setWindowTitle(FromAnsi(call.caption.c_str()));
    box.setText(FromAnsi(call.text.c_str()));
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleName(FromAnsi(call.caption.c_str()));
    box.setAccessibleDescription(FromAnsi(call.text.c_str()));
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    palette.setColor(QPalette::WindowText, Qt::black);
    box.setPalette(palette);
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONASTERISK:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int id;
    };
    std::vector<Choice> choices;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_ABORTRETRYIGNORE:
        choices = {{QMessageBox::Abort, IDABORT},
                   {QMessageBox::Retry, IDRETRY},
                   {QMessageBox::Ignore, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        choices = {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    case MB_RETRYCANCEL:
        choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    default:
        choices = {{QMessageBox::Ok, IDOK}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    // The platform's buttons show their text only; the toolkit's style gives some an icon.
    for (QAbstractButton* b : box.buttons())
        b->setIcon(QIcon());
    std::size_t def = (type & MB_DEFMASK) >> 8;
    if (def < choices.size())
        box.setDefaultButton(choices[def].button);
    // The answer when the box is closed without a choice: Cancel, else No, else OK.
    int fallback = choices.back().id;
    for (const Choice& c : choices)
        if (c.id == IDCANCEL)
            fallback = IDCANCEL;
    if (choices.size() == 1)
        fallback = choices[0].id;

    // At least as wide as its caption; the box sizes itself to its layout's minimum.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(CaptionWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());

    box.setWindowModality(Qt::ApplicationModal);
    box.open();
    // The box takes the keyboard, as the platform's does; without a window manager nothing
    // else would give it the focus.
    box.raise();
    box.activateWindow();
    bool finished = false;
    QObject::connect(&box, &QMessageBox::finished, [&finished] { finished = true; });
    std::string what = "message box \"";
    what += call.text;
    what += '"';
    RunModalLoop([&] { return finished || !box.isVisible(); }, what, [&box] { box.reject(); }, {},
                 [owner] {
                     if (IsWindow(owner))
                         SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, 0);
                 });
    box.hide();
    // As on the platform, the owner is active again once its box has gone, with the focus
    // where it was (without a window manager, nobody else would give the focus back).
    if (ownerWindow && IsWindow(ownerWindow)) {
        if (Window* w = FromHandle(ownerWindow); w && WidgetOf(*w))
            WidgetOf(*w)->activateWindow();
        SetActiveWindow(ownerWindow);
        if (focus && IsWindow(focus) && GetFocus() != focus)
            SetFocus(focus);
    }
    QAbstractButton* clicked = box.clickedButton();
    if (clicked) {
        QMessageBox::StandardButton b = box.standardButton(clicked);
        for (const Choice& c : choices)
            if (c.button == b)
                return c.id;
    }
    return fallback;
}
