// What the Qt backend's source files, its controls and the test hooks share: the peer that
// shows a window with Qt widgets and the way from a window to its widgets and back, window
// classes with a widget of their own, the marks on the stand-in's own changes to widgets, keys
// held back and replayed, the menu bar, the help viewer, and the conversion of the programs'
// strings. The toolkit-free state and rules are the model's (window.h, queue.h). Never
// included by program code.
#pragma once

#include "application.h"
#include "paint.h"
#include "queue.h"
#include "window.h"
#include "windows.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

class QMenuBar;
class QKeyEvent;

namespace win32 {

// ---- Application ------------------------------------------------------------------------------

// Registers the standard control classes (controls/). Called once with the application object.
void RegisterStandardControls();

// ---- The stand-in's own changes to toolkit objects ----------------------------------------
//
// The stand-in drives its Qt widgets itself (a list's selection, an edit field's text, where a
// Qt window stands, which widget has the toolkit's focus), and the toolkit reports those
// changes through the same signals and events as the user's. An OwnChange held around such a
// change marks it as the stand-in's, and the handlers that turn toolkit reports into user
// actions (notifications, the modified flag, the window's rectangle, the focus) ask
// IsOwnChange first. Guards nest, on one object or on several, and end with their scope,
// also when an exception leaves it. A marked object is only compared, never used: it may be
// deleted while marked. One thread only (the toolkit's GUI thread).
class OwnChange {
public:
    explicit OwnChange(const QObject* of);
    ~OwnChange();
    OwnChange(const OwnChange&) = delete;
    OwnChange& operator=(const OwnChange&) = delete;

private:
    const QObject* of_;
};
// True while at least one OwnChange marks `of`.
bool IsOwnChange(const QObject* of);

// ---- Window classes -------------------------------------------------------------------------

// What a standard control class adds to the generic window: its widget.
using WidgetFactory = QWidget* (*)(Window& window, QWidget* parent);

// Registers a class of the stand-in (AddSystemClass) whose windows get the widget `factory`
// makes (null: the generic frame) and the cursor of resource id `cursor` (0: the arrow).
void RegisterSystemClass(const char* name, WNDPROC proc, WidgetFactory factory, UINT style = 0,
                         int cursor = 0);

// ---- Windows --------------------------------------------------------------------------------

// The peer of every window: its Qt widgets. Made with the window, gone when the window leaves
// the table; its widgets are deleted later, from the program's loop.
class QtPeer : public WindowPeer {
public:
    explicit QtPeer(Window& window);
    ~QtPeer() override;

    QPointer<QWidget> widget; // the whole window (for top-level windows: the Qt window)
    QPointer<QWidget> client; // where children live and the class background is painted
    QPointer<QMenuBar> menuBar;
    QImage overlay; // what the program drew with GDI calls, over the class background

    void attached() override;
    void show(int cmd) override;
    bool hidden() const override;
    bool minimized() const override;
    bool maximized() const override;
    void applyGeometry() override;
    void reparented() override;
    void raise() override;
    void lower() override;
    void setEnabled(bool enabled) override;
    void textChanged() override;
    void fontChanged() override;
    void iconChanged(HICON icon) override;
    void scrollBarChanged(int bar) override;
    void menuChanged() override;
    void makeModal() override;
    void update() override;
    void updateClient() override;
    void takeFocus() override;
    void activate() override;
    void enterMenuBar() override;
    void accessibilityEvent(DWORD event, LONG object, LONG child) override;

private:
    Window& window_;
};

// The peer of a window; null while the window is being made (before its peer is attached) and
// while it leaves the table.
QtPeer* PeerOf(const Window& w);
QWidget* WidgetOf(const Window& w);
QWidget* ClientOf(const Window& w);
QMenuBar* MenuBarOf(const Window& w);

// The window a widget belongs to (its own, or the nearest ancestor's).
HWND HandleOfWidget(const QWidget* widget);
void TagWidget(QWidget* widget, HWND hwnd);

// Font of a window (WM_SETFONT or the system font), as Qt font.
QFont FontOfWindow(const Window& w);

// ---- Input held back -------------------------------------------------------------------------

// Hands the keys typed while a menu command waited on to whatever has the keyboard now, once
// no command waits any more.
void HandOnHeldKeys();
void ForgetHeldKeys(); // for a fresh start between tests

// ---- Keyboard -------------------------------------------------------------------------------

// Posts the messages for a key event from the toolkit (to the focus window `hwnd`).
void PostKeyEvent(HWND hwnd, const QKeyEvent& event);
// Replays a key message into a control's own Qt widget (edit fields, lists, buttons).
void ReplayKeyToWidget(QWidget* widget, UINT msg, WPARAM wParam, LPARAM lParam);
bool IsReplayingInput();

// ---- Menus ----------------------------------------------------------------------------------

void AttachMenuBar(Window& w); // builds the window's QMenuBar from its HMENU
// Alt+`key` for the menu bar of `widget`'s window, as the bar's own shortcut would take it:
// opens the drop-down or chooses the command with that mnemonic. False when there is none, or
// a modal box blocks the window.
bool ChooseFromMenuBar(QWidget* widget, int key);
// Puts the keyboard on the window's menu bar (F10): the first title's drop-down opens.
void EnterMenuBar(const Window& w);
// Forgets the menu loop (a fresh start between tests).
void ResetMenus();

// ---- The help viewer ----------------------------------------------------------------------

// The text the viewer WinHelpA opened shows (plain), whether it is on screen, closing it.
std::string HelpText();
bool HelpOpen();
void CloseHelp();
// The help file WinHelpA opens for `name` when the program runs as `executable` (a full
// path): beside it, in <exe dir>/../share/<program>/, then in <dataDir>/<program>/, where
// <program> is the executable's name in lower case. An absolute `name` is only checked as it
// is. Empty when there is no such file; `searched` (may be null) gets each folder looked in.
QString FindHelpFile(const QString& name, const QString& executable, const QString& dataDir,
                     QStringList* searched);

} // namespace win32

// Strings: the programs' "ANSI" code page is UTF-8 here, so every A-function takes and returns
// UTF-8 (window texts, titles, file names, profiles). Bytes that are not UTF-8 show as U+FFFD;
// nothing the toolkit hands back is ever narrowed to another character set.
inline QString FromAnsi(const char* s, int n = -1) {
    return s ? QString::fromUtf8(s, n) : QString();
}
inline std::string ToAnsi(const QString& s) {
    return s.toUtf8().toStdString();
}
