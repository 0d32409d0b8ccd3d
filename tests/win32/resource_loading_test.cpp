// Loading bitmap and dialog resources in the forms the platform keeps them: a bitmap starts
// with its info header, a dialog is a binary template.
#include "test_support.h"

#include <commctrl.h>

#include <cstring>
#include <vector>

namespace {

// A 48 x 16 strip of three 16 x 16 images, 24 bits per pixel, as a packed bitmap; and the same
// with a .bmp file header in front, which the platform's loader does not read.
std::vector<unsigned char> Strip(bool withFileHeader) {
    std::vector<unsigned char> b;
    // Appends v in `bytes` bytes, least significant first.
    auto put = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    // 48 pixels of 3 bytes make rows of 144 bytes, already a multiple of 4, so 16 rows take 2304
    // bytes with no padding.
    const std::uint32_t pixels = 48 * 3 * 16;
    if (withFileHeader) {
        // File header: "BM", total size 14+40+2304, two zero reserved words and a pixel offset of
        // 54.
        put('B' | ('M' << 8), 2);
        put(14 + 40 + pixels, 4);
        put(0, 4);
        put(14 + 40, 4);
    }
    // Info header: size 40, width 48, height 16, one plane, 24 bits.
    put(40, 4);
    put(48, 4);
    put(16, 4);
    put(1, 2);
    put(24, 2);
    // Compression, image size, both resolutions and both colour counts are zero: uncompressed with
    // no colour table.
    for (int i = 0; i < 6; ++i)
        put(0, 4);
    b.resize(b.size() + pixels, 0x80);
    return b;
}

// Defined ahead of kBitmaps, which points into their storage; statics in one file are initialised
// in order, so the data exists when the table is built.
const std::vector<unsigned char> kPacked = Strip(false);
const std::vector<unsigned char> kFile = Strip(true);
// Bitmap 1 is the packed form; bitmap 2 is the same bytes with a file header in front.
const RES_BINARY kBitmaps[] = {{1, kPacked.data(), kPacked.size()},
                               {2, kFile.data(), kFile.size()}};

const RES_DLGITEM kItems[] = {
    {"Edit", 1001, "12", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 7, 7, 60, 12},
    {"Button", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 7, 40, 14},
};
const RES_DIALOG kDialogs[] = {
    {100, WS_POPUP | WS_CAPTION, 0, 0, 0, 120, 40, "Binary", "MS Sans Serif", 8, kItems}};
// Members not named are value-initialised, so only dialogs and bitmaps are given.
const RESOURCE_TABLE kResources = {.dialogs = kDialogs, .bitmaps = kBitmaps};

// Returns TRUE only for WM_INITDIALOG and FALSE for everything else.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG;
}

class ResourceForms : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        // Installed after the base SetUp and removed before its TearDown, so the table is in force
        // only for the test body.
        SetModuleResources(&kResources);
    }
    void TearDown() override {
        SetModuleResources(nullptr);
        Win32Test::TearDown();
    }
};

TEST_F(ResourceForms, BitmapsAreReadFromTheirInfoHeaderOnly) {
    HINSTANCE module = GetModuleHandleA(nullptr);
    HBITMAP packed = LoadBitmapA(module, MAKEINTRESOURCEA(1));
    EXPECT_NE(packed, nullptr);
    EXPECT_EQ(LoadBitmapA(module, MAKEINTRESOURCEA(2)), nullptr) << "a .bmp file is no resource";

    // A toolbar cuts the strip into images of its bitmap size: three of 16 x 16.
    HWND parent = CreateTestWindow();
    HWND bar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 200, 30,
                               parent, nullptr, module, nullptr);
    ASSERT_NE(bar, nullptr);
    // The image size must be set before TB_ADDBITMAP, since it decides how the strip is cut.
    SendMessageA(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(16, 16));
    TBADDBITMAP ab{module, 1};
    // TB_ADDBITMAP returns the index of its first new image: 0 on the first add and 3 on the
    // second, which shows the 48-wide strip gave three 16-wide images.
    EXPECT_EQ(SendMessageA(bar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&ab)), 0);
    EXPECT_EQ(SendMessageA(bar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&ab)), 3);
    if (packed)
        DeleteObject(packed);
}

TEST_F(ResourceForms, DialogResourceIsABinaryTemplateThatMakesTheDialog) {
    HINSTANCE module = GetModuleHandleA(nullptr);
    HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(100), RT_DIALOG);
    ASSERT_NE(info, nullptr);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(module, info)));
    ASSERT_NE(bytes, nullptr);
    // A template must be longer than the fixed DLGTEMPLATE header before its bytes can be read.
    ASSERT_GT(SizeofResource(module, info), sizeof(DLGTEMPLATE));
    // The resource is kept in the extended form: version 1, then 0xFFFF.
    const unsigned char extended[] = {1, 0, 0xFF, 0xFF};
    EXPECT_EQ(0, std::memcmp(bytes, extended, sizeof extended));

    // The dialog is built from the raw bytes alone, not from the table, so caption and controls
    // prove the template is complete.
    HWND dlg = CreateDialogIndirectParamA(module, reinterpret_cast<LPCDLGTEMPLATEA>(bytes), nullptr,
                                          QuietDialogProc, 0);
    ASSERT_NE(dlg, nullptr);
    char text[32] = {};
    GetWindowTextA(dlg, text, sizeof text);
    EXPECT_STREQ(text, "Binary");
    HWND edit = GetDlgItem(dlg, 1001);
    ASSERT_NE(edit, nullptr);
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "12");
    EXPECT_NE(GetDlgItem(dlg, IDOK), nullptr);
    DestroyWindow(dlg);
}

} // namespace
