// The programs' bitmaps and icons, decoded by the stand-in's own reader, pixel for pixel as the
// toolkit's image readers decode them.
#include "image_decode.h"

#include "test_background_bmp.h"
#include "test_qoren2_ico.h"
#include "test_rivomat_ico.h"
#include "test_toolbar_bmp.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace win32;

namespace {

// One embedded resource file: its bytes, their count and the format name passed to QImageReader.
struct ResourceFile {
    std::string name;
    const unsigned char* data;
    std::size_t size;
    const char* format;
};

std::vector<QImage> ToolkitImages(const ResourceFile& file) {
    QByteArray bytes(reinterpret_cast<const char*>(file.data), static_cast<qsizetype>(file.size));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, file.format);
    std::vector<QImage> images;
    // The body runs at least once, since the reader may report no image count for a single-image
    // file; later images need jumpToImage, and a failed jump or a null read ends the list with
    // what was read.
    for (int i = 0; i < reader.imageCount() || i == 0; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        QImage image = reader.read();
        if (image.isNull())
            break;
        // Each image is converted to ARGB32 so pixel() gives comparable values for every source
        // format.
        images.push_back(image.convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

// The number of pixels that differ, with the first one described in `first`.
int Differences(const Pixels& ours, const QImage& theirs, std::string& first) {
    int count = 0;
    // The loops take their bounds from ours; the caller has already asserted that both sizes
    // match.
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x) {
            const QRgb expected = theirs.pixel(x, y);
            if (ours.at(x, y) == expected)
                continue;
            // Only the first mismatch is described; later ones are only counted.
            if (count++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) +
                        "): " + std::to_string(ours.at(x, y)) + " instead of " +
                        std::to_string(expected);
        }
    return count;
}

} // namespace

TEST(ResourceImages, TheProgramsBitmapsAndIconsDecodeAsTheToolkitDecodesThem) {
    for (const ResourceFile& file : std::vector<ResourceFile>{
             {"calculator background", test_background_bmp, sizeof test_background_bmp, "BMP"},
             {"converter toolbar", test_toolbar_bmp, sizeof test_toolbar_bmp, "BMP"},
             {"calculator icon", test_rivomat_ico, sizeof test_rivomat_ico, "ICO"},
             {"converter icon", test_qoren2_ico, sizeof test_qoren2_ico, "ICO"},
         }) {
        const std::vector<QImage> theirs = ToolkitImages(file);
        ASSERT_FALSE(theirs.empty()) << file.name;
        // A bitmap decodes into the one preset element; for an icon the count check that follows
        // requires the decoder to end with one entry per image the toolkit found.
        std::vector<Pixels> ours(1);
        const bool decoded = std::string(file.format) == "BMP"
                                 ? DecodeBitmapFile(file.data, file.size, ours[0])
                                 : DecodeIconFile(file.data, file.size, ours);
        ASSERT_TRUE(decoded) << file.name;
        ASSERT_EQ(ours.size(), theirs.size()) << file.name;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            ASSERT_EQ(ours[i].width, theirs[i].width()) << file.name;
            ASSERT_EQ(ours[i].height, theirs[i].height()) << file.name;
            std::string first;
            EXPECT_EQ(Differences(ours[i], theirs[i], first), 0)
                << file.name << ", first " << first;
        }
    }
}
