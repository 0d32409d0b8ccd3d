// Bitmap and icon files into pixel buffers, without a toolkit.
#include "dib_builder.h"
#include "image_decode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace win32;

namespace {

// Colours use the decoder's 0xAARRGGBB order with full alpha; the 24- and 32-bit cases expect 0xFF
// added above the stored red, green and blue bytes.
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
constexpr std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// Joins the expected rows in order into one vector, the shape of Pixels::argb, so a whole picture
// compares in one EXPECT_EQ.
std::vector<std::uint32_t> Flatten(const std::vector<std::vector<std::uint32_t>>& rows) {
    std::vector<std::uint32_t> all;
    for (const auto& row : rows)
        all.insert(all.end(), row.begin(), row.end());
    return all;
}

struct BitmapCase {
    std::string name;
    dib::Picture picture;
    std::vector<std::vector<std::uint32_t>> expected; // top row first
};

// A picture is width, height, bits per pixel, colour table, and rows of table indices or colours,
// with an optional top-down flag last. The table has three entries, so 4- and 8-bit indices above
// 2 fall outside it; the 8-bit case expects index 7 to decode as black.
std::vector<BitmapCase> BitmapCases() {
    // The entries have no alpha byte; decoded, index 0 becomes kRed, 1 kGreen and 2 kBlue.
    const std::vector<std::uint32_t> rgb = {0xFF0000, 0x00FF00, 0x0000FF};
    return {
        // 3 pixels at 1 bit take one byte of a 4-byte row.
        {"1 bit, odd width",
         {3, 2, 1, {0x000000, 0xFFFFFF}, {{1, 0, 1}, {0, 1, 0}}},
         {{kWhite, kBlack, kWhite}, {kBlack, kWhite, kBlack}}},
        // Two pixels a byte, high nibble first; 5 pixels take 3 bytes padded to 4.
        {"4 bits, a short colour table",
         {5, 2, 4, rgb, {{0, 1, 2, 1, 0}, {2, 2, 1, 0, 0}}},
         {{kRed, kGreen, kBlue, kGreen, kRed}, {kBlue, kBlue, kGreen, kRed, kRed}}},
        {"8 bits, index past the table is black",
         {2, 2, 8, rgb, {{2, 7}, {1, 0}}},
         {{kBlue, kBlack}, {kGreen, kRed}}},
        {"24 bits, rows padded",
         {1, 3, 24, {}, {{0x123456}, {0xABCDEF}, {0x000001}}},
         {{0xFF123456}, {0xFFABCDEF}, {0xFF000001}}},
        {"32 bits in a bitmap are opaque",
         {2, 1, 32, {}, {{0x00112233, 0x80445566}}},
         {{0xFF112233, 0xFF445566}}},
        {"top-down rows", {2, 2, 8, rgb, {{0, 1}, {2, 0}}, true}, {{kRed, kGreen}, {kBlue, kRed}}},
    };
}

} // namespace

TEST(ImageDecode, BitmapsOfEachDepthGiveTheirPixelsTopRowFirst) {
    for (const BitmapCase& c : BitmapCases()) {
        Pixels p;
        dib::Bytes file = dib::BitmapFile(c.picture);
        // ASSERT ends the whole test at the first case that fails to decode, since its size and
        // pixels would mean nothing.
        ASSERT_TRUE(DecodeBitmapFile(file.data(), file.size(), p)) << c.name;
        EXPECT_EQ(p.width, c.picture.width) << c.name;
        EXPECT_EQ(p.height, c.picture.height) << c.name;
        EXPECT_EQ(p.depth, c.picture.bits) << c.name;
        EXPECT_EQ(p.argb, Flatten(c.expected)) << c.name;
    }
}

