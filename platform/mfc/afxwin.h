// The framework's command layer: message maps, command targets, CCmdUI, and the document/view
// pair with the window-independent side of CWnd and CView.
//
// The window-system seam
// ----------------------
// CView is a real window in the program (CFormView : CView : CWnd), yet the cores and their tests
// link only this layer (library mfc_core), which knows no window system. So CWnd is declared here
// with its handle (m_hWnd) and its virtual functions, and every virtual function of CWnd, CView
// and CDocument is defined in mfc_core without calling the window system: a vtable never needs
// a symbol from elsewhere. Where such a function must reach the window system (the default
// window procedure, destroying a window, typed dispatch of window messages, repainting, frame
// titles, file dialogs and message boxes), it calls through the one table AFX_WINDOW_SYSTEM
// below. The window part of the framework (library mfc, afxext.h) installs the table with
// AfxSetWindowSystem before it creates its first window; until then every entry is null and the
// caller takes the harmless default written beside it. Non-virtual window functions (ShowWindow,
// SetWindowText, GetDlgItem ...) are declared in the classes here and defined only by the window
// part, so code that calls them must link mfc.
#pragma once

#include "afx.h"

#include <bit>
#include <vector>

class CCmdTarget;
class CCmdUI;
class CWnd;
class CView;
class CDocument;
class CDocTemplate;
class CDataExchange;
class CDC;
class CFrameWnd;
struct CCreateContext;
struct AFX_MSGMAP_ENTRY;
// Declared by the window system's header (typedefs of these tags); the framework's window
// functions take them by pointer.
typedef struct tagMSG MSG;
typedef struct tagCREATESTRUCTA CREATESTRUCTA;

// The command message; the window system's headers give it the same value.
inline constexpr UINT AFX_WM_COMMAND = 0x0111;

// Notification codes of commands, carried in the message map's nCode.
inline constexpr int CN_COMMAND = 0;            // a menu, accelerator or toolbar command
inline constexpr int CN_UPDATE_COMMAND_UI = -1; // a request to update a command's user interface

// ---------------------------------------------------------------------------------------------
// Message maps.
//
// An entry binds one message (nMessage), one notification code (nCode) and a range of ids
// (nID .. nLastID) to a handler of signature nSig. The same entry carries
//   - commands:            nMessage = WM_COMMAND, nCode = CN_COMMAND, nID..nLastID
//   - control notices:     nMessage = WM_COMMAND, nCode = the notification (BN_CLICKED ...), one id
//   - command-UI updates:  nMessage = WM_COMMAND, nCode = CN_UPDATE_COMMAND_UI, one id
//   - window messages:     nMessage = WM_CREATE ..., nCode = 0, nID = nLastID = 0
// The handler is stored as a pointer to a member of CCmdTarget without arguments and is turned
// back into its real type (named by nSig) only when it is called.
typedef void (CCmdTarget::*AFX_PMSG)();

enum AfxSig : UINT_PTR {
    AfxSig_end = 0,
    // Command handlers (WM_COMMAND entries), dispatched by CCmdTarget::OnCmdMsg.
    AfxSigCmd_v,     // void ()
    AfxSigCmd_b,     // BOOL (): FALSE lets the command continue its route
    AfxSigCmd_RANGE, // void (UINT nID)
    AfxSigCmd_EX,    // BOOL (UINT nID)
    AfxSigCmd_UI,    // void (CCmdUI*)
    // Window messages, dispatched by the window part through AFX_WINDOW_SYSTEM::pfnDispatchMsg.
    AfxSig_vv,   // void ()
    AfxSig_is,   // int (LPCREATESTRUCT)
    AfxSig_vwii, // void (UINT, int, int)             WM_SIZE
    AfxSig_vwwh, // void (UINT, UINT, HMENU)          WM_MENUSELECT
    AfxSig_vwwx, // void (UINT, UINT)                 WM_HSCROLL/WM_VSCROLL without the bar
    AfxSig_vW,   // void (CWnd*)                      WM_SETFOCUS, WM_KILLFOCUS
    AfxSig_bv,   // BOOL ()
    AfxSig_vwp,  // void (UINT, CPoint-like LPARAM)   mouse messages
    AfxSig_lwl,  // LRESULT (WPARAM, LPARAM)          ON_MESSAGE
    AfxSig_vb,   // void (BOOL)                       WM_SHOWWINDOW-like
    AfxSig_vwWb, // void (UINT, CWnd*, BOOL)          WM_ACTIVATE
    AfxSig_hDWw, // HBRUSH (CDC*, CWnd*, UINT)        WM_CTLCOLOR
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    UINT_PTR nSig;
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)(); // null for CCmdTarget, the end of every chain
    const AFX_MSGMAP_ENTRY* lpEntries;    // ends with an entry whose nSig is AfxSig_end
};

