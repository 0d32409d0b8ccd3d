// The frame window and its control bars: layout, command routing, status prompts, tool tips,
// the View toggles and the idle update of bars and indicators.
#include "afxext.h"
#include "afx_internal.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kFrameClassName[] = "AfxFrameOrView";

// Registers the shared window class once per module. A successful GetClassInfoExA means it is
// already registered. COLOR_BTNFACE + 1 follows the system convention for using a system colour as
// the class brush.
void RegisterFrameClass() {
    WNDCLASSEXA wc{};
    if (GetClassInfoExA(AfxGetInstanceHandle(), kFrameClassName, &wc)) {
        return;
    }
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kFrameClassName;
    RegisterClassExA(&wc);
}

// Visits the child windows of hWnd that the framework knows as control bars.
template <typename F> void ForEachBar(HWND hWnd, F f) {
    // FromHandlePermanent finds only windows attached to framework objects, so plain child windows
    // and the view are skipped.
    for (HWND h = GetWindow(hWnd, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        CWnd* p = CWnd::FromHandlePermanent(h);
        if (p != nullptr && p->IsKindOf(RUNTIME_CLASS(CControlBar))) {
            f(static_cast<CControlBar*>(p));
        }
    }
}

int TextWidth(HWND hWnd, LPCSTR text) {
    HDC hdc = GetDC(hWnd);
    SIZE size{0, 0};
    GetTextExtentPoint32A(hdc, text, static_cast<int>(std::strlen(text)), &size);
    ReleaseDC(hWnd, hdc);
    return size.cx;
}

int TextHeight(HWND hWnd) {
    HDC hdc = GetDC(hWnd);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    ReleaseDC(hWnd, hdc);
    // Falls back to 16 pixels if the metrics report no height.
    return tm.tmHeight > 0 ? tm.tmHeight : 16;
}

// The state of a toolbar button, applied only when it changes.
class CToolCmdUI : public CCmdUI {
public:
    // The button's state is compared first, so an idle pass that changes nothing does not redraw
    // the toolbar.
    void Enable(BOOL bOn) override {
        CCmdUI::Enable(bOn);
        HWND hBar = m_pOther->m_hWnd;
        const BOOL bWas = ::SendMessageA(hBar, TB_ISBUTTONENABLED, m_nID, 0) != 0;
        if (bWas != (bOn != FALSE)) {
            ::SendMessageA(hBar, TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn ? 1 : 0, 0));
        }
    }
    void SetCheck(int nCheck) override {
        CCmdUI::SetCheck(nCheck);
        HWND hBar = m_pOther->m_hWnd;
        const BOOL bWas = ::SendMessageA(hBar, TB_ISBUTTONCHECKED, m_nID, 0) != 0;
        if (bWas != (nCheck != 0)) {
            ::SendMessageA(hBar, TB_CHECKBUTTON, m_nID, MAKELPARAM(nCheck ? 1 : 0, 0));
        }
    }
    // Toolbar buttons show no text, so text updates are ignored.
    void SetText(LPCSTR) override {}
};

