// The converter's resource script: menu, key table, string table, dialog templates, version
// record, toolbar bitmap and icon, as the tables the window system's loaders read.
#include "winres.h"

#include "resource.h"

#include "meravin_version.h"

#include "qoren2_icon.h"    // generated from qoren2.ico
#include "qoren2_toolbar.h" // generated from toolbar.bmp

// The frame, the form and the document find their resources by these numbers, and the framework
// its standard commands and strings; a header that disagreed would break them silently.
static_assert(IDR_MAINFRAME == 2 && IDD_ABOUTBOX == 100 && IDD_QOREN2_FORM == 101);
static_assert(IDC_INPUT_LABEL == 1000 && IDC_CALCULATE == 1008);
static_assert(ID_UNITS_ACCELERATION == 32771 && ID_UNITS_VOLUME == 32783);
static_assert(ID_FILE_NEW == 57600 && ID_FILE_OPEN == 57601 && ID_FILE_SAVE == 57603);
static_assert(ID_EDIT_COPY == 57634 && ID_EDIT_CUT == 57635 && ID_EDIT_PASTE == 57637 &&
              ID_EDIT_UNDO == 57643);
static_assert(ID_APP_ABOUT == 57664 && ID_APP_EXIT == 57665);
static_assert(ID_NEXT_PANE == 57680 && ID_PREV_PANE == 57681);
static_assert(ID_VIEW_TOOLBAR == 59392 && ID_VIEW_STATUS_BAR == 59393);
static_assert(ID_VIEW_TOOLBAR == AFX_IDW_TOOLBAR && ID_VIEW_STATUS_BAR == AFX_IDW_STATUS_BAR);
static_assert(ID_INDICATOR_CAPS == 59137 && ID_INDICATOR_NUM == 59138 &&
              ID_INDICATOR_SCRL == 59139);
static_assert(AFX_IDS_APP_TITLE == 57344 && AFX_IDS_IDLEMESSAGE == 57345);
static_assert(AFX_IDS_OPENFILE == 61440 && AFX_IDS_UNTITLED == 61443);
static_assert(AFX_IDS_SCSIZE == 61184 && AFX_IDS_SCCLOSE == 61190 && AFX_IDS_SCTASKLIST == 61203);
static_assert(AFX_IDP_FAILED_TO_CREATE_DOC == 61700 && AFX_IDP_PARSE_REAL == 61713);
static_assert(AFX_IDP_FILE_NOT_FOUND == 61858 && AFX_IDP_FILE_DISKFULL == 61869 &&
              AFX_IDP_FILE_OPENED_NOT_SAVED == 61871 && AFX_IDP_FILE_NOT_REGULAR == 61872 &&
              AFX_IDP_FILE_TOO_LARGE == 61873 && AFX_IDP_ASK_TO_REPLACE == 61874);