// Converts between a handler's own pointer-to-member type and AFX_PMSG; both are pointers to
// members of the same single-inheritance hierarchy and have the same representation.
template <typename To, typename From> inline To AfxMsgCast(From pfn) {
    static_assert(sizeof(To) == sizeof(From));
    return std::bit_cast<To>(pfn);
}

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

// The entries are a static array local to GetThisMessageMap, so the map macros can name the
// class (ThisClass) for the handlers without arguments (ON_WM_CREATE ...).
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, 0, 0, AfxSig_end, nullptr }                                                            \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

// Handlers are named with their class: ON_COMMAND(ID_UNITS_AREA, &CQorenDoc::OnUnitsArea).
#define ON_COMMAND(id, memberFxn)                                                                  \
    {                                                                                              \
        AFX_WM_COMMAND,        static_cast<UINT>(CN_COMMAND),                                      \
        static_cast<UINT>(id), static_cast<UINT>(id),                                              \
        AfxSigCmd_v,           static_cast<AFX_PMSG>(memberFxn)},

#define ON_COMMAND_EX(id, memberFxn)                                                               \
    {AFX_WM_COMMAND,                                                                               \
     static_cast<UINT>(CN_COMMAND),                                                                \
     static_cast<UINT>(id),                                                                        \
     static_cast<UINT>(id),                                                                        \
     AfxSigCmd_EX,                                                                                 \
     AfxMsgCast<AFX_PMSG>(static_cast<BOOL (CCmdTarget::*)(UINT)>(memberFxn))},

#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                    \
    {AFX_WM_COMMAND,                                                                               \
     static_cast<UINT>(CN_COMMAND),                                                                \
     static_cast<UINT>(id),                                                                        \
     static_cast<UINT>(idLast),                                                                    \
     AfxSigCmd_RANGE,                                                                              \
     AfxMsgCast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(UINT)>(memberFxn))},

#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                        \
    {AFX_WM_COMMAND,                                                                               \
     static_cast<UINT>(CN_UPDATE_COMMAND_UI),                                                      \
     static_cast<UINT>(id),                                                                        \
     static_cast<UINT>(id),                                                                        \
     AfxSigCmd_UI,                                                                                 \
     AfxMsgCast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(CCmdUI*)>(memberFxn))},

// A control's notification, one control id; ON_BN_CLICKED and friends build on it.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                     \
    {                                                                                              \
        AFX_WM_COMMAND,        static_cast<UINT>(wNotifyCode),                                     \
        static_cast<UINT>(id), static_cast<UINT>(id),                                              \
        AfxSigCmd_v,           static_cast<AFX_PMSG>(memberFxn)},

// Finds the entry of a map (one level, not its bases) for a message, code and id; null if none.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                            UINT nID);

// Filled by OnCmdMsg when the caller asks only whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// ---------------------------------------------------------------------------------------------
// CCmdTarget: an object that receives commands through its message map.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Looks nID up in this object's map chain (this class first, then each base class) and runs
    // the handler for nCode: CN_COMMAND with pExtra ignored, CN_UPDATE_COMMAND_UI with pExtra a
    // CCmdUI*, or a control notification code. Returns nonzero when a handler took the command.
    // With pHandlerInfo non-null nothing runs: the found handler is reported there instead.
    // Derived classes extend the route (a view passes on to its document, a frame to its view
    // and the application).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Runs one entry of a command map for this target. Used by OnCmdMsg.
BOOL AfxDispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra,
                       UINT_PTR nSig);

