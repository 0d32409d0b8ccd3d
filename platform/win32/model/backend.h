// The seam between the window system and the toolkit that shows it. The model (window table,
// tree, geometry, focus, queue, timers) calls only what is declared here to reach a toolkit;
// one backend defines these functions and a peer class (the Qt one in the layer, a recording
// fake in the model's tests), and nothing else of the backend is called from the model.
// Everything runs on one thread, the one that runs the program's message loop. Standard
// library only.
#pragma once

#include "windows.h"

#include <chrono>
#include <memory>

namespace win32 {

struct Font;
struct Window;

// ---- The window peer ------------------------------------------------------------------------
//
// A window's counterpart in the toolkit: what it shows and where input comes from. The model
// owns one per window (Window::peer) from creation to destruction and tells it of every change
// of what it shows; the peer never changes the model's state by itself. The model calls these
// functions in the middle of its own work: a peer may read the window (FromHandle) and post
// messages, but sends none itself; what the toolkit reports about the change comes back as
// any other toolkit event does.
class WindowPeer {
public:
    // Destruction: the window is leaving the table (DestroyWindow or a silent reset). The peer
    // hides its toolkit objects at once; it may free them later, since the window may be
    // destroyed from inside one of their own event handlers.
    virtual ~WindowPeer() = default;

    // Called once, right after the model stored the peer in Window::peer and before the first
    // message (WM_NCCREATE) is sent: attach what hangs off the window (the menu bar of its
    // HMENU, the class cursor and icon) and place it as applyGeometry does.
    virtual void attached() = 0;

    // ShowWindow after the model updated WS_VISIBLE: SW_HIDE hides; for a top-level window the
    // other commands show it minimised, maximised (only with WS_MAXIMIZEBOX) or normal, and,
    // unless the command says not to activate, raise it and ask the toolkit to activate it
    // (the model makes it the active window itself afterwards). Children are just shown.
    // DestroyWindow calls show(SW_HIDE) before WM_DESTROY without touching WS_VISIBLE.
    virtual void show(int cmd) = 0;
    // True while the toolkit objects are explicitly hidden (what GWL_STYLE reports as
    // WS_VISIBLE is the opposite of this).
    virtual bool hidden() const = 0;
    // The toolkit's own minimised and maximised states of a top-level window.
    virtual bool minimized() const = 0;
    virtual bool maximized() const = 0;

    // The window's rectangle or its styles changed (SetWindowPos, a new style, a scroll bar
    // shown or hidden, a child scrolled): place the toolkit objects from Window::rect and the
    // non-client metrics (NonClientOf).
    virtual void applyGeometry() = 0;
    // The window moved to another parent (SetParent; Window::parent already set): move the
    // toolkit objects into the new parent's client area, keeping their visibility, and place them.
    virtual void reparented() = 0;
    // Stacking among siblings (children only): to the top or the bottom.
    virtual void raise() = 0;
    virtual void lower() = 0;

    // EnableWindow on a child: a disabled control looks disabled and takes no input. The model
    // never calls this for top-level windows (a modal box's owner does not turn grey).
    virtual void setEnabled(bool enabled) = 0;
    // Window::text changed: the title of a top-level window, the name assistive technology
    // reads.
    virtual void textChanged() = 0;
    // Window::font changed (WM_SETFONT): show the new font (null: the system font). Redrawing
    // is asked for separately (update).
    virtual void fontChanged() = 0;
    // The icon on a top-level window's frame (WM_SETICON); null leaves the current one.
    virtual void iconChanged(HICON icon) = 0;
    // A scroll bar's range, page or position changed (Window::scroll[bar]): show it.
    virtual void scrollBarChanged(int bar) = 0;
    // A top-level window's menu changed (SetMenu, DrawMenuBar): show the menu bar of
    // Window::menu afresh from the menu tree (menus.h), or none when it is null. The model asks
    // for placement (applyGeometry) next; later changes of single items reach the backend
    // through its MenuView.
    virtual void menuChanged() = 0;
    // A top-level window is about to be shown as a modal dialog: while it is shown, the toolkit
    // lets the user reach no other window of the program.
    virtual void makeModal() = 0;

