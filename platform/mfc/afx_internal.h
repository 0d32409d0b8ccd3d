// What the framework's source files share among themselves and program code never sees: the
// window procedures every framework window and dialog runs on, and the set-up and clean-up of
// the window-system side.
#pragma once

#include <windows.h>

// The window procedure of every window the framework creates or subclasses: routes each message
// to its CWnd's WindowProc.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog procedure of every CDialog: routes each message to its CDialog.
INT_PTR CALLBACK AfxDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// Connects the framework's core to the window system (message boxes, strings, the main window).
void AfxInstallWindowSystem();
// Forgets the temporary CWnd objects made for handles the framework did not create.
void AfxDeleteTempMap();
// Answers a colour message of a dialog or form view (or of one of its controls) with the
// application's dialog colours: sets the text and background colour on the device context in
// wParam and gives the brush in *pResult. FALSE, and nothing done, for other messages, for edit
// fields and lists, and while the application has set no colours.
BOOL AfxDialogCtlColor(UINT message, WPARAM wParam, LRESULT* pResult);