// A status-bar indicator: enabled shows the pane's text, disabled leaves it blank.
class CStatusCmdUI : public CCmdUI {
public:
    // m_bOn starts TRUE. Because the status bar updates with bDisableIfNoHndler FALSE, an
    // indicator that no handler touches stays shown.
    BOOL m_bOn = TRUE;
    void Enable(BOOL bOn) override {
        CCmdUI::Enable(bOn);
        m_bOn = bOn;
    }
    void SetCheck(int) override {}
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Control bars

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {
// The toolbar and status bar classes belong to the common controls, which register them when
// the program asks.
bool RegisterBarClasses() {
    // ICC_BAR_CLASSES registers the toolbar, status bar and tooltip classes.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES};
    return InitCommonControlsEx(&icc) != FALSE;
}
} // namespace

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (!RegisterBarClasses()) {
        return FALSE;
    }
    // The CBRS_ bits are kept in m_dwStyle for the frame's layout and are masked out of the window
    // style. CCS_NOPARENTALIGN and CCS_NORESIZE stop the control from placing itself, so only
    // RecalcLayout moves it.
    m_dwStyle = dwStyle & CBRS_ALL;
    DWORD style = (dwStyle & ~CBRS_ALL) | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (dwStyle & CBRS_TOOLTIPS) {
        style |= TBSTYLE_TOOLTIPS;
    }
    if (!CreateEx(0, TOOLBARCLASSNAMEA, nullptr, style, 0, 0, 0, 0, pParentWnd->m_hWnd,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)))) {
        return FALSE;
    }
    // The control needs the TBBUTTON size before any buttons are added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    // The image size is stored because LoadBitmap divides the bitmap width by it, so SetSizes must
    // come before LoadBitmap.
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = FindResourceA(hInst, MAKEINTRESOURCEA(nIDResource), RT_BITMAP);
    if (hRes == nullptr) {
        return FALSE;
    }
    // The image count comes from the bitmap's width. A bitmap resource starts with its info
    // header: the width follows the header's size, at byte 4 (a LONG, or a WORD in the old core
    // header of 12 bytes).
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(hInst, hRes)));
    if (bytes == nullptr || SizeofResource(hInst, hRes) < 16) {
        return FALSE;
    }
    DWORD headerSize = 0;
    std::memcpy(&headerSize, bytes, sizeof headerSize);
    LONG width = 0;
    if (headerSize == 12) {
        WORD coreWidth = 0;
        std::memcpy(&coreWidth, bytes + 4, sizeof coreWidth);
        width = coreWidth;
    } else {
        std::memcpy(&width, bytes + 4, sizeof width);
    }
    HBITMAP hbm = ::LoadBitmapA(hInst, MAKEINTRESOURCEA(nIDResource));
    if (hbm == nullptr) {
        return FALSE;
    }
    TBADDBITMAP ab{nullptr, reinterpret_cast<UINT_PTR>(hbm)};
    // For example, a strip 96 pixels wide with 16-pixel images gives 6 images. A zero image width
    // gives a count of 0.
    const int nImages = m_sizeImage.cx > 0 ? static_cast<int>(width / m_sizeImage.cx) : 0;
    // TB_ADDBITMAP returns -1 on failure.
    return SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(nImages), reinterpret_cast<LPARAM>(&ab)) !=
           -1;
}

// Image indexes go only to real buttons, so the bitmap holds one image per button in order, with
// none for separators. For example, {A, ID_SEPARATOR, B} gives A image 0 and B image 1. m_ids is
// kept for the idle update.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    std::vector<TBBUTTON> buttons(static_cast<size_t>(nIDCount));
    int image = 0;
    m_ids.assign(lpIDArray, lpIDArray + nIDCount);
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON& b = buttons[static_cast<size_t>(i)];
        b.idCommand = static_cast<int>(lpIDArray[i]);
        if (lpIDArray[i] == ID_SEPARATOR) {
            b.fsStyle = TBSTYLE_SEP;
        } else {
            b.iBitmap = image++;
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = TBSTYLE_BUTTON;
        }
    }
    if (!SendMessage(TB_ADDBUTTONSA, static_cast<WPARAM>(nIDCount),
                     reinterpret_cast<LPARAM>(buttons.data()))) {
        return FALSE;
    }
    SendMessage(TB_AUTOSIZE, 0, 0);
    return TRUE;
}

int CToolBar::CalcHeight() const {
    // The buttons, two pixels above and below, and the border line under the bar.
    return m_sizeButton.cy + 4 + ((m_dwStyle & CBRS_BORDER_BOTTOM) ? 2 : 0);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_ids.size());
    for (size_t i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] == ID_SEPARATOR) {
            continue;
        }
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_ids[i];
        // Separators are skipped, and each button's command is looked up through the frame's
        // routing. With bDisableIfNoHndler, a command that nothing handles is disabled.
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

UINT CToolBar::CommandAt(LPARAM lParam) {
    // The mouse position arrives in client coordinates as signed 16-bit values.
    POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const LRESULT nIndex = SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt));
    TBBUTTON button{};
    // TB_HITTEST returns a negative value off any button, and that case gives 0.
    if (nIndex < 0 || !SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex),
                                   reinterpret_cast<LPARAM>(&button))) {
        return 0;
    }
    return static_cast<UINT>(button.idCommand);
}

