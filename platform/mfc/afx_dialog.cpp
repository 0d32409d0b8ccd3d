// Dialogs, the form view and the control wrappers.
#include "afxext.h"
#include "afx_internal.h"

#include <algorithm>
#include <cstring>

// ---------------------------------------------------------------------------------------------
// CDialog

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

// Runs the dialog built from the template m_nIDTemplate until EndDialog is called, and returns the
// value given to EndDialog (IDOK or IDCANCEL through the default handlers). The system returns -1
// when the dialog cannot be created. Without a parent, the main window owns the dialog, so it
// stays modal to that window. With neither, hParent stays null. The object pointer reaches
// AfxDlgProc as the lParam of WM_INITDIALOG.
INT_PTR CDialog::DoModal() {
    HWND hParent = nullptr;
    if (m_pParentWnd != nullptr) {
        hParent = m_pParentWnd->m_hWnd;
    } else if (CWnd* pMain = AfxGetMainWnd()) {
        hParent = pMain->m_hWnd;
    }
    return DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), hParent,
                           AfxDlgProc, reinterpret_cast<LPARAM>(this));
}

// UpdateData(FALSE) copies the member values into the controls before the dialog is shown.
// Returning TRUE lets the system give the focus to the first tab stop.
BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // UpdateData(TRUE) reads the controls back into the members. When it returns FALSE the dialog
    // stays open so the user can correct the field, and nothing is ended.
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    // Cancel never calls UpdateData(TRUE), so the members keep the values they had before the
    // dialog opened.
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult) {
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The message map is tried first. Only messages it leaves unhandled reach the colour hook, so
    // a derived handler for a WM_CTLCOLOR message takes precedence over the application colours.
    return CWnd::OnWndMsg(message, wParam, lParam, pResult) ||
           AfxDialogCtlColor(message, wParam, pResult);
}

// Paints dialog backgrounds, static texts, buttons and message boxes with the application's dialog
// colours. It returns FALSE, leaving the system colours, for any other message or when the
// application has no brush. On success the brush is handed back through pResult as the message's
// result, and the system fills the control's background with it.
BOOL AfxDialogCtlColor(UINT message, WPARAM wParam, LRESULT* pResult) {
    switch (message) {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: // texts, and the fields that are read-only or disabled
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORMSGBOX:
        break;
    default:
        return FALSE; // edit fields and lists keep the window colours
    }
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_hDialogBkBrush == nullptr) {
        return FALSE;
    }
    // For the WM_CTLCOLOR messages, wParam carries the device context of the control that is about
    // to be drawn.
    HDC hDC = reinterpret_cast<HDC>(wParam);
    SetTextColor(hDC, pApp->m_clrDialogText);
    SetBkColor(hDC, pApp->m_clrDialogBk);
    // OPAQUE fills the cell behind each character with m_clrDialogBk, so the text background
    // matches the brush returned below.
    SetBkMode(hDC, OPAQUE);
    *pResult = reinterpret_cast<LRESULT>(pApp->m_hDialogBkBrush);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Controls

IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)

