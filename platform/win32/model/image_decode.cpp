// Bitmap and icon files into pixel buffers. Both hold device-independent bitmaps: an info
// header, a colour table for 8 bits or fewer, then the rows, bottom row first unless the height
// is negative, each row padded to a multiple of four bytes. E.g. a row of 3 pixels at 4 bits
// takes 12 bits of data and 4 bytes in the file. An icon's bitmap has twice the image's height
// in its header and is followed by a 1-bit mask of the same padding.
#include "image_decode.h"

#include <cstdint>
#include <utility>

namespace win32 {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0; // BI_RGB
constexpr int kMaxSide = 1 << 14;

std::uint16_t Read16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t Read32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::size_t RowBytes(int width, int bits) {
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

// The part of a device-independent bitmap decoding needs, from its info header.
struct DibHeader {
    std::size_t headerSize = 0;
    int width = 0;
    int height = 0; // of the colour rows (for an icon: half the header's)
    bool topDown = false;
    int bits = 0;
    std::size_t colours = 0; // entries in the colour table
};

bool ReadDibHeader(const unsigned char* data, std::size_t size, bool icon, DibHeader& h) {
    if (size < kInfoHeaderSize)
        return false;
    h.headerSize = Read32(data);
    if (h.headerSize < kInfoHeaderSize || h.headerSize > size)
        return false;
    const auto width = static_cast<std::int32_t>(Read32(data + 4));
    auto height = static_cast<std::int32_t>(Read32(data + 8));
    const std::uint16_t planes = Read16(data + 12);
    h.bits = Read16(data + 14);
    const std::uint32_t compression = Read32(data + 16);
    const std::uint32_t used = Read32(data + 32);
    if (planes != 1 || compression != kUncompressed)
        return false;
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24 && h.bits != 32)
        return false;
    h.topDown = height < 0 && !icon;
    if (height < 0 && icon)
        return false;
    if (icon)
        height /= 2;
    if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide)
        return false;
    h.width = width;
    h.height = height < 0 ? -height : height;
    if (h.bits <= 8) {
        const std::size_t full = std::size_t{1} << h.bits;
        h.colours = used == 0 || used > full ? full : used;
    }
    return true;
}

// Decodes the colour rows (and for an icon the mask after them) that start at `bits` and may
// reach `end`, with the colour table at `table`; the callers made sure that the table lies
// before `bits` and `bits` is not past `end`.
bool DecodeRows(const DibHeader& h, const unsigned char* table, const unsigned char* bits,
                const unsigned char* end, bool icon, Pixels& out) {
    const std::size_t rowBytes = RowBytes(h.width, h.bits);
    const std::size_t maskRowBytes = RowBytes(h.width, 1);
    const auto rows = static_cast<std::size_t>(h.height);
    const auto available = static_cast<std::size_t>(end - bits);
    const std::size_t needed = rowBytes * rows + (icon ? maskRowBytes * rows : 0);
    if (needed > available)
        return false;

    Pixels p;
    p.width = h.width;
    p.height = h.height;
    p.depth = h.bits;
    p.argb.resize(static_cast<std::size_t>(h.width) * rows);
    bool hasAlpha = false;
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t y = h.topDown ? r : rows - 1 - r;
        const unsigned char* row = bits + r * rowBytes;
        std::uint32_t* line = p.argb.data() + y * static_cast<std::size_t>(h.width);
        for (int x = 0; x < h.width; ++x) {
            std::uint32_t colour;
            if (h.bits <= 8) {
                const std::size_t bit =
                    static_cast<std::size_t>(x) * static_cast<std::size_t>(h.bits);
                const unsigned shift = 8 - static_cast<unsigned>(h.bits) - bit % 8;
                const std::size_t index = (row[bit / 8] >> shift) & ((1u << h.bits) - 1);
                // An index past the table is black, as the platform draws it.
                colour = index < h.colours ? (Read32(table + index * 4) & 0x00FFFFFF) : 0;
                colour |= 0xFF000000;
            } else {
                const unsigned char* px = row + static_cast<std::size_t>(x) * (h.bits / 8);
                colour =
                    0xFF000000 | std::uint32_t{px[2]} << 16 | std::uint32_t{px[1]} << 8 | px[0];
                if (h.bits == 32 && icon) {
                    colour = (colour & 0x00FFFFFF) | std::uint32_t{px[3]} << 24;
                    hasAlpha = hasAlpha || px[3] != 0;
                }
            }
            line[x] = colour;
        }
    }
    if (icon) {
        const unsigned char* mask = bits + rowBytes * rows;
        for (std::size_t r = 0; r < rows; ++r) {
            const std::size_t y = rows - 1 - r;
            const unsigned char* row = mask + r * maskRowBytes;
            std::uint32_t* line = p.argb.data() + y * static_cast<std::size_t>(h.width);
            for (int x = 0; x < h.width; ++x) {
                const bool transparent = (row[x / 8] >> (7 - x % 8)) & 1;
                if (hasAlpha)
                    continue; // the alpha values say it
                line[x] = transparent ? 0 : (line[x] | 0xFF000000);
            }
        }
    }
    out = std::move(p);
    return true;
}

// One device-independent bitmap that starts with its info header, its rows right after the
// colour table (as in icons).
bool DecodePackedDib(const unsigned char* data, std::size_t size, bool icon, Pixels& out) {
    DibHeader h;
    if (!ReadDibHeader(data, size, icon, h))
        return false;
    const unsigned char* table = data + h.headerSize;
    const unsigned char* end = data + size;
    if (h.colours * 4 > static_cast<std::size_t>(end - table))
        return false;
    return DecodeRows(h, table, table + h.colours * 4, end, icon, out);
}

} // namespace

bool DecodeBitmapFile(const unsigned char* data, std::size_t size, Pixels& out) {
    if (!data || size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M')
        return false;
    const std::uint32_t offset = Read32(data + 10);
    const unsigned char* info = data + kFileHeaderSize;
    const std::size_t infoSize = size - kFileHeaderSize;
    DibHeader h;
    if (!ReadDibHeader(info, infoSize, false, h))
        return false;
    if (offset < kFileHeaderSize + h.headerSize + h.colours * 4 || offset > size)
        return false;
    return DecodeRows(h, info + h.headerSize, data + offset, data + size, false, out);
}

bool DecodeIconFile(const unsigned char* data, std::size_t size, std::vector<Pixels>& out) {
    constexpr std::size_t kDirectorySize = 6;
    constexpr std::size_t kEntrySize = 16;
    if (!data || size < kDirectorySize || Read16(data) != 0 || Read16(data + 2) != 1)
        return false;
    const std::size_t count = Read16(data + 4);
    if (count == 0 || kDirectorySize + count * kEntrySize > size)
        return false;
    std::vector<Pixels> images;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* entry = data + kDirectorySize + i * kEntrySize;
        const std::uint32_t bytes = Read32(entry + 8);
        const std::uint32_t offset = Read32(entry + 12);
        if (offset > size || bytes > size - offset)
            return false;
        Pixels image;
        if (!DecodePackedDib(data + offset, bytes, true, image))
            return false;
        images.push_back(std::move(image));
    }
    out = std::move(images);
    return true;
}

} // namespace win32
