// Windows of the framework: the handle maps, the one window procedure (AfxWndProc) and its
// dialog twin, the window-system side of the seam, CWnd's window functions and the data
// exchange.
#include "afxext.h"
#include "afx_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

std::unordered_map<HWND, CWnd*>& PermanentMap() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

std::unordered_map<HWND, std::unique_ptr<CWnd>>& TemporaryMap() {
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

// The object whose window CreateEx is creating: attached at the window's first message, so
// that WM_NCCREATE and WM_CREATE already reach its message map.
CWnd* g_pWndInit = nullptr;

// Objects whose CreateEx is running. A window destroyed while it is being created (its
// WM_CREATE refused) leaves its object to the caller of CreateEx instead of deleting it.
std::vector<CWnd*> g_creating;

// Thrown by CDataExchange::Fail and caught by UpdateData only.
struct DataExchangeFailure {};

// The window's last message has been handled: forget the object and let it clean up.
void FinalMessage(CWnd* pWnd, HWND hWnd) {
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == pWnd) {
        pApp->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    PermanentMap().erase(hWnd);
    pWnd->m_hWnd = nullptr;
    pWnd->m_pfnSuper = nullptr;
    if (std::find(g_creating.begin(), g_creating.end(), pWnd) == g_creating.end()) {
        pWnd->PostNcDestroy();
    }
}

// ---- The seam, window-system side

LRESULT SeamDefWindowProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (pWnd->m_hWnd == nullptr) {
        return 0;
    }
    if (pWnd->m_pfnSuper != nullptr) {
        return CallWindowProcA(pWnd->m_pfnSuper, pWnd->m_hWnd, message, wParam, lParam);
    }
    return ::DefWindowProcA(pWnd->m_hWnd, message, wParam, lParam);
}

BOOL SeamDispatchMsg(CWnd* pWnd, const AFX_MSGMAP_ENTRY* e, UINT, WPARAM wParam, LPARAM lParam,
                     LRESULT* pResult) {
    *pResult = 0;
    switch (e->nSig) {
    case AfxSig_vv:
        (pWnd->*e->pfn)();
        return TRUE;
    case AfxSig_is:
        *pResult = (pWnd->*AfxMsgCast<int (CWnd::*)(LPCREATESTRUCT)>(e->pfn))(
            reinterpret_cast<LPCREATESTRUCT>(lParam));
        return TRUE;
    case AfxSig_vwii:
        (pWnd->*AfxMsgCast<void (CWnd::*)(UINT, int, int)>(e->pfn))(
            static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)),
            static_cast<short>(HIWORD(lParam)));
        return TRUE;
    case AfxSig_vwwh:
        (pWnd->*AfxMsgCast<void (CWnd::*)(UINT, UINT, HMENU)>(e->pfn))(
            LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return TRUE;
    case AfxSig_lwl:
        *pResult = (pWnd->*AfxMsgCast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(e->pfn))(wParam, lParam);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL SeamDestroyWindow(CWnd* pWnd) {
    HWND hWnd = pWnd->m_hWnd;
    if (hWnd == nullptr || !IsWindow(hWnd)) {
        PermanentMap().erase(hWnd);
        pWnd->m_hWnd = nullptr;
        return FALSE;
    }
    return ::DestroyWindow(hWnd);
}

void SeamInvalidate(CWnd* pWnd, BOOL bErase) {
    InvalidateRect(pWnd->m_hWnd, nullptr, bErase);
}

void SeamDocumentTitleChanged(CDocument* pDoc) {
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        CFrameWnd* pFrame = static_cast<CFrameWnd*>(pMain);
        if (pFrame->GetActiveDocument() == pDoc) {
            pFrame->OnUpdateFrameTitle(TRUE);
        }
    }
}

BOOL SeamPromptFileName(CString& fileName, UINT nIDSTitle, BOOL bOpenFileDialog) {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) {
        return FALSE;
    }
    // Save As asks nothing about replacing a file: the document asks that itself, as it alone
    // knows which file is its own.
    const DWORD flags =
        bOpenFileDialog ? (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST) : DWORD{OFN_HIDEREADONLY};
    return pApp->DoPromptFileName(fileName, nIDSTitle, flags, bOpenFileDialog);
}

int SeamMessageBox(LPCSTR lpszText, UINT nType) {
    return AfxMessageBox(lpszText, nType);
}

BOOL SeamLoadString(UINT nID, CString& rString) {
    return rString.LoadString(nID);
}

void SeamAddToRecentFileList(LPCSTR lpszPathName) {
    if (CWinApp* pApp = AfxGetApp()) {
        pApp->AddToRecentFileList(lpszPathName);
    }
}

BOOL SeamCreate(CWnd* pWnd, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    return pWnd->CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top,
                          pParentWnd ? pParentWnd->m_hWnd : nullptr,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

} // namespace