// Sets the frame's status text only when the prompt changes. An id of 0 restores the idle message.
void CToolBar::ShowPrompt(UINT nID) {
    if (nID == m_nIDPrompt) {
        return;
    }
    m_nIDPrompt = nID;
    if (CFrameWnd* pFrame = GetParentFrame()) {
        pFrame->SetMessageText(nID != 0 ? nID : AFX_IDS_IDLEMESSAGE);
    }
}

BOOL CToolBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CANCELMODE: {
        // The control acts first (pushes or releases the button, posts its command); the
        // prompt follows what it did.
        if (!CControlBar::OnWndMsg(message, wParam, lParam, pResult)) {
            *pResult = DefWindowProc(message, wParam, lParam);
        }
        if (message == WM_LBUTTONDOWN) {
            const UINT nID = CommandAt(lParam);
            // Only an enabled button is tracked, so pressing a disabled button shows no prompt.
            m_nIDTracking = (nID != 0 && SendMessage(TB_ISBUTTONENABLED, nID, 0)) ? nID : 0;
            ShowPrompt(m_nIDTracking);
        } else if (message == WM_MOUSEMOVE && m_nIDTracking != 0 && (wParam & MK_LBUTTON)) {
            // While the button is held, moving off it shows the idle message and moving back
            // restores its prompt.
            ShowPrompt(CommandAt(lParam) == m_nIDTracking ? m_nIDTracking : 0);
        } else if ((message == WM_LBUTTONUP || message == WM_CANCELMODE) && m_nIDTracking != 0) {
            m_nIDTracking = 0;
            ShowPrompt(0);
        }
        return TRUE;
    }
    default:
        return CControlBar::OnWndMsg(message, wParam, lParam, pResult);
    }
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (!RegisterBarClasses()) {
        return FALSE;
    }
    m_dwStyle = dwStyle & CBRS_ALL;
    const DWORD style =
        (dwStyle & ~CBRS_ALL) | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | CCS_BOTTOM;
    return CreateEx(0, STATUSCLASSNAMEA, nullptr, style, 0, 0, 0, 0, pParentWnd->m_hWnd,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

// Each indicator's text is loaded from the string with its id, and the pane's width is that text's
// width plus 8. A string that cannot be loaded stops with FALSE before any parts are applied.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane{lpIDArray[i], CString(), CString(), 0};
        if (pane.nID != ID_SEPARATOR) {
            if (!pane.text.LoadString(pane.nID)) {
                return FALSE;
            }
            pane.shown = pane.text;
            pane.width = TextWidth(m_hWnd, pane.text) + 8;
        }
        m_panes.push_back(pane);
    }
    ApplyParts();
    for (int i = 0; i < nIDCount; ++i) {
        SetPaneText(i, m_panes[static_cast<size_t>(i)].shown);
    }
    return TRUE;
}

void CStatusBar::ApplyParts() {
    if (m_hWnd == nullptr || m_panes.empty()) {
        return;
    }
    RECT rc{};
    GetClientRect(&rc);
    // Right edges: the fixed panes from the right, the first pane takes what is left.
    std::vector<int> rights(m_panes.size());
    int x = rc.right;
    // For example, with a client 500 pixels wide and widths {0, 60, 40}: pane 2 gets -1, which
    // stretches it to the right edge, and x becomes 460. Pane 1 then ends at 460 and x becomes
    // 400, so pane 0 ends at 400.
    for (size_t i = m_panes.size() - 1; i > 0; --i) {
        rights[i] = (i == m_panes.size() - 1) ? -1 : x;
        x -= m_panes[i].width;
    }
    rights[0] = std::max(0, x);
    SendMessage(SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // Setting parts can clear the control's texts, so every pane's shown text is sent again.
        SetPaneText(static_cast<int>(i), m_panes[i].shown);
    }
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL) {
    if (nIndex < 0 || nIndex >= GetCount()) {
        return FALSE;
    }
    m_panes[static_cast<size_t>(nIndex)].shown = lpszNewText;
    // Pane 0 carries the menu and toolbar prompts and is drawn without a border.
    const WPARAM flags = nIndex == 0 ? SBT_NOBORDERS : 0;
    return SendMessage(SB_SETTEXTA, static_cast<WPARAM>(nIndex) | flags,
                       reinterpret_cast<LPARAM>(lpszNewText)) != 0;
}

