// The resource-script writer: a small table written as the script the resource compiler reads.
#include "rc_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A 2 x 1 bitmap of 1 bit per pixel: info header, two colours, one padded row.
const unsigned char kBitmap[] = {
    40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 4,   0,   0,   0, 0,    0, 0, 0,
    0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0x80, 0, 0, 0,
};
const unsigned char kIcon[] = {0, 0, 1, 0, 0, 0};

const RES_MENUITEM kFile[] = {{"&Open", 101}, RES_SEPARATOR, {"E&xit", 102, MF_GRAYED}};
const RES_MENUITEM kBar[] = {RES_POPUP("&File", kFile), {"&Help", 103, MF_HELP}};
const RES_MENU kMenus[] = {{2, kBar}};
const ACCEL kKeys[] = {
    {FVIRTKEY | FCONTROL, 'S', 57603}, {FVIRTKEY | FSHIFT, 0x2D, 57637}, {0, 'q', 102}};
const RES_ACCELTABLE kKeyTables[] = {{2, kKeys}};
const RES_STRING kStrings[] = {{2, "Title\nDoc"}, {57345, "Say \"hi\" \\ \xe9"}};
const RES_DLGITEM kItems[] = {
    {"Static", -1, "#2", WS_VISIBLE | SS_ICON, 13, 25, 21, 20},
    {"Button", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 178, 25, 32, 22},
    {"Edit", 1004, "", WS_TABSTOP | ES_AUTOHSCROLL, 12, 19, 88, 12, WS_EX_CLIENTEDGE},
};
const RES_DIALOG kDialogs[] = {{100, WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 34, 22, 223, 111,
                                "About", "MS Sans Serif", 8, kItems}};
const RES_BINARY kBitmaps[] = {{2, kBitmap, sizeof kBitmap}};
const RES_BINARY kIcons[] = {{2, kIcon, sizeof kIcon}};
const RES_VERSION_STRING kVersionStrings[] = {{"FileVersion", "1.0.001"}, {"ProductName", "X"}};
const RES_VERSION kVersion = {{1, 0, 0, 1},   {1, 0, 0, 1},   VS_FFI_FILEFLAGSMASK, 0,
                              VOS__WINDOWS32, VFT_APP,        VFT2_UNKNOWN,         0x0409,
                              1252,           kVersionStrings};
const RESOURCE_TABLE kTable = {
    .menus = kMenus,
    .accelerators = kKeyTables,
    .strings = kStrings,
    .dialogs = kDialogs,
    .bitmaps = kBitmaps,
    .icons = kIcons,
    .version = &kVersion,
};

TEST(ResourceScript, TableIsWrittenAsTheCompilersStatements) {
    const rcscript::Script script = rcscript::MakeScript(kTable, "app");
    EXPECT_EQ(script.text, R"(// Generated from the program's resource table; do not edit.
#pragma code_page(1252)
LANGUAGE 9, 1

2 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&Open", 101
        MENUITEM SEPARATOR
        MENUITEM "E&xit", 102, GRAYED
    END
    MENUITEM "&Help", 103, HELP
END

2 ACCELERATORS
BEGIN
    83, 57603, VIRTKEY, CONTROL
    45, 57637, VIRTKEY, SHIFT
    113, 102, ASCII
END

STRINGTABLE
BEGIN
    2, "Title\nDoc"
    57345, "Say ""hi"" \\ \351"
END

100 DIALOGEX 34, 22, 223, 111
STYLE 0x80C00080
CAPTION "About"
FONT 8, "MS Sans Serif", 0, 0, 0
BEGIN
    CONTROL 2, -1, "Static", 0x50000003, 13, 25, 21, 20
    CONTROL "OK", 1, "Button", 0x50010001, 178, 25, 32, 22
    CONTROL "", 1004, "Edit", NOT 0x10000000 | 0x40010080, 12, 19, 88, 12, 0x00000200
END

2 BITMAP "app_bitmap_2.bmp"
2 ICON "app_icon_2.ico"

1 VERSIONINFO
FILEVERSION 1,0,0,1
PRODUCTVERSION 1,0,0,1
FILEFLAGSMASK 0x0000003F
FILEFLAGS 0x00000000
FILEOS 0x00000004
FILETYPE 0x00000001
FILESUBTYPE 0x00000000
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040904e4"
        BEGIN
            VALUE "FileVersion", "1.0.001"
            VALUE "ProductName", "X"
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x00000409, 1252
    END
END

)");
    ASSERT_EQ(script.files.size(), 2u);
    // The bitmap file is the resource with its file header in front: "BM", the file's size,
    // and the offset of the pixels past the info header and the two colours.
    const std::string& bmp = script.files[0].bytes;
    EXPECT_EQ(script.files[0].name, "app_bitmap_2.bmp");
    ASSERT_EQ(bmp.size(), 14 + sizeof kBitmap);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bmp[2]), 14 + sizeof kBitmap);
    EXPECT_EQ(static_cast<unsigned char>(bmp[10]), 14 + 40 + 8);
    EXPECT_EQ(0, std::memcmp(bmp.data() + 14, kBitmap, sizeof kBitmap));
    EXPECT_EQ(script.files[1].name, "app_icon_2.ico");
    EXPECT_EQ(script.files[1].bytes,
              std::string(reinterpret_cast<const char*>(kIcon), sizeof kIcon));
}

