// The module's resources without a toolkit: lookups by number, strings, the raw-resource calls,
// and bitmaps and icons decoded from their file bytes.
#include "dialog_template.h"
#include "dib_builder.h"
#include "gdi.h"
#include "resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace win32;

namespace {

// Two pixels naming palette entries 1 and 0, so the decode test expects 0xFF0000FF then
// 0xFFFF0000: the second color first, each made opaque.
const dib::Bytes kBitmapFile = dib::BitmapFile({2, 1, 4, {0xFF0000, 0x0000FF}, {{1, 0}}});
// A bitmap resource is the file less its 14-byte file header, as the resource section keeps it.
const dib::Bytes kPackedBitmap(kBitmapFile.begin() + 14, kBitmapFile.end());
// Three pixels name green, and the one pixel naming black also has its mask bit set, so the
// decoded icon is three opaque greens and one fully clear 0.
const dib::Bytes kIconFile =
    dib::IconFile({2, 2, 4, {0x000000, 0x00FF00}, {{1, 1}, {1, 0}}}, {{0, 0}, {0, 1}});

const RES_MENUITEM kFile[] = {{"E&xit", 40006}};
const RES_MENUITEM kBar[] = {RES_POPUP("&File", kFile)};
// Two numbers share one bar, so lookups are told apart by address (kMenus[0] or kMenus[1]), not by
// content.
const RES_MENU kMenus[] = {{7333, kBar}, {7334, kBar}};
const ACCEL kKeys[] = {{FVIRTKEY | FCONTROL, 'N', 57600}};
const RES_ACCELTABLE kKeyTables[] = {{2, kKeys}};
const RES_STRING kStrings[] = {{1, "first"}, {57345, "Ready"}};
const RES_DLGITEM kItems[] = {{"Button", IDOK, "OK", BS_DEFPUSHBUTTON, 10, 10, 40, 14}};
const RES_DIALOG kDialogs[] = {{100, 0, 0, 0, 0, 100, 50, "About", nullptr, 0, kItems}};
const RES_BINARY kBitmaps[] = {{104, kPackedBitmap.data(), kPackedBitmap.size()}};
// 105 and 106 hold the same bytes yet must give different icons; 107 holds a whole bitmap file,
// which LoadIconA has to refuse.
const RES_BINARY kIcons[] = {{105, kIconFile.data(), kIconFile.size()},
                             {106, kIconFile.data(), kIconFile.size()},
                             {107, kBitmapFile.data(), kBitmapFile.size()}};
const RESOURCE_TABLE kResources = {.menus = kMenus,
                                   .accelerators = kKeyTables,
                                   .strings = kStrings,
                                   .dialogs = kDialogs,
                                   .bitmaps = kBitmaps,
                                   .icons = kIcons};

// Installs the table before each test and removes it after; the table is static, so the pointer
// stays good while it is installed.
class Resources : public ::testing::Test {
protected:
    void SetUp() override { SetModuleResources(&kResources); }
    void TearDown() override { SetModuleResources(nullptr); }
    HINSTANCE module = GetModuleHandleA(nullptr);
};

} // namespace

TEST_F(Resources, StringsComeFromTheModulesTable) {
    char buffer[16];
    // Returns the characters copied, terminator excluded: 5 for "Ready".
    EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), 57345, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Ready");
    // A size of 3 holds two characters and the terminator, so the result is "Re" and a count of 2.
    EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), 57345, buffer, 3), 2);
    EXPECT_STREQ(buffer, "Re");
    EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), 999, buffer, sizeof buffer), 0);
    // No room: nothing is copied and no pointer to the text is handed out (that form is the
    // wide-character function's).
    std::memset(buffer, 'x', sizeof buffer);
    for (int size : {0, -1}) {
        EXPECT_EQ(LoadStringA(module, 57345, buffer, size), 0) << size;
        EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, 'x')) << size;
    }
    EXPECT_STREQ(FindStringResource(57345), "Ready");
}

TEST_F(Resources, TablesAreFoundByNumberOrByHashNumberString) {
    struct Case {
        std::string name;
        const void* found;
        const void* expected;
    };
    // "#7333" finds what MAKEINTRESOURCEA(7333) would; a plain name, null, or a number absent from
    // the table finds nothing.
    for (const Case& c : std::vector<Case>{
             {"menu 7334", FindMenuResource(MAKEINTRESOURCEA(7334)), &kMenus[1]},
             {"menu #7333", FindMenuResource("#7333"), &kMenus[0]},
             {"menu 1", FindMenuResource(MAKEINTRESOURCEA(1)), nullptr},
             {"menu by name", FindMenuResource("MAINMENU"), nullptr},
             {"menu null", FindMenuResource(nullptr), nullptr},
             {"dialog 100", FindDialogResource(MAKEINTRESOURCEA(100)), &kDialogs[0]},
             {"key table #2", FindAcceleratorResource("#2"), &kKeyTables[0]},
             {"key table 3", FindAcceleratorResource(MAKEINTRESOURCEA(3)), nullptr},
             {"bitmap 104", FindBitmapResource(MAKEINTRESOURCEA(104)), &kBitmaps[0]},
             {"icon 106", FindIconResource(MAKEINTRESOURCEA(106)), &kIcons[1]},
             {"string 2", FindStringResource(2), nullptr},
         })
        EXPECT_EQ(c.found, c.expected) << c.name;

    // With the table removed, every kind of lookup, including FindResourceA, comes back empty.
    SetModuleResources(nullptr);
    EXPECT_EQ(FindMenuResource(MAKEINTRESOURCEA(7333)), nullptr);
    EXPECT_EQ(FindStringResource(1), nullptr);
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(100), RT_DIALOG), nullptr);
}