// ---------------------------------------------------------------------------------------------
// CCmdUI: the user interface of one command (a menu item, a toolbar button, a status pane) as
// seen by its ON_UPDATE_COMMAND_UI handler. This base records what the handler asked for; the
// window part derives one class per kind of element that also applies it.
class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    void* m_pMenu = nullptr;       // HMENU of a menu item, set by the window part
    CWnd* m_pOther = nullptr;      // the bar or window of the element, if any
    BOOL m_bEnableChanged = FALSE; // some handler called Enable
    BOOL m_bContinueRouting = FALSE;

    // What handlers asked for, as the base class records it.
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    CString m_strText;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    // Lets the command continue along its route after this handler.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's route for an update handler of m_nID; with none, and bDisableIfNoHndler,
    // the element is enabled exactly when some object on the route handles the command.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// ---------------------------------------------------------------------------------------------
// The seam to the window system (see the top of this file). Each entry may be null; the
// default in the comment is what the framework does then.
struct AFX_WINDOW_SYSTEM {
    // The window system's default handling of a message for pWnd (or the original procedure of
    // a subclassed control). Default: 0.
    LRESULT (*pfnDefWindowProc)(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Calls the handler of a window-message entry with the arguments its signature (nSig) takes
    // from wParam and lParam; TRUE when it was called. Default: FALSE (not handled).
    BOOL(*pfnDispatchMsg)
    (CWnd* pWnd, const AFX_MSGMAP_ENTRY* pEntry, UINT message, WPARAM wParam, LPARAM lParam,
     LRESULT* pResult);
    // Destroys pWnd's window. Default: FALSE (nothing to destroy).
    BOOL (*pfnDestroyWindow)(CWnd* pWnd);
    // Marks pWnd's window for repainting. Default: nothing.
    void (*pfnInvalidate)(CWnd* pWnd, BOOL bErase);
    // The document's title changed: frames showing it rewrite their titles. Default: nothing.
    void (*pfnDocumentTitleChanged)(CDocument* pDoc);
    // Asks the user for a file name (Open or Save As dialog, the latter asking nothing about
    // replacing a file: the document does); TRUE with the name on OK.
    // Default: FALSE, as if the user cancelled.
    BOOL (*pfnPromptFileName)(CString& fileName, UINT nIDSTitle, BOOL bOpenFileDialog);
    // Shows a framework message box; returns the button pressed. Default: IDOK (1).
    int (*pfnMessageBox)(LPCSTR lpszText, UINT nType);
    // Loads string resource nID; FALSE when there is none. Default: FALSE.
    BOOL (*pfnLoadString)(UINT nID, CString& rString);
    // Creates pWnd's window (CWnd::Create). Default: FALSE.
    BOOL(*pfnCreate)
    (CWnd* pWnd, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
     CWnd* pParentWnd, UINT nID, CCreateContext* pContext);
    // Puts a file at the head of the application's recent-file list. Default: nothing.
    void (*pfnAddToRecentFileList)(LPCSTR lpszPathName);
};

// Installs the window part's table (copied). Call before the first window is created.
void AfxSetWindowSystem(const AFX_WINDOW_SYSTEM& table);
// The installed table; all entries null when nothing was installed.
const AFX_WINDOW_SYSTEM& AfxGetWindowSystem();

// ---------------------------------------------------------------------------------------------
// CWnd: a window of the window system, attached to its handle.
class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    HWND m_hWnd = nullptr;
    // The procedure a subclassed control had before the framework took it over (or null).
    LRESULT(CALLBACK* m_pfnSuper)(HWND, UINT, WPARAM, LPARAM) = nullptr;

    CWnd() = default;
    // Destroys the window if it still exists.
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // ---- Virtual functions: defined without the window system (see the top of this file).