TEST(ResourceScript, IconFileReplacesTheTablesImagesOfThatIconOnly) {
    rcscript::Script script = rcscript::MakeScript(kTable, "app");
    const std::string text = script.text;
    rcscript::ReplaceIcon(script, "app", 2, "multi-size icon");
    EXPECT_EQ(script.files[1].bytes, "multi-size icon");
    EXPECT_EQ(script.text, text);
    EXPECT_THROW(rcscript::ReplaceIcon(script, "app", 3, "x"), std::invalid_argument);
}

TEST(ResourceScript, ManifestIsWrittenAsXmlBesideTheScriptAndStatesEachChoice) {
    struct Case {
        RES_MANIFEST manifest;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {{"Maker.Tool", {1, 2, 3, 4}, "A tool", TRUE, "UTF-8", FALSE},
         {R"(name="Maker.Tool" version="1.2.3.4")", "<description>A tool</description>",
          R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)",
          R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)",
          R"(WindowsSettings">true</dpiAware>)", R"(WindowsSettings">UTF-8</activeCodePage>)"},
         {"Common-Controls"}},
        {{"Maker.Tool", {1, 0, 0, 0}, "", FALSE, nullptr, TRUE},
         {R"(WindowsSettings">false</dpiAware>)",
          R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"},
         {"activeCodePage"}},
    };
    for (const Case& c : cases) {
        RESOURCE_TABLE table;
        table.manifest = &c.manifest;
        const rcscript::Script script = rcscript::MakeScript(table, "app");
        EXPECT_NE(script.text.find("\n1 24 \"app_manifest.xml\"\n"), std::string::npos)
            << script.text;
        ASSERT_EQ(script.files.size(), 1u);
        EXPECT_EQ(script.files[0].name, "app_manifest.xml");
        const std::string& xml = script.files[0].bytes;
        for (const std::string& text : c.present)
            EXPECT_NE(xml.find(text), std::string::npos) << text << " in\n" << xml;
        for (const std::string& text : c.absent)
            EXPECT_EQ(xml.find(text), std::string::npos) << text << " in\n" << xml;
    }
}

TEST(ResourceScript, ManifestTextThatXmlWouldNeedEscapedIsRefused) {
    const RES_MANIFEST manifest = {"Maker.Tool", {1, 0, 0, 0}, "A & B", TRUE, "UTF-8", FALSE};
    RESOURCE_TABLE table;
    table.manifest = &manifest;
    EXPECT_THROW(rcscript::MakeScript(table, "app"), std::invalid_argument);
}

TEST(ResourceScript, BitmapWithAFileHeaderIsRefused) {
    unsigned char file[14 + sizeof kBitmap] = {'B', 'M'};
    std::memcpy(file + 14, kBitmap, sizeof kBitmap);
    const RES_BINARY bitmaps[] = {{7, file, sizeof file}};
    RESOURCE_TABLE table;
    table.bitmaps = bitmaps;
    EXPECT_THROW(rcscript::MakeScript(table, "app"), std::invalid_argument);
}

} // namespace