TEST_F(Resources, FindLoadAndLockResourceHandOutTheTablesEntries) {
    // The handle is then loaded and locked to reach the bytes; finding the same entry twice yields
    // the same handle.
    HRSRC dialog = FindResourceA(module, MAKEINTRESOURCEA(100), RT_DIALOG);
    ASSERT_NE(dialog, nullptr);
    // A dialog resource is the platform's binary template of the table's entry.
    ParsedDialogTemplate parsed;
    // The dialog is served as binary template bytes; parsing them back must recover the width,
    // caption and item id of kDialogs[0].
    ASSERT_TRUE(ParseDialogTemplate(LockResource(LoadResource(module, dialog)),
                                    SizeofResource(module, dialog), &parsed));
    EXPECT_EQ(parsed.dialog.cx, kDialogs[0].cx);
    EXPECT_EQ(std::string(parsed.dialog.caption), "About");
    ASSERT_EQ(parsed.items.size(), 1u);
    EXPECT_EQ(parsed.items[0].id, IDOK);
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(100), RT_DIALOG), dialog) << "found again";

    HRSRC bitmap = FindResourceA(module, MAKEINTRESOURCEA(104), RT_BITMAP);
    ASSERT_NE(bitmap, nullptr);
    // For a bitmap, the locked pointer is the table's own byte array, compared by address, and the
    // size is its length.
    EXPECT_EQ(LockResource(LoadResource(module, bitmap)), kPackedBitmap.data());
    EXPECT_EQ(SizeofResource(module, bitmap), kPackedBitmap.size());

    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(101), RT_DIALOG), nullptr);
    // The type must match too: dialog 100 asked for as a menu finds nothing.
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(100), RT_MENU), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    EXPECT_EQ(SizeofResource(module, nullptr), 0u);
}

TEST_F(Resources, BitmapsAndIconsAreDecodedFromTheirResourceBytes) {
    HBITMAP bitmap = LoadBitmapA(module, MAKEINTRESOURCEA(104));
    ASSERT_NE(bitmap, nullptr);
    const Bitmap* b = BitmapFromHandle(bitmap);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->pixels.argb, (std::vector<std::uint32_t>{0xFF0000FF, 0xFFFF0000}));
    // Each LoadBitmapA decodes afresh, so two loads give two handles; an icon number or a null
    // module gives none.
    EXPECT_NE(LoadBitmapA(module, MAKEINTRESOURCEA(104)), bitmap) << "a new bitmap each time";
    EXPECT_EQ(LoadBitmapA(module, MAKEINTRESOURCEA(105)), nullptr);
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(104)), nullptr);

    HBRUSH pattern = CreatePatternBrush(bitmap);
    // The bitmap is deleted before the brush is inspected, to show that the brush holds its own
    // pixels.
    ASSERT_TRUE(DeleteObject(bitmap));
    ASSERT_NE(BrushFromHandle(pattern), nullptr);
    EXPECT_EQ(BrushFromHandle(pattern)->pattern.argb,
              (std::vector<std::uint32_t>{0xFF0000FF, 0xFFFF0000}))
        << "the brush keeps its pattern when the bitmap is deleted";
    EXPECT_TRUE(DeleteObject(pattern));

    HICON icon = LoadIconA(module, MAKEINTRESOURCEA(105));
    ASSERT_NE(icon, nullptr);
    // Icons are shared per resource number: the "#105" form returns the same handle, and 106,
    // though byte-identical, returns a different one.
    EXPECT_EQ(LoadIconA(module, "#105"), icon) << "one shared icon per resource";
    EXPECT_NE(LoadIconA(module, MAKEINTRESOURCEA(106)), icon);
    // Destroying or deleting a shared icon reports success yet leaves it in place with its decoded
    // pixels.
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_TRUE(DeleteObject(icon));
    ASSERT_NE(IconFromHandle(icon), nullptr) << "shared icons stay";
    EXPECT_EQ(IconFromHandle(icon)->image().argb,
              (std::vector<std::uint32_t>{0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0}));
    EXPECT_EQ(LoadIconA(module, MAKEINTRESOURCEA(107)), nullptr) << "a bitmap is no icon";
    // System icons and cursors loaded with a null module are shared too; IDC_IBEAM's id is 32513.
    EXPECT_EQ(LoadIconA(nullptr, IDI_APPLICATION), LoadIconA(nullptr, IDI_APPLICATION));
    EXPECT_EQ(LoadCursorA(nullptr, IDC_IBEAM), LoadCursorA(nullptr, IDC_IBEAM));
    EXPECT_EQ(CursorFromHandle(LoadCursorA(nullptr, IDC_IBEAM))->id, 32513);
}