namespace {

// ---- Menu 2 ----------------------------------------------------------------------------------

const RES_MENUITEM kUnitsMenu[] = {
    {"A&cceleration", ID_UNITS_ACCELERATION},
    {"&Area", ID_UNITS_AREA},
    {"&Density", ID_UNITS_DENSITY},
    {"&Energy", ID_UNITS_ENERGY},
    {"&Force", ID_UNITS_FORCE},
    {"&Length", ID_UNITS_LENGTH},
    {"&Mass", ID_UNITS_MASS},
    {"&Power", ID_UNITS_POWER},
    {"P&ressure", ID_UNITS_PRESSURE},
    {"&Speed", ID_UNITS_SPEED},
    {"&Temperature", ID_UNITS_TEMPERATURE},
    {"T&ime", ID_UNITS_TIME},
    {"&Volume", ID_UNITS_VOLUME},
};

const RES_MENUITEM kViewMenu[] = {
    {"&Toolbar", ID_VIEW_TOOLBAR},
    {"&Status Bar", ID_VIEW_STATUS_BAR},
};

const RES_MENUITEM kHelpMenu[] = {
    {"&About Meravin 1.0...", ID_APP_ABOUT},
};

// Exit sits on the bar itself as a command, ahead of the three drop-downs.
const RES_MENUITEM kMenuBar[] = {
    {"E&xit", ID_APP_EXIT},
    RES_POPUP("&Units", kUnitsMenu),
    RES_POPUP("&View", kViewMenu),
    RES_POPUP("&Help", kHelpMenu),
};

const RES_MENU kMenus[] = {{IDR_MAINFRAME, kMenuBar}};

// ---- Key table 2 -----------------------------------------------------------------------------

// Every entry by virtual-key code, in the order they are matched. Only the file commands have
// handlers; the edit and pane keys are listed so that they are taken from the form's fields.
const ACCEL kMainKeys[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},       {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},      {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},       {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},     {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
    {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},   {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
    {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE}, {FVIRTKEY, VK_F6, ID_NEXT_PANE},
    {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
};

const RES_ACCELTABLE kKeyTables[] = {{IDR_MAINFRAME, kMainKeys}};

// ---- String table ----------------------------------------------------------------------------

// Command strings are "status prompt\ntool tip"; the tip part is there only for commands that
// have a toolbar button or that the framework shows one for.
const RES_STRING kStrings[] = {
    // Document string: frame title, document name, (type name), (filter), (extension),
    // registry type id, registry type name.
    {IDR_MAINFRAME, "Meravin 1.0\nHarlix\n\n\n\nMeravin.Document\nMeravin 1.0 Document"},

    {ID_UNITS_ACCELERATION, "Acceleration Units\nAcceleration"},
    {ID_UNITS_AREA, "Area Units\nArea"},
    {ID_UNITS_DENSITY, "Density Units\nDensity"},
    {ID_UNITS_ENERGY, "Energy Units\nEnergy"},
    {ID_UNITS_FORCE, "Force Units\nForce"},
    {ID_UNITS_LENGTH, "Length Units\nLength"},
    {ID_UNITS_MASS, "Mass Units\nMass"},
    {ID_UNITS_POWER, "Power Units\nPower"},
    {ID_UNITS_PRESSURE, "Pressure Units\nPressure"},
    {ID_UNITS_SPEED, "Speed Units\nSpeed"},
    {ID_UNITS_TEMPERATURE, "Temperature Units\nTemperature"},
    {ID_UNITS_TIME, "Time Units\nTime"},
    {ID_UNITS_VOLUME, "Volume Units\nVolume"},

    // Message-box captions; two blanks before "Windows".
    {AFX_IDS_APP_TITLE, "Meravin 1.0  Windows Application"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},

    // Framework commands that no menu shows: their prompts are never displayed, but the table
    // keeps one for every command the program binds.
    {ID_FILE_NEW, "Start over with a new document\nNew"},
    {ID_FILE_OPEN, "Open a file as the document\nOpen"},
    {ID_FILE_SAVE, "Write the document to its file\nSave"},
    {ID_FILE_SAVE_AS, "Write the document to a file of a new name\nSave As"},
    {ID_FILE_MRU_FILE1, "Open this recently used file"},
    {ID_FILE_MRU_FILE2, "Open this recently used file"},
    {ID_FILE_MRU_FILE3, "Open this recently used file"},
    {ID_FILE_MRU_FILE4, "Open this recently used file"},
    {ID_EDIT_COPY, "Copy the selection to the clipboard\nCopy"},
    {ID_EDIT_CUT, "Move the selection to the clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert what the clipboard holds\nPaste"},
    {ID_EDIT_UNDO, "Take back the last change\nUndo"},

    {ID_APP_ABOUT, "Display program information, version number and copyright"},
    {ID_APP_EXIT, "Quit the application"},

    {ID_NEXT_PANE, "Move to the next pane of the window\nNext Pane"},
    {ID_PREV_PANE, "Move back to the previous pane of the window\nPrevious Pane"},

    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},

    {ID_VIEW_TOOLBAR, "Show or hide the toolbar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar"},

    // System-menu prompts.
    {AFX_IDS_SCSIZE, "Change the window size"},
    {AFX_IDS_SCMOVE, "Change the window position"},
    {AFX_IDS_SCMINIMIZE, "Reduce the window to an icon"},
    {AFX_IDS_SCMAXIMIZE, "Enlarge the window to full size"},
    {AFX_IDS_SCCLOSE, "Close the active window"},
    {AFX_IDS_SCRESTORE, "Restore the window to normal size"},
    {AFX_IDS_SCTASKLIST, "Activate Task List"},

    // File dialogs.
    {AFX_IDS_OPENFILE, "Open"},
    {AFX_IDS_SAVEFILE, "Save As"},
    {AFX_IDS_ALLFILTER, "All Files (*.*)"},
    {AFX_IDS_UNTITLED, "Untitled"},

    // Messages. "%1" is replaced by the file's name.
    {AFX_IDP_INVALID_FILENAME, "This file name cannot be used."},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "The file %1 could not be opened."},
    {AFX_IDP_FAILED_TO_SAVE_DOC, "The file %1 could not be saved."},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_PARSE_REAL, "Please enter a number."},
    {AFX_IDP_FILE_GENERIC, "Something went wrong while using the file %1."},
    {AFX_IDP_FILE_NOT_FOUND, "The file %1 does not exist."},
    {AFX_IDP_FILE_BAD_PATH, "The folder of %1 does not exist."},
    {AFX_IDP_FILE_ACCESS_DENIED, "You are not allowed to use the file %1."},
    {AFX_IDP_FILE_SHARING, "The file %1 is in use by another program."},
    {AFX_IDP_FILE_DISKFULL, "There is no room left on the disk to write %1."},
    {AFX_IDP_FILE_OPENED_NOT_SAVED,
     "The file %1 was opened, not saved, by this program, so it is not written over.\n"
     "Please choose another name."},
    {AFX_IDP_FILE_NOT_REGULAR,
     "The file %1 is not a regular file but a pipe, a socket or a device, so it is not used."},
    {AFX_IDP_FILE_TOO_LARGE,
     "The file %1 is far too long to be this program's, so it is not used."},
    {AFX_IDP_ASK_TO_REPLACE, "%1 already exists.\nDo you want to replace it?"},
};

