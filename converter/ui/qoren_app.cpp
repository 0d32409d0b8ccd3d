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
