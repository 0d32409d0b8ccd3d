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

// The framework's standard ids that this program's resources use, among them every framework
// string that the resource script defines. The framework's headers are their home; each is defined
// here only when those headers have not, and spelled as they spell it, so that the two agree in
// either order of inclusion.
// --- framework ids: begin ---
// Commands (menu, key table, toolbar, status bar).
#ifndef ID_SEPARATOR
#define ID_SEPARATOR 0
#endif
#ifndef ID_FILE_NEW
#define ID_FILE_NEW 0xE100 // 57600
#endif
#ifndef ID_FILE_OPEN
#define ID_FILE_OPEN 0xE101 // 57601
#endif
#ifndef ID_FILE_SAVE
#define ID_FILE_SAVE 0xE103 // 57603
#endif
#ifndef ID_FILE_SAVE_AS
#define ID_FILE_SAVE_AS 0xE104 // 57604
#endif
#ifndef ID_FILE_MRU_FILE1
#define ID_FILE_MRU_FILE1 0xE110 // 57616
#endif
#ifndef ID_FILE_MRU_FILE2
#define ID_FILE_MRU_FILE2 0xE111 // 57617
#endif
#ifndef ID_FILE_MRU_FILE3
#define ID_FILE_MRU_FILE3 0xE112 // 57618
#endif
#ifndef ID_FILE_MRU_FILE4
#define ID_FILE_MRU_FILE4 0xE113 // 57619
#endif
#ifndef ID_EDIT_COPY
#define ID_EDIT_COPY 0xE122 // 57634
#endif
#ifndef ID_EDIT_CUT
#define ID_EDIT_CUT 0xE123 // 57635
#endif
#ifndef ID_EDIT_PASTE
#define ID_EDIT_PASTE 0xE125 // 57637
#endif
#ifndef ID_EDIT_UNDO
#define ID_EDIT_UNDO 0xE12B // 57643
#endif
#ifndef ID_APP_ABOUT
#define ID_APP_ABOUT 0xE140 // 57664
#endif
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141 // 57665
#endif
#ifndef ID_NEXT_PANE
#define ID_NEXT_PANE 0xE150 // 57680
#endif
#ifndef ID_PREV_PANE
#define ID_PREV_PANE 0xE151 // 57681
#endif
#ifndef ID_INDICATOR_CAPS
#define ID_INDICATOR_CAPS 0xE701 // 59137
#endif
#ifndef ID_INDICATOR_NUM
#define ID_INDICATOR_NUM 0xE702 // 59138
#endif
#ifndef ID_INDICATOR_SCRL
#define ID_INDICATOR_SCRL 0xE703 // 59139
#endif
// The View toggles share their ids with the child-window ids of the bars they show and hide.
#ifndef ID_VIEW_TOOLBAR
#define ID_VIEW_TOOLBAR 0xE800 // 59392
#endif
#ifndef ID_VIEW_STATUS_BAR
#define ID_VIEW_STATUS_BAR 0xE801 // 59393
#endif
#ifndef AFX_IDW_TOOLBAR
#define AFX_IDW_TOOLBAR 0xE800 // 59392
#endif
#ifndef AFX_IDW_STATUS_BAR
#define AFX_IDW_STATUS_BAR 0xE801 // 59393
#endif
// Strings.
#ifndef AFX_IDS_APP_TITLE
#define AFX_IDS_APP_TITLE 0xE000 // 57344
#endif
#ifndef AFX_IDS_IDLEMESSAGE
#define AFX_IDS_IDLEMESSAGE 0xE001 // 57345
#endif
#ifndef AFX_IDS_SCSIZE
#define AFX_IDS_SCSIZE 0xEF00 // 61184
#endif
#ifndef AFX_IDS_SCMOVE
#define AFX_IDS_SCMOVE 0xEF01 // 61185
#endif
#ifndef AFX_IDS_SCMINIMIZE
#define AFX_IDS_SCMINIMIZE 0xEF02 // 61186
#endif
#ifndef AFX_IDS_SCMAXIMIZE
#define AFX_IDS_SCMAXIMIZE 0xEF03 // 61187
#endif
#ifndef AFX_IDS_SCCLOSE
#define AFX_IDS_SCCLOSE 0xEF06 // 61190
#endif
#ifndef AFX_IDS_SCRESTORE
#define AFX_IDS_SCRESTORE 0xEF12 // 61202
#endif
#ifndef AFX_IDS_SCTASKLIST
#define AFX_IDS_SCTASKLIST 0xEF13 // 61203
#endif
#ifndef AFX_IDS_OPENFILE
#define AFX_IDS_OPENFILE 0xF000 // 61440
#endif
#ifndef AFX_IDS_SAVEFILE
#define AFX_IDS_SAVEFILE 0xF001 // 61441
#endif
#ifndef AFX_IDS_ALLFILTER
#define AFX_IDS_ALLFILTER 0xF002 // 61442
#endif
#ifndef AFX_IDS_UNTITLED
#define AFX_IDS_UNTITLED 0xF003 // 61443
#endif
// Messages; "%1" stands for the file's name.
#ifndef AFX_IDP_INVALID_FILENAME
#define AFX_IDP_INVALID_FILENAME 0xF100 // 61696
#endif
#ifndef AFX_IDP_FAILED_TO_OPEN_DOC
#define AFX_IDP_FAILED_TO_OPEN_DOC 0xF101 // 61697
#endif
#ifndef AFX_IDP_FAILED_TO_SAVE_DOC
#define AFX_IDP_FAILED_TO_SAVE_DOC 0xF102 // 61698
#endif
#ifndef AFX_IDP_FAILED_TO_CREATE_DOC
#define AFX_IDP_FAILED_TO_CREATE_DOC 0xF104 // 61700
#endif
#ifndef AFX_IDP_PARSE_REAL
#define AFX_IDP_PARSE_REAL 0xF111 // 61713
#endif
#ifndef AFX_IDP_FILE_GENERIC
#define AFX_IDP_FILE_GENERIC 0xF1A1 // 61857
#endif
#ifndef AFX_IDP_FILE_NOT_FOUND
#define AFX_IDP_FILE_NOT_FOUND 0xF1A2 // 61858
#endif
#ifndef AFX_IDP_FILE_BAD_PATH
#define AFX_IDP_FILE_BAD_PATH 0xF1A3 // 61859
#endif
#ifndef AFX_IDP_FILE_ACCESS_DENIED
#define AFX_IDP_FILE_ACCESS_DENIED 0xF1A5 // 61861
#endif
#ifndef AFX_IDP_FILE_SHARING
#define AFX_IDP_FILE_SHARING 0xF1AB // 61867
#endif
#ifndef AFX_IDP_FILE_DISKFULL
#define AFX_IDP_FILE_DISKFULL 0xF1AD // 61869
#endif
// Not one of the platform's: Ctrl+S never writes over a file that the document was opened
// from (its contents are not the document's), and says so with this message.
#ifndef AFX_IDP_FILE_OPENED_NOT_SAVED
#define AFX_IDP_FILE_OPENED_NOT_SAVED 0xF1AF // 61871
#endif
// Not the platform's either: a pipe, socket or device chosen as a document, and a profile far
// longer than any the program writes.
#ifndef AFX_IDP_FILE_NOT_REGULAR
#define AFX_IDP_FILE_NOT_REGULAR 0xF1B0 // 61872
#endif
#ifndef AFX_IDP_FILE_TOO_LARGE
#define AFX_IDP_FILE_TOO_LARGE 0xF1B1 // 61873
#endif
// The question before Save As replaces a file other than the document's own.
#ifndef AFX_IDP_ASK_TO_REPLACE
#define AFX_IDP_ASK_TO_REPLACE 0xF1B2 // 61874
#endif
// --- framework ids: end ---