CString CStatusBar::GetPaneText(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount()) {
        return CString();
    }
    return m_panes[static_cast<size_t>(nIndex)].shown;
}

int CStatusBar::CalcHeight() const {
    // The height is the font's height plus 6 pixels of margin.
    return TextHeight(m_hWnd) + 6;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
    // Pane 0 holds the prompts and is never updated here.
    for (size_t i = 1; i < m_panes.size(); ++i) {
        if (m_panes[i].nID == ID_SEPARATOR) {
            continue;
        }
        CStatusCmdUI state;
        state.m_pOther = this;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(m_panes.size());
        state.m_nID = m_panes[i].nID;
        state.DoUpdate(pTarget, FALSE);
        const CString shown = state.m_bOn ? m_panes[i].text : CString();
        // The text is sent only when it changes, so an idle pass does not redraw an unchanged
        // pane.
        if (!(shown == m_panes[i].shown)) {
            SetPaneText(static_cast<int>(i), shown);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// CFrameWnd

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_MENUSELECT()
ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, &CFrameWnd::OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, &CFrameWnd::OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    m_nIDResource = nIDResource;
    // FWS_ADDTOTITLE is kept in m_dwFrameStyle and stripped from the window style, because it is
    // not a window style bit.
    m_dwFrameStyle = dwDefaultStyle & FWS_ADDTOTITLE;
    // The caption is the first newline-separated part of the string with the frame's id. The menu,
    // icon and accelerators share that id.
    m_strTitle = AfxExtractSubString(AfxLoadString(nIDResource), 0);
    RegisterFrameClass();
    HINSTANCE hInst = AfxGetResourceHandle();
    m_hMenu = LoadMenuA(hInst, MAKEINTRESOURCEA(nIDResource));
    m_hIcon = LoadIconA(hInst, MAKEINTRESOURCEA(nIDResource));
    if (!CreateEx(0, kFrameClassName, m_strTitle, dwDefaultStyle & ~FWS_ADDTOTITLE, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, m_hMenu, pContext)) {
        // A menu that failed to reach a window is not owned by any window, so it is destroyed
        // here.
        if (m_hMenu != nullptr) {
            DestroyMenu(m_hMenu);
            m_hMenu = nullptr;
        }
        return FALSE;
    }
    if (m_hIcon != nullptr) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    }
    m_hAccelTable = LoadAcceleratorsA(hInst, MAKEINTRESOURCEA(nIDResource));
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    // LoadFrame passes its create context as the creation parameter, so this is where the view
    // class arrives.
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!OnCreateClient(lpcs, pContext)) {
        // Returning -1 from WM_CREATE makes window creation fail.
        return -1;
    }
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr) {
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    }
    return TRUE;
}

// Creates the view class in the context and gives it child id nID. The object is deleted if it is
// not a window or if Create fails. The first view created becomes the active view.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return nullptr;
    }
    CWnd* pView = static_cast<CWnd*>(pObject);
    RECT rect{0, 0, 0, 0};
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, nID, pContext)) {
        delete pView;
        return nullptr;
    }
    if (pView->IsKindOf(RUNTIME_CLASS(CView)) && m_pViewActive == nullptr) {
        m_pViewActive = static_cast<CView*>(pView);
    }
    return pView;
}

