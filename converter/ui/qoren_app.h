// CQorenApp: the converter's application object; CAboutBox: its About dialog.
//
// The program defines exactly one CQorenApp as a global object (qoren2_main.cpp); the
// framework's entry runs it. Tests define their own instead.
#pragma once

#include <afxext.h>

class CQorenApp : public CWinApp {
public:
    CQorenApp() = default;
    ~CQorenApp() override = default;

    // Binds the document, the frame and the form in one single-document template, opens the
    // first document and centres the main window at 425 x 450 pixels on the desktop. FALSE
    // only when no main window could be made (the framework has said why), so that the
    // program ends instead of waiting without a window.
    BOOL InitInstance() override;

    // Shows the About box modally over the main window.
    afx_msg void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

class CAboutBox : public CDialog {
public:
    CAboutBox();
    ~CAboutBox() override = default;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
