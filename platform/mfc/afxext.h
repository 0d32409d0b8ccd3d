// The framework's window part (library mfc): the application, document templates, frames,
// control bars, dialogs, the form view, list boxes and dialog data exchange, on the window
// system of windows.h. Program code includes this header; the cores never do.
//
// At start-up AfxWinInit installs this library's side of the window-system seam declared in
// afxwin.h, so that the portable virtual functions of CWnd, CView and CDocument reach the
// window system from then on.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "afxnumtext.h"
#include "afxrecent.h"
#include "afxwin.h"

#include <memory>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Framework ids and styles

#ifndef AFX_IDW_PANE_FIRST
#define AFX_IDW_PANE_FIRST 0xE900
#endif
#ifndef AFX_IDW_TOOLBAR
#define AFX_IDW_TOOLBAR 0xE800
#endif
#ifndef AFX_IDW_STATUS_BAR
#define AFX_IDW_STATUS_BAR 0xE801
#endif

#ifndef ID_SEPARATOR
#define ID_SEPARATOR 0
#endif
#ifndef ID_FILE_NEW
#define ID_FILE_NEW 0xE100
#endif
#ifndef ID_FILE_OPEN
#define ID_FILE_OPEN 0xE101
#endif
#ifndef ID_FILE_SAVE
#define ID_FILE_SAVE 0xE103
#endif
#ifndef ID_FILE_SAVE_AS
#define ID_FILE_SAVE_AS 0xE104
#endif
#ifndef ID_EDIT_COPY
#define ID_EDIT_COPY 0xE122
#endif
#ifndef ID_EDIT_CUT
#define ID_EDIT_CUT 0xE123
#endif
#ifndef ID_EDIT_PASTE
#define ID_EDIT_PASTE 0xE125
#endif
#ifndef ID_EDIT_UNDO
#define ID_EDIT_UNDO 0xE12B
#endif
#ifndef ID_APP_ABOUT
#define ID_APP_ABOUT 0xE140
#endif
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141
#endif
#ifndef ID_NEXT_PANE
#define ID_NEXT_PANE 0xE150
#endif
#ifndef ID_PREV_PANE
#define ID_PREV_PANE 0xE151
#endif
#ifndef ID_INDICATOR_CAPS
#define ID_INDICATOR_CAPS 0xE701
#endif
#ifndef ID_INDICATOR_NUM
#define ID_INDICATOR_NUM 0xE702
#endif
#ifndef ID_INDICATOR_SCRL
#define ID_INDICATOR_SCRL 0xE703
#endif
#ifndef ID_VIEW_TOOLBAR
#define ID_VIEW_TOOLBAR 0xE800
#endif
#ifndef ID_VIEW_STATUS_BAR
#define ID_VIEW_STATUS_BAR 0xE801
#endif

#ifndef AFX_IDS_APP_TITLE
#define AFX_IDS_APP_TITLE 0xE000
#endif
#ifndef AFX_IDS_IDLEMESSAGE
#define AFX_IDS_IDLEMESSAGE 0xE001
#endif
#ifndef AFX_IDS_SCFIRST
#define AFX_IDS_SCFIRST 0xEF00
#endif
#ifndef AFX_IDS_OPENFILE
#define AFX_IDS_OPENFILE 0xF000
#endif
#ifndef AFX_IDS_SAVEFILE
#define AFX_IDS_SAVEFILE 0xF001
#endif
#ifndef AFX_IDS_ALLFILTER
#define AFX_IDS_ALLFILTER 0xF002
#endif
#ifndef AFX_IDS_UNTITLED
#define AFX_IDS_UNTITLED 0xF003
#endif
#ifndef AFX_IDP_FAILED_TO_CREATE_DOC
#define AFX_IDP_FAILED_TO_CREATE_DOC 0xF104
#endif
#ifndef AFX_IDP_PARSE_REAL
#define AFX_IDP_PARSE_REAL 0xF111
#endif

// Frame styles, kept by the frame (not given to the window system).
#define FWS_ADDTOTITLE 0x00008000L

// Control-bar styles: the low word of a bar's style.
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_ALL 0xFFFFL
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Status-bar pane styles.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS SBT_NOBORDERS
#define SBPS_POPOUT SBT_POPOUT
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