void CFrameWnd::SetActiveView(CView* pViewNew) {
    m_pViewActive = pViewNew;
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::PostNcDestroy() {
    delete this;
}

void CFrameWnd::OnClose() {
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != nullptr && !pDoc->SaveModified()) {
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int, int) {
    // Minimizing gives a zero client area, so layout is skipped to keep the bars' sizes.
    if (nType != SIZE_MINIMIZED) {
        RecalcLayout();
    }
}

// Visible bars are stacked in child-window order, bottom-aligned ones from the bottom up and the
// rest from the top down, and the view gets what is left. For example, a client 600 pixels high
// with a 28-pixel toolbar and a 22-pixel status bar places the view from 28 to 578, 550 pixels
// high.
void CFrameWnd::RecalcLayout(BOOL) {
    if (m_hWnd == nullptr) {
        return;
    }
    RECT rc{};
    GetClientRect(&rc);
    int top = rc.top;
    int bottom = rc.bottom;
    ForEachBar(m_hWnd, [&](CControlBar* pBar) {
        if ((pBar->GetStyle() & WS_VISIBLE) == 0) {
            return;
        }
        const int h = pBar->CalcHeight();
        if (pBar->m_dwStyle & CBRS_ALIGN_BOTTOM) {
            bottom -= h;
            pBar->MoveWindow(0, bottom, rc.right, h);
        } else {
            pBar->MoveWindow(0, top, rc.right, h);
            top += h;
        }
        // Each bar is told after it moves, for instance so the status bar can recompute its parts
        // for the new width.
        pBar->AfterMove();
    });
    if (HWND hView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) {
        ::MoveWindow(hView, 0, top, rc.right, std::max(0, bottom - top), TRUE);
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    // When no view has been made active, the pane with AFX_IDW_PANE_FIRST is used if it is a view.
    if (m_pViewActive == nullptr) {
        CWnd* pWnd = FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            m_pViewActive = static_cast<CView*>(pWnd);
        }
    }
    if (pDoc != nullptr) {
        POSITION pos = pDoc->GetFirstViewPosition();
        while (pos != nullptr) {
            CView* pView = pDoc->GetNextView(pos);
            // Only the document's views inside this frame get their initial update.
            if (pView->GetParentFrame() == this) {
                pView->OnInitialUpdate();
            }
        }
    }
    RecalcLayout();
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    if (bMakeVisible && !IsWindowVisible()) {
        CWinApp* pApp = AfxGetApp();
        ShowWindow(pApp != nullptr ? pApp->m_nCmdShow : SW_SHOW);
        if (m_pViewActive != nullptr) {
            HWND hFocus = ::GetFocus();
            // The view takes the focus only if no child of this frame already has it.
            if (hFocus == nullptr || !IsChild(m_hWnd, hFocus)) {
                m_pViewActive->SetFocus();
            }
        }
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // For example, a frame title "Editor" and the document title "a.txt" give "Editor - a.txt".
    // The caption is set only when it differs, to avoid flicker.
    CString title = m_strTitle;
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && (m_dwFrameStyle & FWS_ADDTOTITLE) && pDoc != nullptr) {
        title += " - ";
        title += pDoc->GetTitle();
    }
    CString current;
    GetWindowText(current);
    if (!(current == title)) {
        SetWindowText(title);
    }
}

void CFrameWnd::SetMessageText(LPCSTR lpszText) {
    // The status bar is found by its child id AFX_IDW_STATUS_BAR. Without one, prompts are
    // dropped.
    CWnd* p = FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR));
    if (p != nullptr && p->IsKindOf(RUNTIME_CLASS(CStatusBar))) {
        CStatusBar* pBar = static_cast<CStatusBar*>(p);
        if (!(pBar->GetPaneText(0) == lpszText)) {
            pBar->SetPaneText(0, lpszText);
        }
    }
}

void CFrameWnd::SetMessageText(UINT nID) {
    CString message;
    GetMessageString(nID, message);
    SetMessageText(message);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
    // The first newline-separated part of the id's string is the status prompt, and the second is
    // the tooltip. For example, "Opens a file\nOpen" gives the prompt "Opens a file" and the tip
    // "Open".
    rMessage = AfxExtractSubString(AfxLoadString(nID), 0);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
    CWnd* p = FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(nID)));
    return (p != nullptr && p->IsKindOf(RUNTIME_CLASS(CControlBar))) ? static_cast<CControlBar*>(p)
                                                                     : nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow) {
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    // The layout is recomputed so the other bars and the view take up the freed space or make
    // room.
    RecalcLayout();
}

