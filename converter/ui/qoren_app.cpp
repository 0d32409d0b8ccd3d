#include "qoren_app.h"

#include "converter/core/qoren_doc.h"
#include "main_frame.h"
#include "qoren_view.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CQorenApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, &CQorenApp::OnAppAbout)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
END_MESSAGE_MAP()

BOOL CQorenApp::InitInstance() {
    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    LoadStdProfileSettings(4);

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CQorenDoc),
                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CQorenView)));
    OnFileNew();

    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd == nullptr) {
        return FALSE;
    }
    // Centre the window at its fixed size; a desktop narrower or lower than the window gives
    // negative coordinates (integer division truncates toward zero).
    RECT desktop{};
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    pMainWnd->SetWindowPos(nullptr, (desktop.right - 425) / 2, (desktop.bottom - 450) / 2, 425, 450,
                           SWP_NOZORDER | SWP_NOACTIVATE);
    // 425 x 450 holds the form at 96 DPI. At a higher DPI the form's font, and the form with it,
    // is larger: the window then grows to show the whole form and is centred at that size.
    CView* pView = static_cast<CFrameWnd*>(pMainWnd)->GetActiveView();
    if (pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CFormView)) &&
        static_cast<CFormView*>(pView)->GrowParentToFit()) {
        RECT rc{};
        pMainWnd->GetWindowRect(&rc);
        const int width = rc.right - rc.left;
        const int height = rc.bottom - rc.top;
        pMainWnd->SetWindowPos(nullptr, (desktop.right - width) / 2, (desktop.bottom - height) / 2,
                               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

void CQorenApp::OnAppAbout() {
    CAboutBox aboutBox;
    aboutBox.DoModal();
}

BEGIN_MESSAGE_MAP(CAboutBox, CDialog)
END_MESSAGE_MAP()

CAboutBox::CAboutBox() : CDialog(IDD_ABOUTBOX) {}

void CAboutBox::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}
