// Message maps, command dispatch, CCmdUI, the window-system seam and CWnd's portable side.
#include "afxwin.h"

// ---------------------------------------------------------------------------------------------
// The seam

namespace {
// The function-local table is zero-initialised, so every hook is null until AfxSetWindowSystem.
// Each caller checks its hook, so without a window system the CWnd operations return FALSE or 0.
AFX_WINDOW_SYSTEM& WindowSystem() {
    static AFX_WINDOW_SYSTEM table{};
    return table;
}
} // namespace

void AfxSetWindowSystem(const AFX_WINDOW_SYSTEM& table) {
    WindowSystem() = table;
}

const AFX_WINDOW_SYSTEM& AfxGetWindowSystem() {
    return WindowSystem();
}

// ---------------------------------------------------------------------------------------------
// Message maps and CCmdTarget

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // CCmdTarget's map holds only the terminator and has no base, which ends every walk up the
    // base maps.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                            UINT nID) {
    // This is a linear scan up to the AfxSig_end terminator, and the first match wins. The id
    // range is inclusive: an entry for 5..7 matches 6, and one with nID equal to nLastID matches a
    // single id. Window messages search with code and id 0.
    for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID &&
            nID <= lpEntry->nLastID) {
            return lpEntry;
        }
    }
    return nullptr;
}

BOOL AfxDispatchCmdMsg(CCmdTarget* pTarget, UINT nID, [[maybe_unused]] int nCode, AFX_PMSG pfn,
                       void* pExtra, UINT_PTR nSig) {
    // The signature selects the handler's real member type, cast back from AFX_PMSG. The _v and
    // _RANGE signatures always report the command handled, while _b and _EX return the handler's
    // own answer. An unknown signature counts as not handled.
    switch (nSig) {
    case AfxSigCmd_v:
        (pTarget->*pfn)();
        return TRUE;
    case AfxSigCmd_b:
        return (pTarget->*AfxMsgCast<BOOL (CCmdTarget::*)()>(pfn))();
    case AfxSigCmd_RANGE:
        (pTarget->*AfxMsgCast<void (CCmdTarget::*)(UINT)>(pfn))(nID);
        return TRUE;
    case AfxSigCmd_EX:
        return (pTarget->*AfxMsgCast<BOOL (CCmdTarget::*)(UINT)>(pfn))(nID);
    case AfxSigCmd_UI: {
        ASSERT(nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr);
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // The flag is cleared before the call, so the message counts as handled unless the handler
        // sets it again.
        pCmdUI->m_bContinueRouting = FALSE;
        (pTarget->*AfxMsgCast<void (CCmdTarget::*)(CCmdUI*)>(pfn))(pCmdUI);
        return !pCmdUI->m_bContinueRouting;
    }
    default:
        return FALSE;
    }
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const UINT code = static_cast<UINT>(nCode);
    // The class's own map is searched first, then each base map, and the first match ends the
    // search. With pHandlerInfo, the handler is only reported, not called; DoUpdate uses this to
    // ask whether a command has any handler.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(pMap->lpEntries, AFX_WM_COMMAND, code, nID);
        if (e == nullptr) {
            continue;
        }
        if (pHandlerInfo != nullptr) {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pmf = e->pfn;
            return TRUE;
        }
        return AfxDispatchCmdMsg(this, nID, nCode, e->pfn, pExtra, e->nSig);
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// CCmdUI

void CCmdUI::Enable(BOOL bOn) {
    m_bEnabled = bOn;
    // This flag tells DoUpdate that a handler decided the enabled state itself.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    m_nCheck = nCheck;
}

void CCmdUI::SetRadio(BOOL bOn) {
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCSTR lpszText) {
    m_strText = lpszText;
}

// An update handler is tried first. If none handled the item, a probe asks whether a command
// handler exists. When disabling is allowed and nobody called Enable, the item is enabled exactly
// when such a handler exists. The result reports only the update handler.
BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!bResult) {
        AFX_CMDHANDLERINFO info{nullptr, nullptr};
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        if (bDisableIfNoHndler && !m_bEnableChanged) {
            Enable(bHandler);
        }
    }
    return bResult;
}

// ---------------------------------------------------------------------------------------------
// CWnd: only what needs no window system; the rest is in the window part.

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd() {
    if (m_hWnd != nullptr) {
        // The window outlives its object only by mistake; take it down with the object so that
        // its procedure never reaches freed memory.
        if (const auto pfn = AfxGetWindowSystem().pfnDestroyWindow) {
            pfn(this);
        }
        // The handle is cleared even without a destroy hook, so nothing treats the object as still
        // having a window.
        m_hWnd = nullptr;
    }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult)) {
        lResult = DefWindowProc(message, wParam, lParam);
    }
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Commands go through OnCommand and yield 1 when handled. Other messages need the dispatch
    // hook, so without a window system they are unhandled and, through WindowProc, fall to
    // DefWindowProc.
    if (message == AFX_WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    const auto pfnDispatch = AfxGetWindowSystem().pfnDispatchMsg;
    if (pfnDispatch == nullptr) {
        return FALSE;
    }
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        if (const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(pMap->lpEntries, message, 0, 0)) {
            return pfnDispatch(this, e, message, wParam, lParam, pResult);
        }
    }
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto pfn = AfxGetWindowSystem().pfnDefWindowProc;
    return pfn ? pfn(this, message, wParam, lParam) : 0;
}

namespace {
// Records only whether an update handler enabled or disabled a command.
class CTestCmdUI : public CCmdUI {
public:
    void SetCheck(int) override {}
    void SetText(LPCSTR) override {}
};
} // namespace

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    // A refused command still returns TRUE, so it counts as handled and no one else runs it. An
    // accepted one is routed as CN_COMMAND whatever its high word held.
    if (lParam == 0) {
        // A menu item or accelerator: refuse it when its update handler disabled it.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled) {
            return TRUE;
        }
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    const auto pfn = AfxGetWindowSystem().pfnCreate;
    return pfn ? pfn(this, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)
               : FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA&) {
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::DestroyWindow() {
    const auto pfn = AfxGetWindowSystem().pfnDestroyWindow;
    // This returns FALSE when there is no window or no destroy hook.
    return (m_hWnd != nullptr && pfn != nullptr) ? pfn(this) : FALSE;
}

void CWnd::PostNcDestroy() {}

void CWnd::DoDataExchange(CDataExchange*) {}
