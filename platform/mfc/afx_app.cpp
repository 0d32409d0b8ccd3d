// The application: start-up, the message loop, the profile with its recent-file list,
// document templates and the file commands.
#include "afxext.h"
#include "afx_internal.h"

#include "afx_os.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// The single application object: the CWinApp constructor sets it and the destructor clears it only
// while it still points at that object. Every Afx accessor below reads it, so constructing a
// second CWinApp replaces the first.
CWinApp* g_pApp = nullptr;
} // namespace

CWinApp* AfxGetApp() {
    return g_pApp;
}

CWnd* AfxGetMainWnd() {
    return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr;
}

// Falls back to the executable's module handle when there is no application yet, or when
// AfxWinInit has not stored one.
HINSTANCE AfxGetInstanceHandle() {
    return (g_pApp != nullptr && g_pApp->m_hInstance != nullptr) ? g_pApp->m_hInstance
                                                                 : GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
    // A call that names no icon gets the exclamation icon, while an explicit icon type is kept.
    // The caption is the application name, which is empty until AfxWinInit sets m_pszAppName.
    if ((nType & MB_ICONMASK) == 0) {
        nType |= MB_ICONEXCLAMATION;
    }
    CWnd* pMain = AfxGetMainWnd();
    const char* caption = (g_pApp != nullptr && g_pApp->m_pszAppName) ? g_pApp->m_pszAppName : "";
    return MessageBoxA(pMain ? pMain->m_hWnd : nullptr, lpszText, caption, nType);
}

// The prompt comes from the program's string resource nIDPrompt. The help id is passed on, but the
// text overload ignores it.
int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    return AfxMessageBox(AfxLoadString(nIDPrompt), nType, nIDHelp);
}

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
    // The window system is installed first, so it is in place even when no application exists and
    // FALSE is returned.
    AfxInstallWindowSystem();
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) {
        return FALSE;
    }
    pApp->m_hInstance = hInstance;
    pApp->m_nCmdShow = nCmdShow;
    // The names are filled only where the program left them empty. The executable name comes from
    // the module path, and the title comes from AFX_IDS_APP_TITLE or else the executable name. The
    // m_psz pointers point into these CStrings, so they stay valid only while those strings are
    // not changed.
    if (pApp->m_strExeName.IsEmpty()) {
        char path[4096] = {};
        // The buffer is zeroed and the size passed is one byte short, so the path stays terminated
        // even when it is cut off.
        GetModuleFileNameA(hInstance, path, sizeof path - 1);
        pApp->m_strExeName = AfxModuleBaseName(path);
    }
    pApp->m_pszExeName = pApp->m_strExeName;
    if (pApp->m_strAppName.IsEmpty()) {
        if (!pApp->m_strAppName.LoadString(AFX_IDS_APP_TITLE)) {
            pApp->m_strAppName = pApp->m_strExeName;
        }
    }
    pApp->m_pszAppName = pApp->m_strAppName;
    // The profile path is derived from the executable name, so it must be set after m_strExeName
    // is settled.
    pApp->m_strProfileName = AfxOsProfilePath(pApp->m_strExeName).c_str();
    pApp->m_pszProfileName = pApp->m_strProfileName;
    return TRUE;
}

// The order is AfxWinInit, InitApplication, then InitInstance. If either init fails, a main window
// already made is destroyed and ExitInstance still runs, which saves the profile, before 1 is
// returned. Otherwise the message loop's result becomes the exit code.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow)) {
        return 1;
    }
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        if (pApp->m_pMainWnd != nullptr) {
            pApp->m_pMainWnd->DestroyWindow();
        }
        pApp->ExitInstance();
        return 1;
    }
    return pApp->Run();
}

void AfxWinTerm() {
    if (g_pApp == nullptr) {
        return;
    }
    // The main window is destroyed and the pointer cleared first, so nothing later reaches it
    // through AfxGetMainWnd. Then every template closes its documents, and the temporary map is
    // freed.
    if (g_pApp->m_pMainWnd != nullptr) {
        g_pApp->m_pMainWnd->DestroyWindow();
        g_pApp->m_pMainWnd = nullptr;
    }
    g_pApp->CloseAllDocuments();
    AfxDeleteTempMap();
}