    // Draw the whole window again soon (a control's new state or style, a generic window's
    // frame), or only its client area (the class background, a scrolled picture). Never sends
    // WM_PAINT: the model produces paints from its own invalid flag.
    virtual void update() = 0;
    virtual void updateClient() = 0;

    // Give the toolkit's keyboard focus to the window (SetFocus): the model has already
    // recorded the focus; what the toolkit reports back about this move must not come back as
    // a focus change of its own.
    virtual void takeFocus() = 0;
    // Ask the toolkit to activate a top-level window (SetActiveWindow).
    virtual void activate() = 0;
    // F10 or SC_KEYMENU on a top-level window: put the keyboard on its menu bar (the first
    // title), so that the arrow keys, Enter and Escape work the menus. No menu bar: nothing.
    virtual void enterMenuBar() {}
    // The program told a screen reader of a change (NotifyWinEvent); see winuser.h for the
    // events the bridge acts on.
    virtual void accessibilityEvent(DWORD /*event*/, LONG /*object*/, LONG /*child*/) {}
};

// Makes the peer of a window that was just entered in the window table: class, styles, text
// so far, rectangle, parent (whose peer exists) or owner, and menu are set; no message has been
// sent yet. A child starts hidden whatever its parent shows. Must not look at Window::peer
// (still empty) nor send messages; attached() follows.
std::unique_ptr<WindowPeer> NewPeer(Window& window);

// ---- The event loop and the modal host ------------------------------------------------------
//
// The program's loop (GetMessageA), WaitMessage and every modal loop (RunModalLoop, with its
// watchdog as a deadline) need only these from the toolkit.

using Deadline = std::chrono::steady_clock::time_point;

// Starts the toolkit when it is not running yet (creating its application object, the standard
// control classes, fonts, input handling). Called by every API function that may be the first
// one a program or test calls; cheap when already started.
void StartToolkit();

// Handles the toolkit events that are waiting, without blocking: input becomes posted
// messages (which may call back into the model's queue). `outerLevel`: no window procedure is
// running, so toolkit objects of destroyed windows may be freed now.
void ProcessToolkitEvents(bool outerLevel);

// Blocks until a toolkit event arrives, WakeUp is called, or `deadline` passes (no deadline:
// wait as long as it takes). The events that ended the wait may be handled before it returns,
// as ProcessToolkitEvents(false) would. An idle program spends its time here and must use no
// CPU.
void WaitForToolkitEvents(const Deadline* deadline);

// Ends a wait in WaitForToolkitEvents soon (a message was posted, a window became invalid,
// WM_QUIT). May be called when nobody waits.
void WakeUp();

// ---- Fonts ----------------------------------------------------------------------------------

// The dialog base units of a font (null: the system font) as the toolkit measures it: the
// average width of the 52 letters, rounded, and the character height.
SIZE DialogBaseUnitsOfFont(HFONT font);

// ---- The keyboard ---------------------------------------------------------------------------

// Whether Caps Lock (0), Num Lock (1) or Scroll Lock (2) is on, as the desktop tells it: 1 on,
// 0 off or unknown. GetKeyState asks each time (the test hooks' forced indicators come first).
int LockIndicator(int which);

// ---- Text ----------------------------------------------------------------------------------
//
// GDI objects are the model's (gdi.h); only the toolkit knows how large text set in a font is.

// The text metrics of `font` as GetTextMetricsA reports them: tmHeight, tmAscent, tmDescent,
// tmAveCharWidth (the width of 'x') and the rest. `font` is a live font object; it is not kept.
TEXTMETRICA MeasureFont(const Font& font);
// The width and height in pixels of `count` bytes of UTF-8 `text` (not zero-terminated; -1:
// up to the terminating zero) set in `font` on one line, prefix characters included. Neither
// is kept.
SIZE MeasureText(const Font& font, const char* text, int count);

// ---- The screen -----------------------------------------------------------------------------

// The size of the primary screen in pixels (0 x 0 when the toolkit knows none).
SIZE ScreenSize();
// Where the mouse pointer stands, in screen coordinates (the point of a posted message).
POINT CursorPosition();

} // namespace win32
