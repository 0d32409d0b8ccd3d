// CMainFrame: the converter's main window: the framework's frame with a toolbar of the thirteen
// categories and a status bar with the message pane and the three key indicators.
#pragma once

#include <afxext.h>

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;
    ~CMainFrame() override;

    // Runs the frame's own creation, then builds the toolbar and the status bar; -1 (and no
    // frame) when any step fails.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

protected:
    // The status bar is constructed before the toolbar and destroyed after it.
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

    DECLARE_MESSAGE_MAP()
};
