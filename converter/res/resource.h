// Resource ids of the converter: its shared resources, dialog templates, controls and the
// strings it keeps for the framework. The category commands come from the core's header, since
// the document's message map uses them too.
#pragma once

#include "../core/unit_commands.h"

// Menu, key table, icon, toolbar bitmap and document string all live under this one id: the
// frame loads the five together.
#define IDR_MAINFRAME 2

// Dialog templates.
#define IDD_ABOUTBOX 100
#define IDD_QOREN2_FORM 101

// Controls of the form (IDD_QOREN2_FORM), in the order the template lists them. The About box's
// controls need no ids of their own; they use IDC_STATIC, and its button IDOK.
#define IDC_INPUT_LABEL 1000
#define IDC_OUTPUT_LABEL 1001
#define IDC_INPUT_UNITS 1002
#define IDC_OUTPUT_UNITS 1003
#define IDC_INPUT_VALUE 1004
#define IDC_OUTPUT_VALUE 1005
#define IDC_INPUT_UNITS_LABEL 1006
#define IDC_OUTPUT_UNITS_LABEL 1007
#define IDC_CALCULATE 1008

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// The version record's id.
#ifndef VS_VERSION_INFO
#define VS_VERSION_INFO 1
#endif

// Our own message in the framework's range of file messages: Ctrl+S never writes over a file
// that the document was opened from, since its contents belong to someone else.
#define AFX_IDP_FILE_OPENED_NOT_SAVED 61871

// The framework's standard ids that this program's resources use. The framework's headers are
// their home; each is defined here only when those headers have not already done so.
// --- framework ids: begin ---
// Commands (menu, key table, toolbar, status bar).
#ifndef ID_SEPARATOR
#define ID_SEPARATOR 0
#endif
#ifndef ID_FILE_NEW
#define ID_FILE_NEW 57600
#endif
#ifndef ID_FILE_OPEN
#define ID_FILE_OPEN 57601
#endif
#ifndef ID_FILE_SAVE
#define ID_FILE_SAVE 57603
#endif
#ifndef ID_FILE_SAVE_AS
#define ID_FILE_SAVE_AS 57604
#endif
#ifndef ID_FILE_MRU_FILE1
#define ID_FILE_MRU_FILE1 57616
#endif
#ifndef ID_FILE_MRU_FILE2
#define ID_FILE_MRU_FILE2 57617
#endif
#ifndef ID_FILE_MRU_FILE3
#define ID_FILE_MRU_FILE3 57618
#endif
#ifndef ID_FILE_MRU_FILE4
#define ID_FILE_MRU_FILE4 57619
#endif
#ifndef ID_EDIT_COPY
#define ID_EDIT_COPY 57634
#endif
#ifndef ID_EDIT_CUT
#define ID_EDIT_CUT 57635
#endif
#ifndef ID_EDIT_PASTE
#define ID_EDIT_PASTE 57637
#endif
#ifndef ID_EDIT_UNDO
#define ID_EDIT_UNDO 57643
#endif
#ifndef ID_APP_ABOUT
#define ID_APP_ABOUT 57664
#endif
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 57665
#endif
#ifndef ID_NEXT_PANE
#define ID_NEXT_PANE 57680
#endif
#ifndef ID_PREV_PANE
#define ID_PREV_PANE 57681
#endif
#ifndef ID_INDICATOR_CAPS
#define ID_INDICATOR_CAPS 59137
#endif
#ifndef ID_INDICATOR_NUM
#define ID_INDICATOR_NUM 59138
#endif
#ifndef ID_INDICATOR_SCRL
#define ID_INDICATOR_SCRL 59139
#endif
// The View toggles share their ids with the child-window ids of the bars they show and hide.
#ifndef ID_VIEW_TOOLBAR
#define ID_VIEW_TOOLBAR 59392
#endif
#ifndef ID_VIEW_STATUS_BAR
#define ID_VIEW_STATUS_BAR 59393
#endif
#ifndef AFX_IDW_TOOLBAR
#define AFX_IDW_TOOLBAR 59392
#endif
#ifndef AFX_IDW_STATUS_BAR
#define AFX_IDW_STATUS_BAR 59393
#endif
// Strings.
#ifndef AFX_IDS_APP_TITLE
#define AFX_IDS_APP_TITLE 57344
#endif
#ifndef AFX_IDS_IDLEMESSAGE
#define AFX_IDS_IDLEMESSAGE 57345
#endif
#ifndef AFX_IDS_SCSIZE
#define AFX_IDS_SCSIZE 61184
#endif
#ifndef AFX_IDS_SCMOVE
#define AFX_IDS_SCMOVE 61185
#endif
#ifndef AFX_IDS_SCMINIMIZE
#define AFX_IDS_SCMINIMIZE 61186
#endif
#ifndef AFX_IDS_SCMAXIMIZE
#define AFX_IDS_SCMAXIMIZE 61187
#endif
#ifndef AFX_IDS_SCCLOSE
#define AFX_IDS_SCCLOSE 61190
#endif
#ifndef AFX_IDS_SCRESTORE
#define AFX_IDS_SCRESTORE 61202
#endif
#ifndef AFX_IDS_SCTASKLIST
#define AFX_IDS_SCTASKLIST 61203
#endif
#ifndef AFX_IDS_OPENFILE
#define AFX_IDS_OPENFILE 61440
#endif
#ifndef AFX_IDS_SAVEFILE
#define AFX_IDS_SAVEFILE 61441
#endif
#ifndef AFX_IDS_ALLFILTER
#define AFX_IDS_ALLFILTER 61442
#endif
#ifndef AFX_IDS_UNTITLED
#define AFX_IDS_UNTITLED 61443
#endif
// Messages; "%1" stands for the file's name.
#ifndef AFX_IDP_INVALID_FILENAME
#define AFX_IDP_INVALID_FILENAME 61696
#endif
#ifndef AFX_IDP_FAILED_TO_OPEN_DOC
#define AFX_IDP_FAILED_TO_OPEN_DOC 61697
#endif
#ifndef AFX_IDP_FAILED_TO_SAVE_DOC
#define AFX_IDP_FAILED_TO_SAVE_DOC 61698
#endif
#ifndef AFX_IDP_FAILED_TO_CREATE_DOC
#define AFX_IDP_FAILED_TO_CREATE_DOC 61700
#endif
#ifndef AFX_IDP_PARSE_REAL
#define AFX_IDP_PARSE_REAL 61713
#endif
#ifndef AFX_IDP_FILE_GENERIC
#define AFX_IDP_FILE_GENERIC 61857
#endif
#ifndef AFX_IDP_FILE_NOT_FOUND
#define AFX_IDP_FILE_NOT_FOUND 61858
#endif
#ifndef AFX_IDP_FILE_BAD_PATH
#define AFX_IDP_FILE_BAD_PATH 61859
#endif
#ifndef AFX_IDP_FILE_ACCESS_DENIED
#define AFX_IDP_FILE_ACCESS_DENIED 61861
#endif
#ifndef AFX_IDP_FILE_SHARING
#define AFX_IDP_FILE_SHARING 61867
#endif
#ifndef AFX_IDP_FILE_DISKFULL
#define AFX_IDP_FILE_DISKFULL 61869
#endif
// --- framework ids: end ---
