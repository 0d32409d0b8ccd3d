// MessageBoxA: a modal box with the platform's buttons and icons, black text on the dialog
// grey; answered by the message-box hook when one is set.
#include "msgbox_policy.h"
#include "win32_internal.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>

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

// The width a box needs for its caption to show whole on a title bar. The window manager draws
// the caption in its own font, commonly a bold sans-serif of about 11 pixels, wider than the
// dialog font: the wider of the two measures it.
int CaptionWidth(const QString& caption) {
    QFont title = DialogFont();
    title.setBold(true);
    QFont desktop(QStringLiteral("DejaVu Sans"));
    desktop.setPixelSize(std::max(11, title.pixelSize()));
    desktop.setBold(true);
    const int text = std::max(QFontMetrics(title).horizontalAdvance(caption),
                              QFontMetrics(desktop).horizontalAdvance(caption));
    return MessageBoxWidthForCaption(text, GetSystemMetrics(SM_CYCAPTION));
}

QMessageBox::Icon IconOf(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::Error:
        return QMessageBox::Critical;
    case MessageBoxIcon::Question:
        return QMessageBox::Question;
    case MessageBoxIcon::Warning:
        return QMessageBox::Warning;
    case MessageBoxIcon::Information:
        return QMessageBox::Information;
    case MessageBoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The toolkit's button for an answer of the policy.
QMessageBox::StandardButton StandardButtonOf(int answer) {
    static const struct {
        int answer;
        QMessageBox::StandardButton button;
    } kButtons[] = {
        {IDOK, QMessageBox::Ok},         {IDCANCEL, QMessageBox::Cancel},
        {IDABORT, QMessageBox::Abort},   {IDRETRY, QMessageBox::Retry},
        {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
        {IDNO, QMessageBox::No},
    };
    for (const auto& row : kButtons)
        if (row.answer == answer)
            return row.button;
    return QMessageBox::NoButton;
}

} // namespace
} // namespace win32

using namespace win32;

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    EnsureApplication();
    const struct {
        std::string text, caption;
    } call{text ? text : "", caption ? caption : kMessageBoxDefaultCaption};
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
    const MessageBoxPolicy policy = MessageBoxPolicyOf(type);
    box.setIcon(IconOf(policy.icon));
    // The toolkit's own buttons, for their roles (Escape, the button order of the desktop),
    // with the policy's texts.
    QMessageBox::StandardButtons buttons;
    for (int i = 0; i < policy.count; ++i)
        buttons |= StandardButtonOf(policy.buttons[i].answer);
    box.setStandardButtons(buttons);
    for (int i = 0; i < policy.count; ++i)
        if (QAbstractButton* b = box.button(StandardButtonOf(policy.buttons[i].answer)))
            b->setText(FromAnsi(policy.buttons[i].text));
    // The platform's buttons show their text only; the toolkit's style gives some an icon.
    for (QAbstractButton* b : box.buttons())
        b->setIcon(QIcon());
    box.setDefaultButton(StandardButtonOf(policy.buttons[policy.defaultIndex].answer));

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
    if (QAbstractButton* clicked = box.clickedButton()) {
        const QMessageBox::StandardButton b = box.standardButton(clicked);
        for (int i = 0; i < policy.count; ++i)
            if (StandardButtonOf(policy.buttons[i].answer) == b)
                return policy.buttons[i].answer;
    }
    return policy.closeAnswer;
}
