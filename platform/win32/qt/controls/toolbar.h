// The widget of the toolbar class (toolbar.cpp), for the code that reads a toolbar beyond its
// messages: its buttons' widgets and the tool tips their owner gives.
#pragma once

#include "commctrl.h"
#include "control.h"

#include <QImage>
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

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace win32