// Installs the window system's side of the seam (once).
void AfxInstallWindowSystem() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    AFX_WINDOW_SYSTEM table{};
    table.pfnDefWindowProc = SeamDefWindowProc;
    table.pfnDispatchMsg = SeamDispatchMsg;
    table.pfnDestroyWindow = SeamDestroyWindow;
    table.pfnInvalidate = SeamInvalidate;
    table.pfnDocumentTitleChanged = SeamDocumentTitleChanged;
    table.pfnPromptFileName = SeamPromptFileName;
    table.pfnMessageBox = SeamMessageBox;
    table.pfnLoadString = SeamLoadString;
    table.pfnAddToRecentFileList = SeamAddToRecentFileList;
    table.pfnCreate = SeamCreate;
    AfxSetWindowSystem(table);
}

// The window procedure of every window the framework creates from its own classes and of
// every control it subclasses.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr && g_pWndInit != nullptr) {
        pWnd = g_pWndInit;
        g_pWndInit = nullptr;
        pWnd->Attach(hWnd);
    }
    if (pWnd == nullptr) {
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
    const LRESULT lResult = pWnd->WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        FinalMessage(pWnd, hWnd);
    }
    return lResult;
}

// The dialog procedure of the framework's dialogs and forms. At WM_INITDIALOG the dialog is
// subclassed with AfxWndProc, which from then on dispatches its messages (the dialog manager
// does what the message maps leave). Where the window system refuses the subclassing, this
// procedure dispatches them itself.
INT_PTR CALLBACK AfxDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        CWnd* pWnd = reinterpret_cast<CWnd*>(lParam);
        if (pWnd == nullptr) {
            return TRUE;
        }
        if (CWnd::FromHandlePermanent(hDlg) == nullptr) {
            pWnd->SubclassWindow(hDlg);
        }
        if (pWnd->IsKindOf(RUNTIME_CLASS(CDialog))) {
            return static_cast<CDialog*>(pWnd)->OnInitDialog();
        }
        return TRUE;
    }
    CWnd* pWnd = CWnd::FromHandlePermanent(hDlg);
    if (pWnd == nullptr || pWnd->m_pfnSuper != nullptr) {
        return FALSE;
    }
    LRESULT lResult = 0;
    const BOOL bHandled = pWnd->OnWndMsg(message, wParam, lParam, &lResult);
    if (message == WM_NCDESTROY) {
        FinalMessage(pWnd, hDlg);
        return FALSE;
    }
    if (bHandled && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        return static_cast<INT_PTR>(lResult); // the colour messages take the brush itself
    }
    if (bHandled) {
        SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, lResult);
    }
    return bHandled;
}

// ---------------------------------------------------------------------------------------------
// CWnd's window functions

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    auto it = PermanentMap().find(hWnd);
    return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (hWnd == nullptr) {
        return nullptr;
    }
    if (CWnd* p = FromHandlePermanent(hWnd)) {
        return p;
    }
    auto& temp = TemporaryMap()[hWnd];
    if (!temp) {
        temp = std::make_unique<CWnd>();
        temp->m_hWnd = hWnd;
    }
    return temp.get();
}

// Temporary objects stand for windows the framework does not own; they go when idle.
void AfxDeleteTempMap() {
    for (auto& entry : TemporaryMap()) {
        entry.second->m_hWnd = nullptr;
    }
    TemporaryMap().clear();
}

BOOL CWnd::Attach(HWND hWndNew) {
    if (hWndNew == nullptr) {
        return FALSE;
    }
    AfxInstallWindowSystem();
    PermanentMap()[hWndNew] = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        PermanentMap().erase(hWnd);
    }
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!Attach(hWnd)) {
        return FALSE;
    }
    auto oldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (oldProc != &AfxWndProc) {
        m_pfnSuper = oldProc;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND hWnd = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWnd != nullptr && SubclassWindow(hWnd);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    AfxInstallWindowSystem();
    CREATESTRUCTA cs{};
    cs.lpCreateParams = lpParam;
    cs.hInstance = AfxGetInstanceHandle();
    cs.hMenu = nIDorHMenu;
    cs.hwndParent = hWndParent;
    cs.cy = nHeight;
    cs.cx = nWidth;
    cs.y = y;
    cs.x = x;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    cs.dwExStyle = dwExStyle;
    if (!PreCreateWindow(cs)) {
        return FALSE;
    }
    CWnd* pOldInit = g_pWndInit;
    g_pWndInit = this;
    g_creating.push_back(this);
    HWND hWnd = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    g_creating.pop_back();
    if (g_pWndInit == this) {
        g_pWndInit = pOldInit;
    }
    if (hWnd == nullptr) {
        if (m_hWnd != nullptr) {
            Detach();
        }
        return FALSE;
    }
    if (m_hWnd == nullptr) {
        // A window of a class the framework does not own (a common control): the object
        // subclasses it, so that its message map sees the control's messages before the
        // control's own procedure does.
        SubclassWindow(hWnd);
    }
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

static void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    for (HWND hChild = GetWindow(hWnd, GW_CHILD); hChild != nullptr;
         hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        ::SendMessageA(hChild, message, wParam, lParam);
        SendToDescendants(hChild, message, wParam, lParam);
    }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam) {
    SendToDescendants(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}
BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}
BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}
void CWnd::SetWindowText(LPCSTR lpszString) {
    ::SetWindowTextA(m_hWnd, lpszString);
}