// Sent to every view of a frame after it is connected to its document.
#define WM_INITIALUPDATE 0x0364

// ---------------------------------------------------------------------------------------------
// Map entries of window messages (their handlers are CWnd members of the class in the map).

#define ON_WM_CREATE()                                                                             \
    {WM_CREATE,                                                                                    \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_is,                                                                                    \
     AfxMsgCast<AFX_PMSG>(static_cast<int (CWnd::*)(LPCREATESTRUCT)>(&ThisClass::OnCreate))},
#define ON_WM_DESTROY()                                                                            \
    {WM_DESTROY, 0, 0, 0, AfxSig_vv, static_cast<AFX_PMSG>(&ThisClass::OnDestroy)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, AfxSig_vv, static_cast<AFX_PMSG>(&ThisClass::OnClose)},
#define ON_WM_SIZE()                                                                               \
    {WM_SIZE,                                                                                      \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_vwii,                                                                                  \
     AfxMsgCast<AFX_PMSG>(static_cast<void (CWnd::*)(UINT, int, int)>(&ThisClass::OnSize))},
#define ON_WM_MENUSELECT()                                                                         \
    {WM_MENUSELECT,                                                                                \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_vwwh,                                                                                  \
     AfxMsgCast<AFX_PMSG>(                                                                         \
         static_cast<void (CWnd::*)(UINT, UINT, HMENU)>(&ThisClass::OnMenuSelect))},
#define ON_MESSAGE(message, memberFxn)                                                             \
    {message,    0,                                                                                \
     0,          0,                                                                                \
     AfxSig_lwl, AfxMsgCast<AFX_PMSG>(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(memberFxn))},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)

// ---------------------------------------------------------------------------------------------
// Application-wide functions

class CWinApp;
CWinApp* AfxGetApp();
// The application's main window (the frame), or null before it exists and after it is gone.
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// A framework message box over the main window, captioned with the application's name
// (string AFX_IDS_APP_TITLE); with no icon in nType, an exclamation mark.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
// Connects the framework to the window system and the application object to the process.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// The framework's entry: runs the one CWinApp (InitInstance, Run, ExitInstance). Returns the
// exit code; non-zero when InitInstance failed.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// For tests: destroys the main window, the documents and the templates, as the end of a run
// does, without writing the profile; the application object can be initialised again.
void AfxWinTerm();
// The string resource's text, empty when there is none.
CString AfxLoadString(UINT nID);
// Field n of a "\n"-separated string (a document string or a command's prompt/tip).
CString AfxExtractSubString(LPCSTR lpszFullString, int iSubString, char chSep = '\n');

// ---------------------------------------------------------------------------------------------
// Creation context: what a frame needs to make its view.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// ---------------------------------------------------------------------------------------------
// CCmdUI for menu items: applies the state to the item of m_pMenu.
class CMenuCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCSTR lpszText) override;
};

// ---------------------------------------------------------------------------------------------
// Control bars

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    // The bar's own style: its CBRS_ bits.
    DWORD m_dwStyle = 0;
    DWORD GetBarStyle() const { return m_dwStyle; }
    // Brings the bar's elements up to date with the command route of pTarget (idle time).
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    // The height the bar takes at the top or bottom of its frame.
    virtual int CalcHeight() const = 0;
    // Called by the frame's layout after it has moved or sized the bar.
    virtual void AfterMove() {}
};

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    // Creates the toolbar as a child of pParentWnd with style (WS_ and CBRS_ bits) and id.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // Loads bitmap nIDResource as the buttons' images, mapping black, dark grey, light grey
    // and white to the system's button colours.
    BOOL LoadBitmap(UINT nIDResource);
    // One button per id, each showing the next image; ID_SEPARATOR makes a gap.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    UINT GetItemID(int nIndex) const { return m_ids[nIndex]; }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    int CalcHeight() const override;
    // While the left mouse button is held on an enabled button, the frame's message pane shows
    // the button's prompt (its command's string up to the first line feed), as long as the
    // mouse stays over that button; otherwise, and after the release, it shows the idle text.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // The button under a point of the bar's client area (a mouse message's lParam): its
    // command, 0 when the point is on no button.
    UINT CommandAt(LPARAM lParam);
    void ShowPrompt(UINT nID);
    UINT m_nIDTracking = 0; // the command of the held button, 0 when none is held
    UINT m_nIDPrompt = 0;   // the command whose prompt the pane shows, 0 for the idle text
    SIZE m_sizeButton{29, 29};
    SIZE m_sizeImage{23, 23};
    std::vector<UINT> m_ids;
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // Pane 0 stretches (the message pane, no border); every other pane shows the string of
    // its id and is as wide as that text.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    UINT GetItemID(int nIndex) const { return m_panes[nIndex].nID; }
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    int CalcHeight() const override;
    void AfterMove() override { ApplyParts(); }