// ---- About dialog 100 ------------------------------------------------------------------------

const RES_DLGITEM kAboutItems[] = {
    {"Static", IDC_STATIC, "#2", WS_CHILD | WS_VISIBLE | SS_ICON, 13, 25, 21, 20},
    {"Static", IDC_STATIC, "Copyright (C) 2026", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, 21, 79,
     71, 8},
    {"Button", IDOK, "OK", WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 178,
     25, 32, 22},
    {"Static", IDC_STATIC, "Harlix", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, 21, 68, 77, 10},
    {"Static", IDC_STATIC, "Developed by:\nThe Meravin team\ntools@example.org",
     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER, 130, 68, 90, 30},
};

// ---- Form dialog 101 -------------------------------------------------------------------------

constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
constexpr DWORD kUnitListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP |
                                 LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kValueStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kCalculateStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
static_assert(kUnitListStyle == 0x50A10103);
static_assert(kValueStyle == 0x50810080);
static_assert(kCalculateStyle == 0x50010001);

// Template order is the tab order: the two upper labels, the two lists, the two fields, the two
// lower labels, the button.
const RES_DLGITEM kFormItems[] = {
    {"Static", IDC_INPUT_LABEL, "Input Value:", kLabelStyle, 12, 9, 43, 8},
    {"Static", IDC_OUTPUT_LABEL, "Output Value:", kLabelStyle, 135, 9, 52, 8},
    {"ListBox", IDC_INPUT_UNITS, "", kUnitListStyle, 12, 64, 121, 114},
    {"ListBox", IDC_OUTPUT_UNITS, "", kUnitListStyle, 135, 64, 121, 114},
    {"Edit", IDC_INPUT_VALUE, "", kValueStyle, 12, 19, 88, 12},
    {"Edit", IDC_OUTPUT_VALUE, "", kValueStyle, 135, 19, 88, 12},
    {"Static", IDC_INPUT_UNITS_LABEL, "Input Units:", kLabelStyle, 12, 55, 41, 8},
    {"Static", IDC_OUTPUT_UNITS_LABEL, "Output Units:", kLabelStyle, 135, 55, 50, 8},
    {"Button", IDC_CALCULATE, "&Calculate", kCalculateStyle, 33, 183, 208, 14},
};

// The About box sits at 34, 22 of the main window's client area (not 0, 0, so it is not
// centred). The form is a bordered child, hidden until the framework shows the view.
const RES_DIALOG kDialogs[] = {
    {IDD_ABOUTBOX, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 34, 22, 223, 111,
     "About Meravin 1.0", "MS Sans Serif", 8, kAboutItems},
    {IDD_QOREN2_FORM, WS_CHILD | WS_BORDER, 0, 0, 0, 271, 202, "", "MS Sans Serif", 8, kFormItems},
};

// ---- Bitmap and icon 2 -----------------------------------------------------------------------

const RES_BINARY kBitmaps[] = {{IDR_MAINFRAME, qoren2_toolbar, sizeof qoren2_toolbar}};
const RES_BINARY kIcons[] = {{IDR_MAINFRAME, qoren2_icon, sizeof qoren2_icon}};

// ---- Version record --------------------------------------------------------------------------

const RES_VERSION_STRING kVersionStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "QOREN2 MFC Application"},
    {"FileVersion", MERAVIN_VERSION_RECORD_TEXT},
    {"InternalName", "QOREN2"},
    {"LegalCopyright", ""},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "QOREN2.EXE"},
    {"ProductName", "QOREN2"},
    {"ProductVersion", MERAVIN_VERSION_RECORD_TEXT},
};

const RES_VERSION kVersion = {
    .fileVersion = MERAVIN_VERSION_WORDS,
    .productVersion = MERAVIN_VERSION_WORDS,
    .fileFlagsMask = VS_FFI_FILEFLAGSMASK,
    .fileFlags = 0,
    .fileOS = VOS__WINDOWS32,
    .fileType = VFT_APP,
    .fileSubtype = VFT2_UNKNOWN,
    .language = 0x0409, // US English
    .codePage = 1252,
    .strings = kVersionStrings,
};

// ---- Manifest of the Windows build -----------------------------------------------------------

// File names and texts in UTF-8, laid out for the system's DPI, the classic controls.
const RES_MANIFEST kManifest = {
    .name = "Meravin.QOREN2",
    .version = MERAVIN_VERSION_WORDS,
    .description = "QOREN2, a unit converter",
    .dpiAware = TRUE,
    .activeCodePage = "UTF-8",
    .commonControls6 = FALSE,
};

} // namespace

const RESOURCE_TABLE ModuleResources = {
    .menus = kMenus,
    .accelerators = kKeyTables,
    .strings = kStrings,
    .dialogs = kDialogs,
    .bitmaps = kBitmaps,
    .icons = kIcons,
    .version = &kVersion,
    .manifest = &kManifest,
};
