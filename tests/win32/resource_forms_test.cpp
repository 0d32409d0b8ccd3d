// The platform's binary forms of bitmap and dialog resources, as the stand-in reads and writes
// them: bitmaps start with their info header (no file header), dialog templates are DLGTEMPLATE
// or DLGTEMPLATEEX.
#include "dialog_template.h"
#include "packed_dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Appends v as four bytes, least significant first, the little-endian order of the platform's
// resource forms.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Two-byte counterpart of Put32, low byte first.
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

// A packed bitmap with a 40-byte info header, `colours` table entries (or 12 bytes of masks for
// BI_BITFIELDS) and `pixels` bytes.
Bytes InfoBitmap(int width, std::uint16_t bits, std::uint32_t compression, std::uint32_t used,
                 std::size_t tableBytes, std::size_t pixels) {
    // Fields follow BITMAPINFOHEADER order: size 40, width, height, planes, bit count,
    // compression, image size, two resolutions, colours used and colours important.
    Bytes b;
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, 2); // height
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, compression);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, used);
    Put32(b, 0);
    // The table or masks and the pixels are filled with 0x5A, not zero, so only the header fields
    // decide where the pixels begin.
    b.resize(b.size() + tableBytes + pixels, 0x5A);
    return b;
}

// memcpy avoids an unaligned read at the given offset; the value comes back in host byte order.
std::uint32_t Le32At(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, s.data() + at, sizeof v);
    return v;
}

TEST(PackedBitmap, FileHeaderPointsPastHeaderAndColourTable) {
    struct Case {
        const char* what;
        Bytes dib;
        std::uint32_t pixelOffset; // in the .bmp file
    };
    // A BITMAPCOREHEADER: a 12-byte size, 16-bit width, height, planes and bit count, so 4 bits
    // need 16 table entries of 3 bytes (48) before 16 bytes of pixels.
    Bytes core;
    Put32(core, 12);
    Put16(core, 16); // width
    Put16(core, 2);
    Put16(core, 1);
    Put16(core, 4); // 16 colours of 3 bytes
    core.resize(12 + 48 + 16, 0);
    // Each expected offset is 14 for the file header plus the header plus the table: 137 used
    // entries of 4 bytes give 548; 4 bits with none used take the full 16 entries (64); 24 bits
    // have no table; compression 3 (BI_BITFIELDS) adds 12 bytes of masks; the core header's 16
    // entries take 48.
    const Case cases[] = {
        {"8 bits, 137 colours used", InfoBitmap(160, 8, 0, 137, 137 * 4, 160 * 2), 14 + 40 + 548},
        {"4 bits, full table", InfoBitmap(16, 4, 0, 0, 16 * 4, 16), 14 + 40 + 64},
        {"24 bits, no table", InfoBitmap(3, 24, 0, 0, 0, 24), 14 + 40},
        {"16 bits with colour masks", InfoBitmap(2, 16, 3, 0, 12, 8), 14 + 40 + 12},
        {"core header, 3-byte colours", core, 14 + 12 + 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = win32::PackedDibToBmpFile(c.dib.data(), c.dib.size());
        // The file is exactly a 14-byte file header followed by the packed bitmap unchanged, which
        // the memcmp below checks byte for byte.
        ASSERT_EQ(file.size(), 14 + c.dib.size());
        EXPECT_EQ(file.substr(0, 2), "BM");
        // Offset 2 holds the whole file's size and offset 10 the offset of the pixels.
        EXPECT_EQ(Le32At(file, 2), file.size());
        EXPECT_EQ(Le32At(file, 10), c.pixelOffset);
        EXPECT_EQ(0, std::memcmp(file.data() + 14, c.dib.data(), c.dib.size()));
    }
    // The width is read from either header form: 32 bits in the info header, 16 bits in the core
    // header.
    EXPECT_EQ(win32::PackedDibWidth(cases[0].dib.data(), cases[0].dib.size()), 160);
    EXPECT_EQ(win32::PackedDibWidth(core.data(), core.size()), 16);
}

TEST(PackedBitmap, WhatThePlatformWouldNotReadIsRefused) {
    const Bytes good = InfoBitmap(4, 8, 0, 2, 8, 8);
    // A 14-byte file header ahead of a good bitmap, so the first field is no longer a header size.
    Bytes withFileHeader = {'B', 'M'};
    for (int i = 0; i < 12; ++i)
        withFileHeader.push_back(0);
    withFileHeader.insert(withFileHeader.end(), good.begin(), good.end());
    // 44 bytes keep the 40-byte header but only 4 of the 8 table bytes that two used colours need.
    const Bytes shortTable(good.begin(), good.begin() + 44); // the colour table is cut off
    // The same bitmap with a header size of 41, which is neither 12 nor 40.
    const Bytes unknownHeader = [] {
        Bytes b = InfoBitmap(4, 8, 0, 2, 8, 8);
        b[0] = 41;
        return b;
    }();
    // std::as_const makes the first pointer const like the other two, so the braced list has one
    // element type.
    for (const Bytes* b : {&std::as_const(withFileHeader), &shortTable, &unknownHeader}) {
        EXPECT_EQ(win32::PackedDibToBmpFile(b->data(), b->size()), "");
    }
    EXPECT_EQ(win32::PackedDibWidth(withFileHeader.data(), withFileHeader.size()), 0);
    // A null pointer with zero size also yields the empty string.
    EXPECT_EQ(win32::PackedDibToBmpFile(nullptr, 0), "");
}

// The items mix a control whose text is the resource reference "#2", a negative id, an extended
// style, a class name outside the predefined ones, text with bytes above 127 and negative
// coordinates.
const RES_DLGITEM kItems[] = {
    {"Static", -1, "#2", WS_VISIBLE | SS_ICON, 13, 25, 21, 20},
    {"Button", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 178, 25, 32, 22},
    {"ListBox", 1002, "", WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 12, 64, 121, 114, WS_EX_CLIENTEDGE},
    {"MyClass", 1003, "Gr\xc3\xbc\xc3\x9f\x65", 0, -1, -2, 3, 4},
};
// By position: id, style, extended style, x, y, cx, cy, caption, font name, point size and the
// items, as the checks below read them back.
const RES_DIALOG kDialog = {100,
                            WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                            WS_EX_TOOLWINDOW,
                            34,
                            22,
                            223,
                            111,
                            "About \"it\"",
                            "MS Sans Serif",
                            8,
                            kItems};

TEST(DialogTemplate, ExtendedFormReadsBackAsItsTable) {
    const Bytes bytes = win32::DialogTemplateBytes(kDialog);
    // The extended form's header: version 1, 0xFFFF, help id, extended style, style with
    // DS_SETFONT, the control count and the position and size.
    ASSERT_GE(bytes.size(), 26u);
    // The header begins with two little-endian WORDs, version 1 and signature 0xFFFF; the help id
    // is at offset 4, the extended style at 8 and the style at 12.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[3], 0xFF);
    DWORD style = 0;
    std::memcpy(&style, bytes.data() + 12, sizeof style);
    // DS_SETFONT is added because the template carries the font name and point size.
    EXPECT_EQ(style, kDialog.style | DS_SETFONT);

    win32::ParsedDialogTemplate parsed;
    ASSERT_TRUE(win32::ParseDialogTemplate(bytes.data(), bytes.size(), &parsed));
    const RES_DIALOG& d = parsed.dialog;
    EXPECT_EQ(d.style, kDialog.style | DS_SETFONT);
    EXPECT_EQ(d.exStyle, kDialog.exStyle);
    EXPECT_EQ(d.x, 34);
    EXPECT_EQ(d.y, 22);
    EXPECT_EQ(d.cx, 223);
    EXPECT_EQ(d.cy, 111);
    EXPECT_STREQ(d.caption, "About \"it\"");
    EXPECT_STREQ(d.fontName, "MS Sans Serif");
    EXPECT_EQ(d.pointSize, 8);
    ASSERT_EQ(d.items.count, std::size(kItems));
    for (std::size_t i = 0; i < std::size(kItems); ++i) {
        SCOPED_TRACE(i);
        const RES_DLGITEM& want = kItems[i];
        const RES_DLGITEM& got = d.items.items[i];
        EXPECT_STREQ(got.className, want.className);
        EXPECT_EQ(got.id, want.id);
        EXPECT_STREQ(got.text, want.text);
        // Every control is read back with WS_CHILD added to its style, whether or not its table
        // entry had it.
        EXPECT_EQ(got.style, want.style | WS_CHILD);
        EXPECT_EQ(got.exStyle, want.exStyle);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.cx, want.cx);
        EXPECT_EQ(got.cy, want.cy);
    }
}