// ---------------------------------------------------------------------------------------------
// Document templates

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {
    // The document string is loaded once and later split by GetDocString. When the resource is
    // missing, the string stays empty and every GetDocString returns FALSE.
    m_strDocStrings.LoadString(nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    // This takes field number index of the loaded document string. It returns FALSE when that
    // field is empty or absent, and rString is then empty.
    rString = AfxExtractSubString(m_strDocStrings, index);
    return !rString.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument() {
    // The object is made through the run-time class. A class that is not dynamically creatable
    // yields null, and an object that is not a CDocument is deleted. The caller therefore gets
    // either null or a document bound to this template.
    CObject* pObject = m_pDocClass->CreateObject();
    if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CDocument))) {
        delete pObject;
        return nullptr;
    }
    CDocument* pDoc = static_cast<CDocument*>(pObject);
    pDoc->m_pDocTemplate = this;
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc) {
    // The context hands the view class, the document and this template to LoadFrame. A frame whose
    // LoadFrame fails is deleted here, so the caller only ever owns a loaded frame.
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    CObject* pObject = m_pFrameClass->CreateObject();
    if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        delete pObject;
        return nullptr;
    }
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pObject);
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr,
                           &context)) {
        delete pFrame;
        return nullptr;
    }
    return pFrame;
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    // The title comes from the docName field, else from the AFX_IDS_UNTITLED string, else from the
    // literal.
    if (!GetDocString(title, docName)) {
        if (!title.LoadString(AFX_IDS_UNTITLED)) {
            title = "Untitled";
        }
    }
    pDocument->SetTitle(title);
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                       CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    CloseAllDocuments();
}

void CSingleDocTemplate::CloseAllDocuments() {
    if (m_pOnlyDoc == nullptr) {
        return;
    }
    // The frame is found through the document's first view. It is destroyed only if it still has a
    // window, and before the document is deleted. m_pOnlyDoc is reset, so a second call does
    // nothing.
    POSITION pos = m_pOnlyDoc->GetFirstViewPosition();
    CFrameWnd* pFrame = nullptr;
    if (pos != nullptr) {
        pFrame = m_pOnlyDoc->GetNextView(pos)->GetParentFrame();
    }
    if (pFrame != nullptr && pFrame->m_hWnd != nullptr) {
        pFrame->DestroyWindow();
    }
    delete m_pOnlyDoc;
    m_pOnlyDoc = nullptr;
}

// There is one document per template. An existing document is reused with its frame once
// SaveModified allows it, and otherwise a new one is created. bCreated records whether this call
// made the document, so every failure path deletes only a document made here. For example, if
// opening a bad file while a document is already open, null is returned and the old document and
// frame are kept.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* pDoc = m_pOnlyDoc;
    CFrameWnd* pFrame = nullptr;
    bool bCreated = false;
    if (pDoc != nullptr) {
        if (!pDoc->SaveModified()) {
            return nullptr;
        }
        POSITION pos = pDoc->GetFirstViewPosition();
        if (pos != nullptr) {
            pFrame = pDoc->GetNextView(pos)->GetParentFrame();
        }
    } else {
        pDoc = CreateNewDocument();
        if (pDoc == nullptr) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            return nullptr;
        }
        m_pOnlyDoc = pDoc;
        bCreated = true;
    }
    // A frame is made when the document is new, or when the existing document has no view to find
    // one through.
    if (pFrame == nullptr) {
        pFrame = CreateNewFrame(pDoc);
        if (pFrame == nullptr) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            if (bCreated) {
                delete pDoc;
                m_pOnlyDoc = nullptr;
            }
            return nullptr;
        }
    }
    // A null path means a new document: it gets the default title and then OnNewDocument. A path
    // is opened first, and only on success does it become the document's path name.
    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDoc);
        if (!pDoc->OnNewDocument()) {
            if (bCreated) {
                pFrame->DestroyWindow();
                delete pDoc;
                m_pOnlyDoc = nullptr;
            }
            return nullptr;
        }
    } else {
        // A file that cannot be read leaves the document, its title and its views as they are.
        if (!pDoc->OnOpenDocument(lpszPathName)) {
            if (bCreated) {
                pFrame->DestroyWindow();
                delete pDoc;
                m_pOnlyDoc = nullptr;
            }
            return nullptr;
        }
        pDoc->SetPathName(lpszPathName);
    }
    CWinApp* pApp = AfxGetApp();
    // The first frame opened becomes the main window if the program has none yet.
    if (pApp != nullptr && pApp->m_pMainWnd == nullptr) {
        pApp->m_pMainWnd = pFrame;
    }
    // The initial update runs last, once the document has its contents and title.
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
    return pDoc;
}