    // Creates the window as a child (or top-level window) of pParentWnd; FALSE on failure.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    // May change the creation parameters before the window is created; FALSE cancels it.
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    // The window procedure of every framework window: OnWndMsg, else DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Dispatches a message through the message map: WM_COMMAND through OnCommand, other
    // messages to their map entry. FALSE when nothing in the map handled it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A WM_COMMAND: a menu item or accelerator (lParam 0) becomes CN_COMMAND for its id, after
    // its update handler (if any) has confirmed it is enabled; a control's notification keeps
    // its code. Returns nonzero when the command was handled (or refused as disabled).
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Sees a queued message before it is translated and dispatched; TRUE when it took it (a
    // key table, dialog keys). The application offers each message to the window it is for
    // and then to each parent. CWnd takes nothing.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL DestroyWindow();
    // Called after the window's last message; frames and views delete themselves here.
    virtual void PostNcDestroy();
    // Dialog data exchange between controls and members; CWnd exchanges nothing.
    virtual void DoDataExchange(CDataExchange* pDX);

    // ---- Window functions: defined by the window part (library mfc), thin calls of the
    // window system on m_hWnd.

    // The permanent object of a window made or attached by the framework, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Like FromHandlePermanent, else a temporary object the framework deletes when idle.
    static CWnd* FromHandle(HWND hWnd);
    // Attach adds an existing window to the framework's map; Detach removes it.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Attach, and route the window's messages through the framework first (its own procedure
    // then handles what the framework leaves).
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                  LPVOID lpParam = nullptr);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    void SetWindowText(LPCSTR lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    // The frame window that holds this window, or null.
    CFrameWnd* GetParentFrame() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    void Invalidate(BOOL bErase = TRUE);
    void UpdateWindow();
    HMENU GetMenu() const;
    // Runs DoDataExchange toward the members (bSaveAndValidate) or toward the controls. FALSE
    // when a control's text was rejected: the user has been told and the exchange stopped.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------------------------
// CDocument: the data of a document, with the list of views that show it.
//
// A document does not own its views: the frame that holds a view destroys it, and a view
// removes itself from its document when it is destroyed. The document template owns the
// document.
class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    // Sets the title and tells the frames showing the document.
    virtual void SetTitle(LPCSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the full path and makes the file's display name (the part after the last '/') the
    // title; with bAddToMRU the path also goes to the head of the recent-file list.
    virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
    void ClearPathName() { m_strPathName.Empty(); }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    CDocTemplate* m_pDocTemplate = nullptr;

    // The views, in the order they were added.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    // Calls OnUpdate(pSender, lHint, pHint) of every view except pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);

    // Frees the document's data; CDocument holds none.
    virtual void DeleteContents();
    // Makes the document a new, empty one: DeleteContents, no path, not modified. Returns TRUE.
    virtual BOOL OnNewDocument();
    // Reads the document from a file through Serialize; FALSE (after telling the user why) when
    // the file cannot be opened, in which case the document is left as it was.
    virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
    // Writes the document to a file through Serialize; FALSE (after telling the user why) when
    // the file cannot be created or written.
    virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
    // Asks whether to save a modified document; TRUE when it may be closed or replaced.
    virtual BOOL SaveModified();
    void Serialize(CArchive& ar) override;

    // Save or Save As: with lpszPathName null the user picks a name, and is asked before a file
    // other than the document's own is replaced; a file it only opened is refused. TRUE when
    // saved.
    virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
    // The Save command: saves to the document's own file, or asks for one.
    virtual BOOL DoFileSave();

    // A document passes commands to its own map (the route continues at the frame).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    // TRUE while m_strPathName is a file this document wrote itself (not one it opened).
    BOOL m_bPathFromSave = FALSE;
    // The last title given while the document had no file ("Untitled" or the program's name
    // for new documents); Save As proposes it for a document opened from someone else's file.
    CString m_strUntitledTitle;

    DECLARE_MESSAGE_MAP()

private:
    std::vector<CView*> m_viewList;
};

// ---------------------------------------------------------------------------------------------
// CView: a window that shows a document. Its document side lives here; CFormView and the other
// window views add the window's behaviour.
class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    // The document this view shows (m_pDocument); set by the document template, null before.
    CDocument* GetDocument() const { return m_pDocument; }
    // Called once after the view and its document are connected, and again by the framework
    // for each new or opened document: CView calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // Routes a command to the view's own map, then to its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CDocument* m_pDocument = nullptr;

protected:
    CView() = default;

    // The document changed: pSender is the view that changed it (or null), lHint and pHint say
    // what changed. CView repaints the whole window.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // Paints the document; every concrete view implements it.
    virtual void OnDraw(CDC* pDC) = 0;
    // A view deletes itself when its window is gone (the frame destroys the window).
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

    friend class CDocument;
};
