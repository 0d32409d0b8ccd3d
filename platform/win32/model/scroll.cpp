// Scroll bars of a window (WS_HSCROLL, WS_VSCROLL) and ScrollWindow(Ex). A bar shows while its
// range is larger than its page; showing or hiding one changes the client area (WM_SIZE).
#include "queue.h"
#include "window.h"

#include <algorithm>

namespace win32 {
namespace {

// The bar is needed when the range spans something and the page is unset or fits: nMin 0, nMax 99
// with page 50 needs it, with page 100 does not.
bool Needed(const SCROLLINFO& si) {
    return si.nMax > si.nMin && (si.nPage == 0 || static_cast<int>(si.nPage) <= si.nMax - si.nMin);
}

// The highest position is nMax minus page plus one, so the last page ends at nMax: nMax 99 and
// page 50 cap nPos at 50; page 0 caps it at nMax.
void Clamp(SCROLLINFO& si) {
    int maxPos = si.nMax - std::max(static_cast<int>(si.nPage) - 1, 0);
    if (si.nPos > maxPos)
        si.nPos = maxPos;
    // Applied after the upper bound, so when the range collapses below nMin the position ends at
    // nMin.
    if (si.nPos < si.nMin)
        si.nPos = si.nMin;
}

// Toggles the style bit that NonClientOf reads, so the client area shrinks or grows by one bar
// width.
void SetShown(HWND hwnd, int bar, bool show) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return;
    DWORD flag = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    bool shown = (w->style & flag) != 0;
    // No change means no geometry update and no WM_SIZE.
    if (shown == show)
        return;
    if (show)
        w->style |= flag;
    else
        w->style &= ~flag;
    ApplyGeometry(*w);
    if (w->peer)
        w->peer->scrollBarChanged(bar);
    // `created` is set only after WM_CREATE, so a bar changed during creation sends no WM_SIZE;
    // CreateWindowExA sends the first one itself.
    if (w->created) {
        RECT c = ClientRectOf(*w);
        // The size reflects the new bar: a 300-pixel-wide client loses 16 pixels when the vertical
        // bar appears.
        SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
    }
}

} // namespace

} // namespace win32

using namespace win32;

// Fields outside the mask keep their values; the return value is the position after clamping, or 0
// for an unknown window or bar.
int WINAPI SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO in, BOOL) {
    Window* w = FromHandle(hwnd);
    if (!w || !in || (bar != SB_HORZ && bar != SB_VERT))
        return 0;
    // SB_HORZ and SB_VERT are 0 and 1 and index the window's two scroll states.
    SCROLLINFO& si = w->scroll[bar];
    if (in->fMask & SIF_RANGE) {
        si.nMin = in->nMin;
        si.nMax = in->nMax;
    }
    if (in->fMask & SIF_PAGE)
        si.nPage = in->nPage;
    if (in->fMask & SIF_POS)
        si.nPos = in->nPos;
    // Clamped even when only the position was set, so a position past the last page is pulled
    // back.
    Clamp(si);
    int pos = si.nPos;
    // Only a new range or page shows or hides the bar; a new position never does.
    if (in->fMask & (SIF_RANGE | SIF_PAGE))
        SetShown(hwnd, bar, Needed(si) || (in->fMask & SIF_DISABLENOSCROLL));
    // Looked up again because the WM_SIZE sent by SetShown runs the window procedure, which may
    // have destroyed the window.
    if ((w = FromHandle(hwnd)) && w->peer)
        w->peer->scrollBarChanged(bar);
    return pos;
}

// Only the fields named in the caller's mask are written; the rest of `out` is left alone.
BOOL WINAPI GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO out) {
    Window* w = FromHandle(hwnd);
    if (!w || !out || (bar != SB_HORZ && bar != SB_VERT))
        return FALSE;
    const SCROLLINFO& si = w->scroll[bar];
    if (out->fMask & SIF_RANGE) {
        out->nMin = si.nMin;
        out->nMax = si.nMax;
    }
    if (out->fMask & SIF_PAGE)
        out->nPage = si.nPage;
    if (out->fMask & SIF_POS)
        out->nPos = si.nPos;
    if (out->fMask & SIF_TRACKPOS)
        out->nTrackPos = si.nTrackPos;
    return TRUE;
}

// Returns the position from before the call, not the clamped new one.
int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    Window* w = FromHandle(hwnd);
    if (!w || (bar != SB_HORZ && bar != SB_VERT))
        return 0;
    int old = w->scroll[bar].nPos;
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int WINAPI GetScrollPos(HWND hwnd, int bar) {
    Window* w = FromHandle(hwnd);
    return w && (bar == SB_HORZ || bar == SB_VERT) ? w->scroll[bar].nPos : 0;
}

// Changes only the range; the position is clamped into it and the bar shown or hidden to match.
BOOL WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    return FromHandle(hwnd) && SetScrollInfo(hwnd, bar, &si, redraw) >= 0;
}

// Shows or hides regardless of the range; a later SetScrollInfo with a range or page decides
// again.
BOOL WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (!FromHandle(hwnd))
        return FALSE;
    if (bar == SB_HORZ || bar == SB_BOTH)
        SetShown(hwnd, SB_HORZ, show != FALSE);
    if (bar == SB_VERT || bar == SB_BOTH)
        SetShown(hwnd, SB_VERT, show != FALSE);
    return TRUE;
}

// No pixels are moved: children are shifted, the whole client is reported as the update area and
// the peer redraws it; the result is always SIMPLEREGION for a known window.
int WINAPI ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT*, HANDLE,
                          LPRECT update, UINT flags) {
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    // Children move when no scroll rectangle is given or when asked to; their rectangles are in
    // the parent's client coordinates, so adding dx and dy shifts them with the content.
    if (!scroll || (flags & SW_SCROLLCHILDREN)) {
        for (HWND c : w->children) {
            if (Window* cw = FromHandle(c)) {
                OffsetRect(&cw->rect, dx, dy);
                ApplyGeometry(*cw);
            }
        }
    }
    if (update)
        *update = ClientRectOf(*w);
    if (flags & SW_INVALIDATE)
        Invalidate(*w, (flags & SW_ERASE) != 0);
    if (w->peer)
        w->peer->updateClient();
    return 2; // SIMPLEREGION
}

// Always invalidates; children move only when no rectangle is given, as with the platform's
// ScrollWindow.
BOOL WINAPI ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip) {
    return ScrollWindowEx(hwnd, dx, dy, rect, clip, nullptr, nullptr,
                          SW_INVALIDATE | (rect ? 0 : SW_SCROLLCHILDREN)) != 0;
}