private:
    struct Pane {
        UINT nID;
        CString text;  // the indicator's text when on
        CString shown; // what the pane shows now
        int width;
    };
    void ApplyParts();
    std::vector<Pane> m_panes;
};

// ---------------------------------------------------------------------------------------------
// CFrameWnd: the main window: menu, key table, icon and title from one resource id, control
// bars, the view, status prompts, command routing to the view, the frame and the application.
class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    // Creates the frame from resource nIDResource (menu, key table, icon, first field of the
    // document string as title). pContext names the view to create inside it.
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew);
    CDocument* GetActiveDocument() const;
    // Places the bars and the view in the client area.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Shows pDoc's views for the first time or again: initial update, show, title.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Rewrites the title: "<frame title> - <document title>" with FWS_ADDTOTITLE.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    // The status prompt of a command: its string up to the first line feed.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    // Brings the bars up to date (called when the application is idle).
    void OnIdleUpdateCmdUI();
    CControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CControlBar* pBar, BOOL bShow);
    // The frame's key table.
    HACCEL m_hAccelTable = nullptr;
    CString m_strTitle;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    void PostNcDestroy() override;

public:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnInitMenuPopup(HMENU hPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

private:
    CView* m_pViewActive = nullptr;
    HWND m_hWndFocusSaved = nullptr;
    DWORD m_dwFrameStyle = 0;
    UINT m_nIDResource = 0;
    HMENU m_hMenu = nullptr;
    HICON m_hIcon = nullptr;

    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------------------------
// Dialogs and data exchange

class CDataExchange {
public:
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Ends the exchange: the last prepared control gets the focus (an edit field its whole
    // text selected) and UpdateData returns FALSE.
    [[noreturn]] void Fail();
};

// Binds a control of the dialog to a member object on the first exchange (subclassing it).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Writes value into the field, or reads the field into value (AfxReadDouble); a rejected text
// shows "Please enter a number." (AFX_IDP_PARSE_REAL) and fails the exchange. An infinite value
// is written as "inf" or "-inf" and, while the field still shows that text, read back as itself.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Runs the dialog modally over the parent (or the main window); returns how it ended
    // (IDOK, IDCANCEL), or -1 when it could not be created.
    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int nResult);
    // The message map, then the application's dialog colours (SetDialogBkColor).
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()
};

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetText(int nIndex, LPSTR lpszBuffer) const;
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    int AddString(LPCSTR lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
};

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
};

// ---------------------------------------------------------------------------------------------
// CFormView: a view laid out by a dialog template. The form keeps the template's size; when
// its frame gives it less room, scroll bars reach the rest.
class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)
public:
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    // UpdateData(FALSE), then the view's update.
    void OnInitialUpdate() override;
    // The frame's key table first, then the dialog keys (Tab, Enter for the default button).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The form's size in pixels, as its template lays it out.
    SIZE GetTotalSize() const { return m_totalSize; }
    POINT GetScrollPosition() const { return m_scrollPos; }
    // Makes the parent frame larger, where it stands, by what the view lacks of the form's size,
    // so that the whole form shows without scroll bars; a frame that holds the form already is
    // left as it is. Returns whether the frame grew. E.g. at a high DPI, where the dialog font,
    // and with it the form, is larger.
    BOOL GrowParentToFit();

