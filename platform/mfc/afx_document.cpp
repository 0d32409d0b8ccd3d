// CDocument and the document side of CView.
#include "afx_os.h"
#include "afxwin.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>

namespace {

// String ids of the framework's file commands' texts (dialog titles).
constexpr UINT AFX_IDS_SAVEFILE = 61441;
constexpr UINT AFX_IDS_UNTITLED = 61443;
constexpr UINT AFX_IDP_FILE_OPENED_NOT_SAVED = 61871;
constexpr UINT AFX_IDP_ASK_TO_REPLACE = 61874;
constexpr UINT MB_ICONEXCLAMATION_ = 0x30;
constexpr UINT MB_YESNO_ = 0x04;
constexpr int IDYES_ = 6;
constexpr UINT ID_FILE_SAVE_ = 57603;
constexpr UINT ID_FILE_SAVE_AS_ = 57604;

// With no message box hook installed, 1 is returned. 1 is not IDYES_, so DoSave's replace question
// is then read as a no.
int ShowMessage(LPCSTR text, UINT type) {
    const auto pfn = AfxGetWindowSystem().pfnMessageBox;
    return pfn ? pfn(text, type) : 1;
}

// The fallback text is used both when no string loader is installed and when the loader finds no
// string for nID.
CString LoadFrameworkString(UINT nID, LPCSTR fallback) {
    CString s;
    const auto pfn = AfxGetWindowSystem().pfnLoadString;
    if (pfn == nullptr || !pfn(nID, s)) {
        s = fallback;
    }
    return s;
}

// Replaces each "%1" of a message with the file's name. The search goes on after the name, so
// that a name holding "%1" itself is shown as it is.
CString SubstituteName(CString text, LPCSTR pathName) {
    // For example, with the text "Open %1 failed" and the name "a%1b", the first %1 is found at 5
    // and the text becomes "Open a%1b failed". The search then resumes at 9, past the name, so the
    // name's own %1 is left alone.
    const int nameLength = static_cast<int>(std::strlen(pathName));
    int at = 0;
    while ((at = text.Find("%1", at)) != -1) {
        text = text.Left(at) + pathName + text.Mid(at + 2);
        at += nameLength;
    }
    return text;
}

// The causes the framework tells apart, each with the program's string and its own words.
using Cause = AfxFileErrorCause;

// Picks the program's string and the fallback words for a cause, and puts the path in place of %1.
// A cause not listed falls back to the generic text.
CString CauseText(LPCSTR pathName, Cause cause, bool bSaving) {
    UINT nID;
    const char* fallback;
    // A missing name while writing means a missing folder: the file itself is being made.
    if (cause == Cause::notFound && bSaving) {
        cause = Cause::badPath;
    }
    switch (cause) {
    case Cause::notFound:
        nID = 61858;
        fallback = "The file %1 does not exist.";
        break;
    case Cause::badPath:
        nID = 61859;
        fallback = "The folder of %1 does not exist.";
        break;
    case Cause::accessDenied:
        nID = 61861;
        fallback = "You are not allowed to use the file %1.";
        break;
    case Cause::sharing:
        nID = 61867;
        fallback = "The file %1 is in use by another program.";
        break;
    case Cause::diskFull:
        nID = 61869;
        fallback = "There is no room left on the disk to write %1.";
        break;
    case Cause::notRegular:
        nID = 61872;
        fallback = "The file %1 is not a regular file but a pipe, a socket or a device, so it is "
                   "not used.";
        break;
    case Cause::tooLarge:
        nID = 61873;
        fallback = "The file %1 is far too long to be this program's, so it is not used.";
        break;
    default:
        nID = 61857;
        fallback = "Something went wrong while using the file %1.";
        break;
    }
    return SubstituteName(LoadFrameworkString(nID, fallback), pathName);
}

} // namespace

// Used right after a failed open or write, so nErrno has to be read before any call that could
// change errno.
CString AfxFileErrorText(LPCSTR pathName, int nErrno, BOOL bSaving) {
    return CauseText(pathName, AfxOsFileErrorCause(nErrno), bSaving != FALSE);
}

// Maps Windows error codes onto the same causes. Any code not listed stays generic.
CString AfxOsFileErrorText(LPCSTR pathName, DWORD dwOsError, BOOL bSaving) {
    Cause cause = Cause::generic;
    switch (dwOsError) {
    case 2: // ERROR_FILE_NOT_FOUND
        cause = Cause::notFound;
        break;
    case 3: // ERROR_PATH_NOT_FOUND
        cause = Cause::badPath;
        break;
    case 5:  // ERROR_ACCESS_DENIED
    case 19: // ERROR_WRITE_PROTECT
        cause = Cause::accessDenied;
        break;
    case 32: // ERROR_SHARING_VIOLATION
    case 33: // ERROR_LOCK_VIOLATION
        cause = Cause::sharing;
        break;
    case 39:  // ERROR_HANDLE_DISK_FULL
    case 112: // ERROR_DISK_FULL
        cause = Cause::diskFull;
        break;
    case 222: // ERROR_BAD_FILE_TYPE
        cause = Cause::notRegular;
        break;
    case 223: // ERROR_FILE_TOO_LARGE
        cause = Cause::tooLarge;
        break;
    default:
        break;
    }
    return CauseText(pathName, cause, bSaving != FALSE);
}