// ---------------------------------------------------------------------------------------------
// CWinApp

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR lpszAppName) {
    // A null name leaves m_strAppName empty, so AfxWinInit fills it from the resource or the
    // executable name.
    if (lpszAppName != nullptr) {
        m_strAppName = lpszAppName;
    }
    g_pApp = this;
}

CWinApp::~CWinApp() {
    m_templates.clear();
    if (m_hDialogBkBrush != nullptr) {
        DeleteObject(m_hDialogBkBrush);
        m_hDialogBkBrush = nullptr;
    }
    // The global is cleared only when it still names this object, so an earlier application's
    // destructor never clears a newer one.
    if (g_pApp == this) {
        g_pApp = nullptr;
    }
}

void CWinApp::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText) {
    // The new brush is made before the old one is deleted. If creation fails, the old brush and
    // both colours stay unchanged.
    HBRUSH hBrush = CreateSolidBrush(clrCtlBk);
    if (hBrush == nullptr) {
        return; // no brush to answer with: the dialogs keep the colours they had
    }
    if (m_hDialogBkBrush != nullptr) {
        DeleteObject(m_hDialogBkBrush);
    }
    m_hDialogBkBrush = hBrush;
    m_clrDialogBk = clrCtlBk;
    m_clrDialogText = clrCtlText;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // The recent files live in section "Recent File List" under keys File%d, up to nMaxMRU
    // entries. The preview page count (default 0) is copied to m_nNumPreviewPagesRead so
    // SaveStdProfileSettings can tell whether it changed.
    m_pRecentFileList =
        std::make_unique<CRecentFileList>("Recent File List", "File%d", static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList(m_pszProfileName);
    m_nNumPreviewPages = static_cast<int>(GetProfileInt("Settings", "PreviewPages", 0));
    m_nNumPreviewPagesRead = m_nNumPreviewPages;
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pszProfileName == nullptr) {
        return;
    }
    // The page count is written only after the list was written successfully, and only when it is
    // non-zero. The error is shown only when a write failed and something actually changed. For
    // example, with the list unchanged and 2 pages read and still 2, a failed write stays silent.
    BOOL bWritten = TRUE;
    if (m_pRecentFileList) {
        bWritten = m_pRecentFileList->WriteList(m_pszProfileName);
    }
    if (bWritten && m_nNumPreviewPages != 0) {
        CString value;
        value.Format("%d", m_nNumPreviewPages);
        bWritten = WriteProfileString("Settings", "PreviewPages", value);
    }
    const bool bChanged = (m_pRecentFileList && m_pRecentFileList->IsChanged()) ||
                          m_nNumPreviewPages != m_nNumPreviewPagesRead;
    if (!bWritten && bChanged) {
        // Else the session's recent files would be lost without a word.
        AfxMessageBox(AfxOsFileErrorText(m_pszProfileName, GetLastError(), TRUE));
    }
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    // A null default becomes an empty string, and values longer than 4095 characters are cut off
    // by the buffer.
    char value[4096] = {};
    GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "", value,
                             sizeof value, m_pszProfileName);
    return value;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    return GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    return WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    m_templates.emplace_back(pTemplate);
}