int CListBox::GetCount() const {
    return static_cast<int>(::SendMessageA(m_hWnd, LB_GETCOUNT, 0, 0));
}
int CListBox::GetCurSel() const {
    // LB_GETCURSEL returns LB_ERR (-1) when nothing is selected.
    return static_cast<int>(::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0));
}
int CListBox::SetCurSel(int nSelect) {
    // An nSelect of -1 clears the selection. An index out of range returns LB_ERR.
    return static_cast<int>(::SendMessageA(m_hWnd, LB_SETCURSEL, static_cast<WPARAM>(nSelect), 0));
}
int CListBox::GetText(int nIndex, LPSTR lpszBuffer) const {
    // lpszBuffer must hold GetTextLen(nIndex) characters plus the terminating zero.
    return static_cast<int>(::SendMessageA(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(nIndex),
                                           reinterpret_cast<LPARAM>(lpszBuffer)));
}
int CListBox::GetTextLen(int nIndex) const {
    return static_cast<int>(::SendMessageA(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0));
}
void CListBox::GetText(int nIndex, CString& rString) const {
    // GetTextLen returns LB_ERR for an index out of range. That case empties the string instead of
    // sizing a buffer from -1.
    const int n = GetTextLen(nIndex);
    if (n < 0) {
        rString.Empty();
        return;
    }
    // n + 1 leaves room for the terminator. ReleaseBuffer then takes the string's length from that
    // terminator.
    GetText(nIndex, rString.GetBuffer(n + 1));
    rString.ReleaseBuffer();
}
int CListBox::AddString(LPCSTR lpszItem) {
    // Returns the index the item landed at. In a sorted list box this need not be the last index.
    return static_cast<int>(
        ::SendMessageA(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::DeleteString(UINT nIndex) {
    return static_cast<int>(::SendMessageA(m_hWnd, LB_DELETESTRING, nIndex, 0));
}
void CListBox::ResetContent() {
    ::SendMessageA(m_hWnd, LB_RESETCONTENT, 0, 0);
}
int CListBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    // The search starts after nIndexStart and wraps round to the top. An nIndexStart of -1
    // searches the whole list. LB_ERR means no match, and case is ignored.
    return static_cast<int>(::SendMessageA(m_hWnd, LB_FINDSTRINGEXACT,
                                           static_cast<WPARAM>(nIndexStart),
                                           reinterpret_cast<LPARAM>(lpszFind)));
}

// Only the range reaches the control. A start of 0 with an end of -1 selects all the text, and a
// start of -1 removes the selection.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
    ::SendMessageA(m_hWnd, EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
}

// ---------------------------------------------------------------------------------------------
// CFormView

IMPLEMENT_DYNAMIC(CFormView, CView)

BOOL CFormView::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext) {
    // Loads the form's dialog template and copies it into m_template so that it can be edited. The
    // copy is turned into a borderless child at the origin and created modeless inside pParentWnd.
    // The name and class arguments are not used. The template's size, in dialog units, is
    // converted to pixels and kept in m_totalSize, which drives the scroll bars and
    // GrowParentToFit.
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = FindResourceA(hInst, MAKEINTRESOURCEA(m_nIDTemplate), RT_DIALOG);
    if (hRes == nullptr) {
        return FALSE;
    }
    // The locked resource is read-only memory, which is why the styles are changed in the copy and
    // not in place.
    const auto* pBytes = static_cast<const BYTE*>(LockResource(LoadResource(hInst, hRes)));
    const DWORD nBytes = SizeofResource(hInst, hRes);
    if (pBytes == nullptr || nBytes < sizeof(DLGTEMPLATE)) {
        return FALSE;
    }
    // The template is the platform's: the extended form (version 1, then 0xFFFF) has a help id
    // before its styles, and the order of style and extended style swapped.
    m_template.assign(pBytes, pBytes + nBytes);
    BYTE* p = m_template.data();
    const bool bExtended = p[0] == 1 && p[1] == 0 && p[2] == 0xFF && p[3] == 0xFF;
    // DLGTEMPLATE is laid out as style, extended style, item count and then x, y, cx and cy,
    // giving offsets 0, 4 and 10. DLGTEMPLATEEX is laid out as version, signature, help id,
    // extended style, style, item count and then the position, giving offsets 12, 8 and 18.
    const size_t atStyle = bExtended ? 12 : 0;
    const size_t atExStyle = bExtended ? 8 : 4;
    const size_t atPosition = bExtended ? 18 : 10;
    // The position block holds four 16-bit values (x, y, cx and cy), 8 bytes in all. A resource
    // too short to hold it is refused before anything is read.
    if (m_template.size() < atPosition + 8) {
        return FALSE;
    }
    // memcpy reads and writes the copy without assuming that the offsets are aligned for a DWORD.
    auto readDword = [p](size_t at) {
        DWORD v = 0;
        std::memcpy(&v, p + at, sizeof v);
        return v;
    };
    auto writeDword = [p](size_t at, DWORD v) { std::memcpy(p + at, &v, sizeof v); };
    // The view draws its own sunken edge in place of the template's border, and is shown by
    // its frame's layout.
    writeDword(atStyle, (readDword(atStyle) & ~(WS_BORDER | WS_VISIBLE | WS_POPUP | WS_CAPTION)) |
                            WS_CHILD | WS_CLIPSIBLINGS);
    // WS_EX_CONTROLPARENT lets Tab move from the frame into the form's controls. WS_EX_CLIENTEDGE
    // draws the sunken edge.
    writeDword(atExStyle, readDword(atExStyle) | WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT);
    short size[2] = {};
    // cx and cy, still in dialog units, are saved before creation so they can be converted with
    // this window's font.
    std::memcpy(size, p + atPosition + 4, sizeof size);
    // Zeroing x and y places the form at the parent's top-left corner until RecalcLayout moves it.
    std::memset(p + atPosition, 0, 4); // x and y
    HWND hWnd =
        CreateDialogIndirectParamA(hInst, reinterpret_cast<LPCDLGTEMPLATEA>(p), pParentWnd->m_hWnd,
                                   AfxDlgProc, reinterpret_cast<LPARAM>(this));
    if (hWnd == nullptr) {
        return FALSE;
    }
    // When m_hWnd is still null after creation, the new window is attached to this object here.
    if (m_hWnd == nullptr) {
        SubclassWindow(hWnd);
    }
    // The child id is how the frame's RecalcLayout and InitialUpdateFrame find the view through
    // GetDlgItem(AFX_IDW_PANE_FIRST).
    SetWindowLongPtrA(hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
    RECT total{0, 0, size[0], size[1]};
    // Converts dialog units to pixels with the dialog font. For example, with a base width of 8
    // and height of 16, a template 200 by 100 units becomes 200*8/4 = 400 by 100*16/8 = 200
    // pixels.
    MapDialogRect(hWnd, &total);
    m_totalSize = SIZE{total.right - total.left, total.bottom - total.top};
    // An empty rectangle, such as the one CreateView passes, leaves the window at the origin for
    // the frame's layout to size.
    if (rect.right > rect.left) {
        MoveWindow(&rect, FALSE);
    }
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr) {
        // Registering with the document is what lets GetDocument, UpdateAllViews and
        // InitialUpdateFrame reach this view.
        pContext->m_pCurrentDoc->AddView(this);
    }
    if (dwStyle & WS_VISIBLE) {
        ShowWindow(SW_SHOW);
    }
    return TRUE;
}

void CFormView::OnInitialUpdate() {
    // The controls are filled from the members before the base update invalidates the view.
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

// Nothing is drawn here: the form's child controls paint themselves.
void CFormView::OnDraw(CDC*) {}

BOOL CFormView::PreTranslateMessage(MSG* pMsg) {
    // The frame's key table comes before the dialog keys, which would take the frame's keys.
    if (CFrameWnd* pFrame = GetParentFrame()) {
        if (pFrame->PreTranslateMessage(pMsg)) {
            return TRUE;
        }
    }
    // Only keyboard messages go to IsDialogMessageA, which handles Tab, the arrow keys, Enter and
    // Escape among the controls. Mouse and other messages go through normal dispatch.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        return IsDialogMessageA(m_hWnd, pMsg);
    }
    return FALSE;
}

// Returns the size the client area would have with no scroll bars, by adding back the width of
// each bar that is shown. Because of this, whether bars are needed does not depend on whether they
// are visible now.
SIZE CFormView::RoomWithoutBars() const {
    RECT rc{};
    GetClientRect(&rc);
    return {rc.right + ((GetStyle() & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0),
            rc.bottom + ((GetStyle() & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0)};
}

// Enlarges the parent frame by the amount the form is larger than its room, and never shrinks it.
// For example, a total of 400 by 200 with a room of 350 by 220 gives growX 50 and growY 0, so the
// frame gets 50 pixels wider. Returns FALSE when the form already fits.
BOOL CFormView::GrowParentToFit() {
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr) {
        return FALSE;
    }
    const SIZE room = RoomWithoutBars();
    const int growX = std::max(0, static_cast<int>(m_totalSize.cx - room.cx));
    const int growY = std::max(0, static_cast<int>(m_totalSize.cy - room.cy));
    if (growX == 0 && growY == 0) {
        return FALSE;
    }
    RECT rc{};
    pFrame->GetWindowRect(&rc);
    pFrame->SetWindowPos(nullptr, 0, 0, rc.right - rc.left + growX, rc.bottom - rc.top + growY,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CFormView::UpdateScrollBars() {
    RECT rc{};
    // The room without any bar; a bar then narrows the room for the other.
    const int cxBar = GetSystemMetrics(SM_CXVSCROLL);
    const int cyBar = GetSystemMetrics(SM_CYHSCROLL);
    const SIZE room = RoomWithoutBars();
    const int fullCx = room.cx;
    const int fullCy = room.cy;
    bool needH = m_totalSize.cx > fullCx;
    bool needV = m_totalSize.cy > fullCy;
    // A bar on one axis steals room from the other, which can make the other bar needed too. For
    // example, with a room of 400 by 300, a total of 390 by 310 and bars of 17: needV starts true,
    // and then needH becomes true because 390 > 400 - 17. Two passes are enough, because each flag
    // can only switch on once.
    for (int pass = 0; pass < 2; ++pass) {
        needH = needH || (needV && m_totalSize.cx > fullCx - cxBar);
        needV = needV || (needH && m_totalSize.cy > fullCy - cyBar);
    }
    ShowScrollBar(m_hWnd, SB_HORZ, needH);
    ShowScrollBar(m_hWnd, SB_VERT, needV);
    // The client rectangle is read after the bars are shown, so it is the real page size.
    GetClientRect(&rc);
    const int maxX = std::max(0, static_cast<int>(m_totalSize.cx - rc.right));
    const int maxY = std::max(0, static_cast<int>(m_totalSize.cy - rc.bottom));
    // After the window grows, the position is pulled back so that content is not left scrolled
    // past its end. For example, a total of 500, a client of 450 and a position of 80 is scrolled
    // back to 50.
    ScrollTo(std::min(static_cast<int>(m_scrollPos.x), maxX),
             std::min(static_cast<int>(m_scrollPos.y), maxY));
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (needH) {
        si.nMin = 0;
        // A range of 0 to total-1 with a page of the client size puts the thumb's last position at
        // total - page, which matches maxX and maxY above.
        si.nMax = m_totalSize.cx - 1;
        si.nPage = static_cast<UINT>(rc.right);
        si.nPos = m_scrollPos.x;
        SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    }
    if (needV) {
        si.nMin = 0;
        si.nMax = m_totalSize.cy - 1;
        si.nPage = static_cast<UINT>(rc.bottom);
        si.nPos = m_scrollPos.y;
        SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    }
}

// Scrolls by moving every child control by the difference instead of scrolling pixels. For
// example, going from y 0 to y 40 gives a dy of -40, which moves each control up 40 pixels. The
// same position returns at once without repainting.
void CFormView::ScrollTo(int x, int y) {
    const int dx = m_scrollPos.x - x;
    const int dy = m_scrollPos.y - y;
    if (dx == 0 && dy == 0) {
        return;
    }
    for (HWND h = GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        RECT r{};
        ::GetWindowRect(h, &r);
        // The child's screen position is converted to form coordinates before the offset is
        // applied, because SetWindowPos places children in parent client coordinates.
        POINT pt{r.left, r.top};
        ScreenToClient(m_hWnd, &pt);
        ::SetWindowPos(h, nullptr, pt.x + dx, pt.y + dy, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_scrollPos = POINT{x, y};
    // The position is set only on a bar that is present, because the form may be scrolled while a
    // bar is hidden.
    if (GetStyle() & WS_HSCROLL) {
        SetScrollPos(m_hWnd, SB_HORZ, x, TRUE);
    }
    if (GetStyle() & WS_VSCROLL) {
        SetScrollPos(m_hWnd, SB_VERT, y, TRUE);
    }
    // Parts of the background that are uncovered by the moved controls are repainted.
    Invalidate();
}

BOOL CFormView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_SIZE:
        // The bars are laid out only once the form's size is known (cx above zero).
        if (m_totalSize.cx > 0) {
            UpdateScrollBars();
        }
        break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        const bool horz = message == WM_HSCROLL;
        RECT rc{};
        GetClientRect(&rc);
        const int page = horz ? rc.right : rc.bottom;
        const int total = horz ? m_totalSize.cx : m_totalSize.cy;
        const int maxPos = std::max(0, total - page);
        int pos = horz ? m_scrollPos.x : m_scrollPos.y;
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            // A line step is 1% of the total extent and at least one pixel. For example, a total
            // of 450 gives 4 and a total of 50 gives 1.
            pos -= std::max(1, total / 100);
            break;
        case SB_LINEDOWN:
            pos += std::max(1, total / 100);
            break;
        case SB_PAGEUP:
            pos -= page;
            break;
        case SB_PAGEDOWN:
            pos += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The thumb position comes as the high word of wParam, read as a signed 16-bit value.
            pos = static_cast<short>(HIWORD(wParam));
            break;
        case SB_TOP:
            pos = 0;
            break;
        case SB_BOTTOM:
            pos = maxPos;
            break;
        default:
            break;
        }
        // Every request ends inside 0 to maxPos. For example, a page-down near the end stops at
        // maxPos instead of going past it.
        pos = std::clamp(pos, 0, maxPos);
        if (horz) {
            ScrollTo(pos, m_scrollPos.y);
        } else {
            ScrollTo(m_scrollPos.x, pos);
        }
        *pResult = 0;
        return TRUE;
    }
    case WM_SETFOCUS: {
        // The form itself never keeps the focus. It passes the focus on to the control last used,
        // or to the first tab stop when that control is gone or not a child.
        HWND hTarget = m_hWndFocus;
        if (hTarget == nullptr || !IsWindow(hTarget) || !IsChild(m_hWnd, hTarget)) {
            hTarget = GetNextDlgTabItem(m_hWnd, nullptr, FALSE);
        }
        if (hTarget != nullptr) {
            ::SetFocus(hTarget);
        }
        *pResult = 0;
        return TRUE;
    }
    case WM_COMMAND:
        // Remember which control was in use, to give the focus back to it later.
        if (lParam != 0 && HIWORD(wParam) == EN_SETFOCUS) {
            m_hWndFocus = reinterpret_cast<HWND>(lParam);
        }
        break;
    default:
        break;
    }
    // The same order as in CDialog: the message map first, then the application's dialog colours
    // for unhandled WM_CTLCOLOR messages.
    return CView::OnWndMsg(message, wParam, lParam, pResult) ||
           AfxDialogCtlColor(message, wParam, pResult);
}