// The command id doubles as the bar's child id, so ID_VIEW_TOOLBAR finds the bar created with that
// id. Returning FALSE when there is no such bar lets routing go on.
BOOL CFrameWnd::OnBarCheck(UINT nID) {
    CControlBar* pBar = GetControlBar(nID);
    if (pBar == nullptr) {
        return FALSE;
    }
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar != nullptr) {
        pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
        return;
    }
    // With no bar of that id, the update goes on to the next target in the routing.
    pCmdUI->ContinueRouting();
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    int nVK = VK_SCROLL;
    if (pCmdUI->m_nID == ID_INDICATOR_CAPS) {
        nVK = VK_CAPITAL;
    } else if (pCmdUI->m_nID == ID_INDICATOR_NUM) {
        nVK = VK_NUMLOCK;
    }
    // The low bit of GetKeyState is the key's toggle state, so the indicator shows only while Caps
    // Lock, Num Lock or Scroll Lock is on.
    pCmdUI->Enable((GetKeyState(nVK) & 1) != 0);
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    ForEachBar(m_hWnd, [&](CControlBar* pBar) {
        if (pBar->GetStyle() & WS_VISIBLE) {
            // Hidden bars are not updated.
            pBar->OnUpdateCmdUI(this, TRUE);
        }
    });
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
    if (nFlags == 0xFFFF && hSysMenu == nullptr) {
        SetMessageText(AFX_IDS_IDLEMESSAGE); // the menu closed
    } else if (nFlags & (MF_POPUP | MF_SEPARATOR)) {
        SetMessageText("");
    } else if ((nFlags & MF_SYSMENU) && nItemID >= 0xF000 && nItemID < 0xF1F0) {
        // The system commands are spaced 16 apart. For example, an nItemID of 0xF020 gives
        // AFX_IDS_SCFIRST + 2.
        SetMessageText(AFX_IDS_SCFIRST + ((nItemID - 0xF000) >> 4));
    } else {
        SetMessageText(nItemID);
    }
}

void CFrameWnd::OnInitMenuPopup(HMENU hPopupMenu, UINT, BOOL bSysMenu) {
    // Each item of a drop-down menu is enabled, disabled or checked through the command routing
    // just before it opens. The system menu is left alone.
    if (bSysMenu || hPopupMenu == nullptr) {
        return;
    }
    CMenuCmdUI state;
    state.m_pMenu = hPopupMenu;
    const int count = GetMenuItemCount(hPopupMenu);
    state.m_nIndexMax = static_cast<UINT>(std::max(count, 0));
    for (int i = 0; i < count; ++i) {
        const UINT nID = GetMenuItemID(hPopupMenu, i);
        if (nID == 0 || nID == static_cast<UINT>(-1)) {
            continue; // a separator or a drop-down
        }
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = nID;
        state.DoUpdate(this, TRUE);
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // Routing order: the active view (and through it its document), then the frame's own map, then
    // the application.
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != nullptr) {
        // With an accelerator table loaded, keys are matched against it first. A match becomes a
        // WM_COMMAND and the message is consumed.
        return TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg) != 0;
    }
    return FALSE;
}

BOOL CFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_NOTIFY: {
        auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        if (pHdr != nullptr && pHdr->code == TTN_NEEDTEXTA) {
            auto* pTip = reinterpret_cast<TOOLTIPTEXTA*>(lParam);
            UINT nID = static_cast<UINT>(pHdr->idFrom);
            // With TTF_IDISHWND, idFrom is the tool's window handle, so its control id is looked
            // up instead.
            if (pTip->uFlags & TTF_IDISHWND) {
                nID = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(pHdr->idFrom)));
            }
            const CString tip = AfxExtractSubString(AfxLoadString(nID), 1);
            // The tip is cut to the fixed szText buffer and always terminated.
            std::strncpy(pTip->szText, tip, sizeof pTip->szText - 1);
            pTip->szText[sizeof pTip->szText - 1] = '\0';
            pTip->lpszText = pTip->szText;
            *pResult = 0;
            return TRUE;
        }
        break;
    }
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam));
        *pResult = 0;
        return TRUE;
    case WM_ACTIVATE:
        // When the frame is deactivated, the focused child is remembered, and WM_SETFOCUS gives
        // the focus back to it when the frame is activated again.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND hFocus = ::GetFocus();
            if (hFocus != nullptr && IsChild(m_hWnd, hFocus)) {
                m_hWndFocusSaved = hFocus;
            }
        }
        break;
    case WM_SETFOCUS:
        // The saved window is checked to still exist and to still be a child before it gets the
        // focus. Otherwise the active view gets it.
        if (m_hWndFocusSaved != nullptr && IsWindow(m_hWndFocusSaved) &&
            IsChild(m_hWnd, m_hWndFocusSaved)) {
            ::SetFocus(m_hWndFocusSaved);
        } else if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr) {
            m_pViewActive->SetFocus();
        }
        *pResult = 0;
        return TRUE;
    default:
        break;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}