TEST(DialogTemplate, PlainFormIsReadToo) {
    // DLGTEMPLATE: style, extended style, count, position and size; no menu, the dialog class,
    // the title "Hi", then one control: DWORD-aligned, a WORD id, the Edit class by ordinal.
    Bytes b;
    Put32(b, WS_POPUP | WS_CAPTION);
    Put32(b, 0);
    Put16(b, 1);
    // x, y, cx and cy, in dialog units.
    for (std::uint16_t v : {10, 20, 100, 50})
        Put16(b, v);
    // A zero menu WORD, then a zero class WORD for the default dialog class.
    Put16(b, 0);
    Put16(b, 0);
    for (char c : std::string("Hi"))
        Put16(b, static_cast<std::uint16_t>(c));
    // The title's terminating zero: 4+4+2+8+2+2 header bytes, 4 for "Hi" and 2 here make 28.
    Put16(b, 0);
    // Each control starts on a DWORD boundary; at 28 bytes the loop adds nothing here.
    while (b.size() % 4 != 0)
        b.push_back(0);
    Put32(b, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL);
    Put32(b, 0);
    for (std::uint16_t v : {5, 6, 70, 12})
        Put16(b, v);
    Put16(b, 1004);
    // 0xFFFF introduces a class given by ordinal; 0x81 reads back as "Edit".
    Put16(b, 0xFFFF);
    Put16(b, 0x81);
    Put16(b, 0); // no text
    Put16(b, 0); // no creation data

    win32::ParsedDialogTemplate parsed;
    ASSERT_TRUE(win32::ParseDialogTemplate(b.data(), b.size(), &parsed));
    EXPECT_EQ(parsed.dialog.style, static_cast<DWORD>(WS_POPUP | WS_CAPTION));
    EXPECT_STREQ(parsed.dialog.caption, "Hi");
    // Without DS_SETFONT in the style the template has no font part, so fontName stays null.
    EXPECT_EQ(parsed.dialog.fontName, nullptr);
    ASSERT_EQ(parsed.dialog.items.count, 1u);
    EXPECT_STREQ(parsed.dialog.items.items[0].className, "Edit");
    EXPECT_EQ(parsed.dialog.items.items[0].id, 1004);
    EXPECT_EQ(parsed.dialog.items.items[0].cx, 70);

    // Cut short anywhere, it is refused rather than read past its end.
    for (std::size_t n = 0; n < b.size(); ++n) {
        win32::ParsedDialogTemplate cut;
        EXPECT_FALSE(win32::ParseDialogTemplate(b.data(), n, &cut)) << n << " bytes";
    }
}

} // namespace