void CWinApp::CloseAllDocuments() {
    for (auto& pTemplate : m_templates) {
        pTemplate->CloseAllDocuments();
    }
    m_templates.clear();
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
    CDocTemplate* pTemplate = GetFirstDocTemplate();
    return pTemplate ? pTemplate->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
    if (m_pRecentFileList) {
        m_pRecentFileList->Add(lpszPathName);
    }
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags,
                               BOOL bOpenFileDialog) {
    CString title;
    title.LoadString(nIDSTitle);
    // The template's own filter (when its document string names one), then all files.
    std::string filter;
    if (CDocTemplate* pTemplate = GetFirstDocTemplate()) {
        CString name;
        CString ext;
        if (pTemplate->GetDocString(name, CDocTemplate::filterName) &&
            pTemplate->GetDocString(ext, CDocTemplate::filterExt)) {
            filter += name.str();
            filter += '\0';
            filter += "*";
            filter += ext.str();
            filter += '\0';
        }
    }
    CString allFilter;
    if (!allFilter.LoadString(AFX_IDS_ALLFILTER)) {
        allFilter = "All Files (*.*)";
    }
    filter += allFilter.str();
    filter += '\0';
    filter += "*.*";
    filter += '\0';
    filter += '\0';

    // The dialog starts from the given name, cut to 4095 characters. fileName changes only when
    // the user accepts the dialog.
    char file[4096] = {};
    std::strncpy(file, fileName, sizeof file - 1);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    // An empty title becomes null, so the dialog uses its own default title.
    ofn.lpstrTitle = title.IsEmpty() ? nullptr : static_cast<LPCSTR>(title);
    ofn.Flags = lFlags | OFN_EXPLORER | OFN_PATHMUSTEXIST;
    const BOOL bResult = bOpenFileDialog ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
    if (bResult) {
        fileName = file;
    }
    return bResult;
}

// Both File New and File Open use only the first registered template.
void CWinApp::OnFileNew() {
    if (CDocTemplate* pTemplate = GetFirstDocTemplate()) {
        pTemplate->OpenDocumentFile(nullptr);
    }
}

void CWinApp::OnFileOpen() {
    CString newName;
    if (!DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE)) {
        return;
    }
    OpenDocumentFile(newName);
}

void CWinApp::OnAppExit() {
    // Exit is sent as WM_CLOSE, so it takes the same path as closing the main window. Without a
    // main window it does nothing.
    if (m_pMainWnd != nullptr) {
        m_pMainWnd->SendMessage(WM_CLOSE);
    }
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    CWnd* pMain = AfxGetMainWnd();
    HWND hWndStop = pMain ? pMain->m_hWnd : nullptr;
    // The window the message is for, then each parent up to the main window.
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd)) {
            if (pWnd->PreTranslateMessage(pMsg)) {
                return TRUE;
            }
        }
        if (hWnd == hWndStop) {
            return FALSE;
        }
    }
    // A message for a window outside the main window (a tool tip ...): the main window's keys.
    return pMain != nullptr && pMsg->hwnd != nullptr && IsChild(hWndStop, pMsg->hwnd) &&
           pMain->PreTranslateMessage(pMsg);
}

BOOL CWinApp::PumpMessage() {
    MSG msg{};
    // GetMessage returns FALSE only for WM_QUIT. Its wParam is kept as the exit code that
    // ExitInstance returns.
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
        m_nExitCode = static_cast<int>(msg.wParam);
        return FALSE;
    }
    if (!PreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return TRUE;
}

// Pass 0 refreshes the main frame's command UI and asks for more idle time. Any later pass frees
// the temporary map and ends idling. For example, Run calls OnIdle(0), which returns TRUE, then
// OnIdle(1), which returns FALSE, and then waits in GetMessage.
BOOL CWinApp::OnIdle(LONG lCount) {
    if (lCount == 0) {
        CWnd* pMain = AfxGetMainWnd();
        if (pMain != nullptr && pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
            static_cast<CFrameWnd*>(pMain)->OnIdleUpdateCmdUI();
        }
        return TRUE;
    }
    AfxDeleteTempMap();
    return FALSE;
}

int CWinApp::Run() {
    // Each round idles while the queue is empty, then pumps messages until it is empty again.
    // Because the idle count restarts at 0 each round, every burst of messages is followed by a
    // command-UI refresh. WM_QUIT leaves the loop through ExitInstance.
    for (;;) {
        MSG msg{};
        LONG lIdleCount = 0;
        BOOL bIdle = TRUE;
        while (bIdle && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++)) {
                bIdle = FALSE;
            }
        }
        do {
            if (!PumpMessage()) {
                return ExitInstance();
            }
        } while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

int CWinApp::ExitInstance() {
    // This saves the profile, then returns the code that came with WM_QUIT. That code is 0 when
    // the loop never ran.
    SaveStdProfileSettings();
    return m_nExitCode;
}
