// What the standard controls share. Each control's source reads in one order: its state (the
// ControlData that follows its window's text and font), its Qt widget, its window procedure,
// its registration; each reaches its widget through WidgetOf and builds its widget on
// ControlWidget.
#pragma once

#include "win32_internal.h"
#include "win32_widgets.h"

#include <QFocusEvent>

#include <string>

namespace win32 {

// The Qt widget of a control's window: null when there is no such window, or when it is a
// window of another class.
template <class Widget> Widget* WidgetOf(Window* w) {
    return w ? dynamic_cast<Widget*>(WidgetOf(*w)) : nullptr;
}

template <class Widget> Widget* WidgetOf(HWND hwnd) {
    return WidgetOf<Widget>(FromHandle(hwnd));
}

// The Qt widget of a standard control, built on the toolkit's widget `QtWidget`. It knows its
// window by handle only, since the toolkit may still deliver an event once the window is gone.
template <class QtWidget> class ControlWidget : public QtWidget {
public:
    ControlWidget(HWND window, QWidget* parent) : QtWidget(parent), hwnd(window) {}

    const HWND hwnd;
};

// A control that takes the keyboard focus: focus that the toolkit gives its widget on its own
// (assistive technology's focus action) becomes the window system's focus too.
template <class QtWidget> class FocusControlWidget : public ControlWidget<QtWidget> {
public:
    using ControlWidget<QtWidget>::ControlWidget;

protected:
    void focusInEvent(QFocusEvent* e) override {
        takeToolkitFocus(e);
        FollowToolkitFocus(this->hwnd, *e);
    }
    // The toolkit's own handling of the focus.
    virtual void takeToolkitFocus(QFocusEvent* e) { QtWidget::focusInEvent(e); }
};

// Gives a field (an edit or a list box) black text on white in every state, enabled or not,
// whatever the palette around it says. A palette rather than a style sheet: the first style
// sheet loads the toolkit's style-sheet engine, a good part of a program's start-up.
void SetFieldColours(QWidget* field);

// A standard control's notification: sends WM_COMMAND with its id and `code` to its parent
// and returns when the parent has handled it. The control may be gone by then.
void NotifyParent(const Window& control, WORD code);
// Notifications (WM_COMMAND with the control's id) that the parent gets when it next reads its
// queue, for what the user did in the toolkit's widget.
void PostNotification(HWND control, WORD code);

// Each standard control class registers itself (button.cpp, static.cpp, edit.cpp, listbox.cpp,
// toolbar.cpp, statusbar.cpp); RegisterStandardControls calls them all.
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterToolbarClass();
void RegisterStatusBarClass();

} // namespace win32
