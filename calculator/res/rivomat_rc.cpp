// Rivomat's resource script: the main menu, the background tile and the program icon.

#include "winres.h"
#include "resource.h"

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

// The Windows build's manifest: file names and texts in UTF-8, laid out for the system's DPI,
// the classic controls.
static const RES_MANIFEST kManifest = {
    .name = "Meravin.Rivomat",
    .version = {1, 0, 0, 0},
    .description = "Rivomat, an RPN calculator",
    .dpiAware = TRUE,
    .activeCodePage = "UTF-8",
    .commonControls6 = FALSE,
};

const RESOURCE_TABLE ModuleResources = {
    .menus = kMenus,
    .bitmaps = kBitmaps,
    .icons = kIcons,
    .manifest = &kManifest,
};
