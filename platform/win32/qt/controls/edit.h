// The widget of the "Edit" class (edit.cpp), for the code that reads a field beyond its
// messages: whether its caret blinks.
#pragma once

#include "control.h"

#include <QLineEdit>
#include <QTimer>

namespace win32 {

// A single-line field on QLineEdit. Its caret blinks while the field has the focus and for a
// few seconds after the last input, so that an idle program costs no CPU.
class EditWidget : public FocusControlWidget<QLineEdit> {
public:
    EditWidget(HWND hwnd, QWidget* parent);

    bool modified = false;
    bool blinking = false;

    // Input or focus: blink again, for a while.
    void touch();
    void setBlinking(bool on);
    void stopBlinking();

    // The field's line around it, drawn over the toolkit's field: none, or one black pixel
    // wide (WS_BORDER). The text keeps one pixel of room beside the line.
    void setBorder(int width);

    // Where the caret stands, in the field's coordinates.
    QRect caretRect() const { return cursorRect(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void onTextChanged();

    QTimer idle_;
    int border_ = 0;
};

} // namespace win32