namespace {

// A path that stat cannot read counts as missing. Otherwise the file counts as read-only when it
// has no write bit for user, group or others. DoFileSave sends both cases through Save As.
bool IsMissingOrReadOnly(LPCSTR pathName) {
    struct stat st {};
    if (::stat(pathName, &st) != 0) {
        return true;
    }
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool IsSameFile(LPCSTR a, LPCSTR b) {
    std::error_code ec;
    // The error_code overload does not throw. When a path does not exist, equivalent yields false,
    // and the literal comparison below still matches two equal spellings.
    if (std::filesystem::equivalent(a, b, ec)) {
        return true;
    }
    return std::strcmp(a, b) == 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CDocument

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_SAVE_, &CDocument::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS_, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument() {
    // Views that outlive their document must not keep a dangling pointer.
    for (CView* pView : m_viewList) {
        pView->m_pDocument = nullptr;
    }
}

// m_strUntitledTitle is only updated while the document has no path, so it keeps the title the
// document had before any file was opened. DoSave proposes it when the opened file must not be
// reused.
void CDocument::SetTitle(LPCSTR lpszTitle) {
    m_strTitle = lpszTitle;
    if (m_strPathName.IsEmpty()) {
        m_strUntitledTitle = m_strTitle;
    }
    // The hook lets the window side refresh anything that shows the title, such as the frame
    // caption.
    if (const auto pfn = AfxGetWindowSystem().pfnDocumentTitleChanged) {
        pfn(this);
    }
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
    m_strPathName = lpszPathName;
    // The title becomes the file-name part of the path.
    SetTitle(AfxOsFileNamePart(m_strPathName));
    if (bAddToMRU) {
        if (const auto pfn = AfxGetWindowSystem().pfnAddToRecentFileList) {
            pfn(m_strPathName);
        }
    }
}

void CDocument::AddView(CView* pView) {
    // A view belongs to at most one document at a time. A view already attached elsewhere must be
    // removed first.
    ASSERT(pView != nullptr && pView->m_pDocument == nullptr);
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
    // Removing a view that is not in the list does nothing.
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it != m_viewList.end()) {
        m_viewList.erase(it);
        pView->m_pDocument = nullptr;
    }
}

// A position is the index of the next view plus one, so that null means "no more".
POSITION CDocument::GetFirstViewPosition() const {
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
    // For example, with three views: position 1 gives index 0 and the next position 2, and
    // position 3 gives index 2 and then null, which ends the loop.
    const size_t index = reinterpret_cast<uintptr_t>(rPosition) - 1;
    ASSERT(index < m_viewList.size());
    CView* pView = m_viewList[index];
    rPosition = index + 1 < m_viewList.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return pView;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    // A view's update may not add or remove views; iterate over a copy all the same, so that a
    // mistake there cannot invalidate the loop.
    const std::vector<CView*> views = m_viewList;
    for (CView* pView : views) {
        // The sender is skipped, since it made the change and already shows it.
        if (pView != pSender) {
            pView->OnUpdate(pSender, lHint, pHint);
        }
    }
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument() {
    // m_bPathFromSave is cleared so that a new document has no file DoFileSave could write to
    // without asking.
    DeleteContents();
    m_strPathName.Empty();
    m_bPathFromSave = FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
    CFile file;
    // The file is opened for reading with writes by others denied. errno is read straight after
    // the failure so that the message names the right cause.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite)) {
        ShowMessage(AfxFileErrorText(lpszPathName, errno, FALSE), MB_ICONEXCLAMATION_);
        return FALSE;
    }
    // The contents are cleared only once the file has opened, so a failed open leaves the document
    // as it was.
    DeleteContents();
    CArchive ar(&file, CArchive::load);
    Serialize(ar);
    ar.Close();
    file.Close();
    // m_bPathFromSave FALSE marks any path set for this file as one that was opened. DoSave and
    // DoFileSave then never write over it.
    m_bPathFromSave = FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName) {
    CFile file;
    if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) {
        ShowMessage(AfxFileErrorText(lpszPathName, errno, TRUE), MB_ICONEXCLAMATION_);
        return FALSE;
    }
    CArchive ar(&file, CArchive::store);
    Serialize(ar);
    // ar.Close reports whether the buffered data reached the file. errno is captured before
    // file.Close can change it.
    const BOOL bWritten = ar.Close();
    const int err = errno;
    file.Close();
    if (!bWritten) {
        ShowMessage(AfxFileErrorText(lpszPathName, err, TRUE), MB_ICONEXCLAMATION_);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::SaveModified() {
    // This framework's documents are saved only on the user's command; a modified document is
    // never the case in the programs built on it, so there is nothing to ask.
    return TRUE;
}

void CDocument::Serialize(CArchive&) {}

// Writes the document. An empty name asks for one in a loop, which repeats until the user picks an
// acceptable file or cancels. When bReplace is TRUE, the written name becomes the document's path,
// and later Saves go straight to it.
BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
    CString newName = lpszPathName ? lpszPathName : "";
    if (newName.IsEmpty()) {
        // A file this document only opened is never proposed, and never written over: its
        // contents are not the document's.
        const bool bOpenedFile = !m_strPathName.IsEmpty() && !m_bPathFromSave;
        CString proposed = bOpenedFile ? CString() : m_strPathName;
        // The proposed name comes from the path of an earlier save; otherwise from the title, or
        // from the pre-open title for an opened file, or from "Untitled".
        if (bReplace && proposed.IsEmpty()) {
            proposed = bOpenedFile ? m_strUntitledTitle : m_strTitle;
            if (proposed.IsEmpty()) {
                proposed = LoadFrameworkString(AFX_IDS_UNTITLED, "Untitled");
            }
            // The name is cut at the first space, #, %, ;, slash or backslash. For example, the
            // title "My notes" proposes "My".
            const int cut = proposed.FindOneOf(" #%;/\\");
            if (cut != -1) {
                proposed = proposed.Left(cut);
            }
        }
        const auto pfnPrompt = AfxGetWindowSystem().pfnPromptFileName;
        for (;;) {
            // Each round starts again from the proposed name, so a refused choice does not carry
            // over.
            newName = proposed;
            // The dialog asks nothing about replacing: the question comes below, and not for
            // the document's own file, which is not replaced by another.
            if (pfnPrompt == nullptr || !pfnPrompt(newName, AFX_IDS_SAVEFILE, FALSE)) {
                return FALSE;
            }
            const bool bOwnFile = !m_strPathName.IsEmpty() && IsSameFile(newName, m_strPathName);
            if (bOwnFile && bOpenedFile) {
                ShowMessage(SubstituteName(
                                LoadFrameworkString(AFX_IDP_FILE_OPENED_NOT_SAVED,
                                                    "The file %1 was opened, not saved, by this "
                                                    "program, so it is not written over.\nPlease "
                                                    "choose another name."),
                                newName),
                            MB_ICONEXCLAMATION_);
                continue;
            }
            struct stat st {};
            // A name that stat can read already exists and must be confirmed. The document's own
            // file is written without asking.
            if (!bOwnFile && ::stat(newName, &st) == 0 &&
                ShowMessage(SubstituteName(LoadFrameworkString(AFX_IDP_ASK_TO_REPLACE,
                                                               "%1 already exists.\nDo you want "
                                                               "to replace it?"),
                                           newName),
                            MB_YESNO_ | MB_ICONEXCLAMATION_) != IDYES_) {
                continue;
            }
            break;
        }
    }
    if (!OnSaveDocument(newName)) {
        return FALSE;
    }
    if (bReplace) {
        // m_bPathFromSave is set before SetPathName so that the new path counts as saved, and
        // DoFileSave will write to it directly.
        m_bPathFromSave = TRUE;
        SetPathName(newName);
    }
    return TRUE;
}

BOOL CDocument::DoFileSave() {
    // Save turns into Save As when there is no path, when the path came from opening a file, or
    // when that file is missing or read-only.
    if (m_strPathName.IsEmpty() || !m_bPathFromSave || IsMissingOrReadOnly(m_strPathName)) {
        return DoSave(nullptr);
    }
    return DoSave(m_strPathName);
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------------------------------------
// CView

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
END_MESSAGE_MAP()

CView::~CView() {
    // A view removes itself so that the document's list never holds a destroyed view.
    if (m_pDocument != nullptr) {
        m_pDocument->RemoveView(this);
    }
}

void CView::PostNcDestroy() {
    // The view deletes itself once its window is gone, so views are to be created on the heap, as
    // CreateView does.
    delete this;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    // Nothing is invalidated before the view has a window or when no invalidate hook is installed.
    if (const auto pfn = AfxGetWindowSystem().pfnInvalidate) {
        if (m_hWnd != nullptr) {
            pfn(this, TRUE);
        }
    }
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // Commands go to the view's own map first and then to its document, if it has one.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