// A file cut short anywhere, or with a header that promises more than is there, reads nothing
// past its end (the sanitizers watch) and leaves the result alone.
TEST(ImageDecode, CutOrMalformedFilesFailWithoutReadingPastTheirEnd) {
    for (const BitmapCase& c : BitmapCases()) {
        const dib::Bytes file = dib::BitmapFile(c.picture);
        // Every length from 0 up to one byte short of the full file, so each header field and
        // finally the last byte of pixel data go missing in turn; the full length is left out
        // because it must decode.
        for (std::size_t n = 0; n < file.size(); ++n) {
            // A copy of exactly n bytes, so that reading beyond it is caught.
            const std::vector<unsigned char> cut(file.begin(), file.begin() + n);
            Pixels p;
            // No case is 99 pixels wide, so finding 99 after the failure shows the decoder wrote
            // nothing to the result.
            p.width = 99;
            EXPECT_FALSE(DecodeBitmapFile(cut.data(), cut.size(), p)) << c.name << ", " << n;
            EXPECT_EQ(p.width, 99);
        }
    }
    // Every broken file starts from a fresh copy of this valid 2 by 2, 8-bit picture, so only the
    // one patched field is wrong.
    const dib::Picture good{2, 2, 8, {0xFF0000}, {{0, 0}, {0, 0}}};
    struct Broken {
        std::string name;
        std::size_t at;
        std::uint32_t value; // written as 32 bits at `at`
    };
    // Offsets follow the BMP layout: a 14-byte file header with the pixel data offset at 10, then
    // a 40-byte info header whose size is at 14, width at 18, height at 22, bits per pixel at 28
    // and compression at 30.
    for (const Broken& b : std::vector<Broken>{
             {"compressed (run-length)", 30, 1},
             {"pixel data offset past the end", 10, 0xFFFFFFF0},
             {"pixel data offset inside the colour table", 10, 14 + 40},
             {"zero width", 18, 0},
             {"negative width", 18, 0xFFFFFFFE},
             {"enormous width", 18, 0x7FFFFFFF},
             {"enormous height", 22, 0x7FFFFFFF},
             {"header longer than the file", 14, 0x10000},
             {"16 bits per pixel", 28, 16},
         }) {
        dib::Bytes file = dib::BitmapFile(good);
        // Least significant byte first: 0xFFFFFFFE at 18 sets bytes 18 to 21 to FE, FF, FF, FF,
        // which is a width of -2 when read as a signed 32-bit field.
        for (int i = 0; i < 4; ++i)
            file[b.at + static_cast<std::size_t>(i)] =
                static_cast<unsigned char>(b.value >> (8 * i));
        if (b.at == 28)
            file[30] = file[31] = 0; // keep the compression field intact
        Pixels p;
        EXPECT_FALSE(DecodeBitmapFile(file.data(), file.size(), p)) << b.name;
    }
    dib::Bytes notABitmap = dib::BitmapFile(good);
    // Only the first signature byte changes, so the rest of the file stays a valid bitmap.
    notABitmap[0] = 'X';
    Pixels p;
    EXPECT_FALSE(DecodeBitmapFile(notABitmap.data(), notABitmap.size(), p));
}

TEST(ImageDecode, IconMasksMakePixelsTransparentUnlessTheImageHasAlphaOfItsOwn) {
    const dib::Picture fourBits{3, 2, 4, {0x000000, 0xFF0000}, {{1, 1, 0}, {0, 1, 1}}};
    std::vector<Pixels> images;
    // A 1 in the mask makes that pixel fully transparent: the top row's third pixel (black, mask
    // 1) becomes 0 while its red pixels stay kRed, and the bottom row's first pixel (black, mask
    // 1) becomes 0.
    dib::Bytes file = dib::IconFile(fourBits, {{0, 0, 1}, {1, 0, 0}});
    ASSERT_TRUE(DecodeIconFile(file.data(), file.size(), images));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].argb, (std::vector<std::uint32_t>{kRed, kRed, 0, 0, kRed, kRed}));

    const dib::Picture withAlpha{2, 1, 32, {}, {{0x80FF0000, 0x00000000}}};
    // Both pixels are masked, yet an alpha above zero in the image is enough for the stored values
    // to stand as they are, 0x80 alpha included.
    file = dib::IconFile(withAlpha, {{1, 1}});
    ASSERT_TRUE(DecodeIconFile(file.data(), file.size(), images));
    EXPECT_EQ(images[0].argb, (std::vector<std::uint32_t>{0x80FF0000, 0x00000000}))
        << "alpha values win over the mask";

    const dib::Picture noAlpha{2, 1, 32, {}, {{0x00FF0000, 0x0000FF00}}};
    // Every alpha is 0 here, so the pixels count as opaque: the unmasked red gets 0xFF alpha and
    // the masked green becomes 0.
    file = dib::IconFile(noAlpha, {{0, 1}});
    ASSERT_TRUE(DecodeIconFile(file.data(), file.size(), images));
    EXPECT_EQ(images[0].argb, (std::vector<std::uint32_t>{kRed, 0}))
        << "32 bits without alpha: the mask decides";

    const dib::Bytes good = dib::IconFile(fourBits, {{0, 0, 0}, {0, 0, 0}});
    for (std::size_t n = 0; n < good.size(); ++n) {
        const std::vector<unsigned char> cut(good.begin(), good.begin() + n);
        // Refilled with one default image before each try, so a size of 1 afterwards shows the
        // failed call neither cleared nor appended.
        images.assign(1, Pixels{});
        EXPECT_FALSE(DecodeIconFile(cut.data(), cut.size(), images)) << n;
        EXPECT_EQ(images.size(), 1u);
    }
}
