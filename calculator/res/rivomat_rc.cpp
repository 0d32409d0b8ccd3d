// Rivomat's resource script: the main menu, the background tile, the program icon and the
// version record.

#include "winres.h"
#include "resource.h"

#include "meravin_version.h"

#include "rivomat_background.h"
#include "rivomat_icon.h"

static const RES_MENUITEM kFileMenu[] = {
    {"&Exit", IDM_EXIT},
};
static const RES_MENUITEM kBaseMenu[] = {
    {"&Binary", IDM_BINARY},
    {"&Octal", IDM_OCTAL},
    {"&Decimal", IDM_DECIMAL},
    {"&Hexadecimal", IDM_HEXADECIMAL},
};
static const RES_MENUITEM kHelpMenu[] = {
    {"&Help", IDM_HELP},
    RES_SEPARATOR,
    {"&About", IDM_ABOUT},
};
static const RES_MENUITEM kMenuBar[] = {
    RES_POPUP("&File", kFileMenu),
    RES_POPUP("&Base", kBaseMenu),
    RES_POPUP("&Help", kHelpMenu),
};
static const RES_MENU kMenus[] = {{IDR_MAINMENU, kMenuBar}};

// 160 x 160, 8 bits per pixel, 137 colours; made by make_artwork.py.
static const RES_BINARY kBitmaps[] = {
    {IDB_BACKGROUND, rivomat_background, sizeof rivomat_background},
};
// One 32 x 32, 16-colour image; made by make_artwork.py.
static const RES_BINARY kIcons[] = {
    {IDI_RIVOMAT, rivomat_icon, sizeof rivomat_icon},
};

// What the file's properties show on Windows; the version comes from the build.
static const RES_VERSION_STRING kVersionStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "Rivomat RPN Calculator"},
    {"FileVersion", MERAVIN_VERSION_RECORD_TEXT},
    {"InternalName", "Rivomat"},
    {"LegalCopyright", ""},
    {"OriginalFilename", "Rivomat.exe"},
    {"ProductName", "Rivomat"},
    {"ProductVersion", MERAVIN_VERSION_RECORD_TEXT},
};
static const RES_VERSION kVersion = {
    .fileVersion = MERAVIN_VERSION_WORDS,
    .productVersion = MERAVIN_VERSION_WORDS,
    .fileFlagsMask = VS_FFI_FILEFLAGSMASK,
    .fileFlags = 0,
    .fileOS = VOS_NT_WINDOWS32,
    .fileType = VFT_APP,
    .fileSubtype = VFT2_UNKNOWN,
    .language = 0x0409, // US English
    .codePage = 1252,
    .strings = kVersionStrings,
};

// The Windows build's manifest: file names and texts in UTF-8, laid out for the system's DPI,
// the classic controls.
static const RES_MANIFEST kManifest = {
    .name = "Meravin.Rivomat",
    .version = MERAVIN_VERSION_WORDS,
    .description = "Rivomat, an RPN calculator",
    .dpiAware = TRUE,
    .activeCodePage = "UTF-8",
    .commonControls6 = FALSE,
};

const RESOURCE_TABLE ModuleResources = {
    .menus = kMenus,
    .bitmaps = kBitmaps,
    .icons = kIcons,
    .version = &kVersion,
    .manifest = &kManifest,
};
