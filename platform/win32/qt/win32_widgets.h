// The Qt widgets behind windows of registered classes (events.cpp): the frame (non-client
// parts, menu bar, scroll bars) and the client area (class background, program drawing, mouse
// input); the input filter; the classic 3-D borders that frames and controls draw;
// accessibility (accessibility.cpp).
#pragma once

#include "win32_internal.h"

#include <QAccessible>
#include <QScrollBar>
#include <QWidget>

class QFocusEvent;
class QMouseEvent;

namespace win32 {

class ClientWidget : public QWidget {
public:
    ClientWidget(HWND hwnd, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void postMouse(UINT msg, QMouseEvent* event);
    HWND hwnd_;
};

class FrameWidget : public QWidget {
public:
    FrameWidget(HWND hwnd, QWidget* parentClient);

    QWidget* client() const { return client_; }
    // The scroll bar widget, made when first needed.
    QScrollBar* scrollBar(int bar);
    // Shows the range, page and position of the window's scroll bar `bar`.
    void syncScrollBar(int bar);
    // Places the Qt window, the menu bar, the client area and the scroll bars from the
    // window's rectangle and styles: the program placed or restyled the window.
    void layoutFromModel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Places what lies inside the Qt window (menu bar, client area, scroll bars) for the
    // window's current rectangle; never moves or sizes a top-level Qt window.
    void layoutInside();
    // The window system moved or sized a top-level window (its answer to a placement, the
    // user dragging or resizing, maximise and restore): the window's rectangle follows it.
    void followWindowSystem();

    HWND hwnd_;
    ClientWidget* client_;
    QScrollBar* vscroll_ = nullptr;
    QScrollBar* hscroll_ = nullptr;
};

// The key state a mouse message carries in wParam (MK_LBUTTON ... MK_CONTROL) for a toolkit
// mouse event: the buttons held and Shift and Ctrl.
WPARAM MouseKeys(const QMouseEvent* e);

// Turns keys typed into our windows into posted key messages, and makes a control clicked
// with the mouse the focus. Installed once with the application object.
void InstallInputFilter();

// Classic 3-D borders.
void DrawEdge3D(QPainter& p, QRect r, bool sunken, bool thick);

// ---- Accessibility ------------------------------------------------------------------------
//
// What a screen reader reads through the toolkit's accessibility bridge: every window and
// control gets the role the platform gives it (frame or dialog, push button, label, tool bar,
// status bar, list, text), its name and the states a user hears (pressed, focused, default,
// checked), and its default action works it as a click does. Lists keep the toolkit's own
// interface (selection), edit fields have theirs (text), and both are named here after their
// label; neither takes an action that a click would not reach (TakesAccessibleAction).

// Registers the interface factory with the toolkit. Called once with the application object.
void InstallAccessibility();

// Names an edit field or a list after its label (an edit field without one after its text);
// UpdateLabelledNames does so for every such child of `parent`, when a label's text changes
// or a label appears.
void NameAfterLabel(HWND control);
// A button's or label's text as read aloud: '&' marks removed, "&&" a literal '&'.
QString WithoutMnemonics(const std::string& text);
void UpdateLabelledNames(HWND parent);

// A control's widget got the toolkit's focus: when that was assistive technology moving it
// (its focus action), the window system's focus follows, as for a click. The stand-in's own
// moves, clicks, tabs and window activation are left alone.
void FollowToolkitFocus(HWND hwnd, const QFocusEvent& event);

// Tells assistive technology that a state of the widget changed (pressed, checked,
// default ...), so that it reads it again.
void NotifyAccessibleState(QWidget* widget, void (*mark)(QAccessible::State&));
// Whether a screen reader's action on a window is carried out now: the window and its
// top-level window are enabled and no modal box of another window blocks it, as for a click.
bool TakesAccessibleAction(HWND hwnd);
// The program's NotifyWinEvent for window `w` (see winuser.h for what is acted on).
void AccessibilityEvent(const Window& w, DWORD event, LONG object, LONG child);

// The interface of a toolbar button widget (controls/toolbar.cpp); null for other objects.
QAccessibleInterface* ToolbarButtonAccessible(QObject* object);
// The interface of an edit field's widget (controls/edit.cpp); null for other objects.
QAccessibleInterface* EditFieldAccessible(QObject* object);

} // namespace win32
