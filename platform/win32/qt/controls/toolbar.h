// The widget of the toolbar class (toolbar.cpp): its buttons and their widgets, the images
// they show, the button the left mouse button holds, and the tool tips their owner gives.
// Shared with the code that reads a toolbar beyond its messages (the test hooks).
#pragma once

#include "commctrl.h"
#include "control.h"

#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QSize>

#include <string>
#include <vector>

namespace win32 {

struct ToolbarButton {
    TBBUTTON tb{};
    QPointer<QWidget> widget; // null for separators
};

class ToolbarWidget : public ControlWidget<QWidget> {
public:
    ToolbarWidget(HWND hwnd, QWidget* parent);

    HWND owner = nullptr;
    // The command of the button the left mouse button went down on, 0 when none is held.
    int held = 0;
    QSize bitmapSize{16, 15};
    QSize buttonSize{24, 22};
    std::vector<QImage> images;
    std::vector<ToolbarButton> buttons;

    // The button (no separator) with this command; null when there is none.
    ToolbarButton* byCommand(int command);
    int indexOf(int command) const;
    // Who gets the commands and is asked for tool tips: TB_SETPARENT's window, else the parent.
    HWND notifyTarget() const;
    QRect rectOf(std::size_t index) const;
    void layoutButtons();
    // The owner's tool tip for a command (TTN_NEEDTEXTA), at most 79 characters.
    std::string askTip(int command);
    // The index of the visible button (not a separator) under a point of the client area, or a
    // negative value: minus the index of the separator or of the nearest button at that
    // point's left or right (-1 for the first item and for an empty bar).
    int hitTest(QPoint at) const;
    // Shows the held button pushed or not, as the mouse is over it or not.
    void showHeld(bool pushed);
    // The held button lets go; a release over it (`run`) posts its command.
    void letGo(bool run);
    // The toolkit's mouse event on this bar or on one of its buttons (`from`), posted to the bar
    // as the platform's mouse message.
    void mouseInput(const QMouseEvent* e, const QWidget* from);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void postMouse(UINT msg, const QMouseEvent* e, const QWidget* from);
};

} // namespace win32