void CWnd::GetWindowText(CString& rString) const {
    const int n = ::GetWindowTextLengthA(m_hWnd);
    LPSTR buf = rString.GetBuffer(n + 1);
    ::GetWindowTextA(m_hWnd, buf, n + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthA(m_hWnd);
}
CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}
int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}
CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

CFrameWnd* CWnd::GetParentFrame() const {
    for (HWND h = ::GetParent(m_hWnd); h != nullptr; h = ::GetParent(h)) {
        CWnd* p = FromHandlePermanent(h);
        if (p != nullptr && p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
            return static_cast<CFrameWnd*>(p);
        }
    }
    return nullptr;
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
}
DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_EXSTYLE));
}
void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}
void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                          nFlags);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}

CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}
CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}
void CWnd::Invalidate(BOOL bErase) {
    InvalidateRect(m_hWnd, nullptr, bErase);
}
void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}
HMENU CWnd::GetMenu() const {
    return ::GetMenu(m_hWnd);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Data exchange

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hWnd = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    m_hWndLastControl = hWnd;
    m_bEditLastControl = FALSE;
    return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND hWnd = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWnd;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) {
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
        }
    }
    throw DataExchangeFailure{};
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd == nullptr) {
        HWND hWnd = pDX->PrepareCtrl(nIDC);
        if (hWnd != nullptr) {
            rControl.SubclassWindow(hWnd);
        }
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // The whole text, however long: a number is never cut short.
        std::string text(static_cast<size_t>(std::max(::GetWindowTextLengthA(hWnd), 0)) + 1, '\0');
        ::GetWindowTextA(hWnd, text.data(), static_cast<int>(text.size()));
        // An overflow shows as "inf": while the field still shows that, it reads as the value
        // it was written from, so the next exchange does not fail on the program's own text.
        // Typed, the word is no number.
        if (std::isinf(value) && std::strcmp(text.c_str(), AfxFormatDouble(value)) == 0) {
            return;
        }
        if (!AfxReadDouble(text.c_str(), &value)) {
            AfxMessageBox(AFX_IDP_PARSE_REAL);
            pDX->Fail();
        }
    } else {
        ::SetWindowTextA(hWnd, AfxFormatDouble(value));
    }
}

// ---------------------------------------------------------------------------------------------
// Strings of the program's resources

BOOL CString::LoadString(UINT nID) {
    // A string resource holds at most 65535 characters. A result that fills the buffer may
    // have been cut, so the buffer grows until the text fits with room to spare.
    std::vector<char> buffer(256);
    for (;;) {
        const int n = ::LoadStringA(AfxGetResourceHandle(), nID, buffer.data(),
                                    static_cast<int>(buffer.size()));
        if (n <= 0) {
            return FALSE;
        }
        if (static_cast<size_t>(n) < buffer.size() - 1 || buffer.size() > 65535) {
            *this = CString(buffer.data(), n);
            return TRUE;
        }
        buffer.resize(buffer.size() * 2);
    }
}

CString AfxLoadString(UINT nID) {
    CString s;
    s.LoadString(nID);
    return s;
}

CString AfxExtractSubString(LPCSTR lpszFullString, int iSubString, char chSep) {
    const char* p = lpszFullString ? lpszFullString : "";
    for (; iSubString > 0; --iSubString) {
        p = std::strchr(p, chSep);
        if (p == nullptr) {
            return CString();
        }
        ++p;
    }
    const char* end = std::strchr(p, chSep);
    return end ? CString(p, static_cast<int>(end - p)) : CString(p);
}

// ---------------------------------------------------------------------------------------------
// CCmdUI of menu items

void CMenuCmdUI::Enable(BOOL bOn) {
    CCmdUI::Enable(bOn);
    EnableMenuItem(static_cast<HMENU>(m_pMenu), m_nID,
                   MF_BYCOMMAND | (bOn ? MF_ENABLED : MF_GRAYED));
}

void CMenuCmdUI::SetCheck(int nCheck) {
    CCmdUI::SetCheck(nCheck);
    CheckMenuItem(static_cast<HMENU>(m_pMenu), m_nID,
                  MF_BYCOMMAND | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CMenuCmdUI::SetText(LPCSTR lpszText) {
    CCmdUI::SetText(lpszText);
}