protected:
    explicit CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}
    void OnDraw(CDC* pDC) override;
    void UpdateScrollBars();
    void ScrollTo(int x, int y);
    // The client area the view would have without its scroll bars.
    SIZE RoomWithoutBars() const;

    UINT m_nIDTemplate;

private:
    std::vector<BYTE> m_template; // the template as created: a child with a sunken edge
    SIZE m_totalSize{0, 0};
    POINT m_scrollPos{0, 0};
    HWND m_hWndFocus = nullptr; // the control to give the focus back to
};

// ---------------------------------------------------------------------------------------------
// Document templates

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };
    BOOL GetDocString(CString& rString, DocStringIndex index) const;
    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual CDocument* GetDocument() const = 0;
    virtual void CloseAllDocuments() = 0;
    UINT GetResourceID() const { return m_nIDResource; }

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);
    CDocument* CreateNewDocument();
    CFrameWnd* CreateNewFrame(CDocument* pDoc);
    void SetDefaultTitle(CDocument* pDocument);

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
};

// One document, one frame, one view, reused by every new or opened document.
class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;
    // With a null path, a new document; otherwise opens the file into the document. Null when
    // the document could not be made or the file not opened (the user has been told).
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    CDocument* GetDocument() const override { return m_pOnlyDoc; }
    void CloseAllDocuments() override;

private:
    CDocument* m_pOnlyDoc = nullptr;
};

// ---------------------------------------------------------------------------------------------
// CWinApp: the application: start-up, the message loop with idle processing, the profile and
// the file commands.
class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // The one application object registers itself; lpszAppName null takes the name from string
    // AFX_IDS_APP_TITLE.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWDEFAULT;
    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
    CString m_strExeName;     // the executable's file name without folder
    CString m_strProfileName; // the profile file's full path
    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    int m_nNumPreviewPages = 0;
    int m_nNumPreviewPagesRead = 0; // as LoadStdProfileSettings read it
    int m_nExitCode = 0;            // the WM_QUIT code that ended Run
    std::unique_ptr<CRecentFileList> m_pRecentFileList;

    virtual BOOL InitApplication() { return TRUE; }
    virtual BOOL InitInstance() { return TRUE; }
    // The message loop: idle processing while the queue is empty, each message offered to
    // PreTranslateMessage (key tables, dialog keys) before it is dispatched. Ends at WM_QUIT.
    virtual int Run();
    // Returns TRUE while it wants more idle calls.
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();
    // Offers a message to the window it is for and to each of its parents up to the main
    // window; TRUE when one of them took it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Routes a message through the window it is for and each of its parents.
    BOOL PumpMessage();

    // The background and text colour of the application's dialogs and form views, from now
    // on: they answer the colour messages of their controls and their own background
    // (WM_CTLCOLORDLG, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN, WM_CTLCOLORMSGBOX) with a brush of
    // clrCtlBk and clrCtlText for the text. Until it is called they keep the system's colours.
    // Edit fields and lists keep theirs either way.
    void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192),
                          COLORREF clrCtlText = RGB(0, 0, 0));
    COLORREF m_clrDialogBk = RGB(192, 192, 192);
    COLORREF m_clrDialogText = RGB(0, 0, 0);
    // The brush of m_clrDialogBk that the dialogs answer with; null until SetDialogBkColor.
    HBRUSH m_hDialogBkBrush = nullptr;
    // Reads the recent-file list (nMaxMRU entries) and the preview setting from the profile.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    // Writes them back (at exit): one replacement of the profile, none when nothing changed.
    // When the profile cannot be written and the session changed what it holds (a file opened
    // or saved went to the head of the list), the user is told why, in a message box, and the
    // old file stays as it was; a session that changed nothing loses nothing, and no message
    // comes at every exit for a profile that cannot be written.
    void SaveStdProfileSettings();
    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocTemplate* GetFirstDocTemplate() const {
        return m_templates.empty() ? nullptr : m_templates.front().get();
    }
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    virtual void AddToRecentFileList(LPCSTR lpszPathName);
    // The Open/Save As dialog: TRUE with the chosen path in fileName.
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog);
    void CloseAllDocuments();

    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);

    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnAppExit();

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;

    DECLARE_MESSAGE_MAP()
};
