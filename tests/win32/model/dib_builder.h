// Small bitmap and icon files written byte by byte, for tests of what reads them.
#pragma once

#include <cstdint>
#include <vector>

namespace dib {

using Bytes = std::vector<unsigned char>;

// Describes one image for the writers below. Rows must hold at least width values each, and the
// palette is written exactly as given.
struct Picture {
    int width = 0;
    int height = 0;
    int bits = 8;
    // Put32 writes 0x00RRGGBB low byte first, giving the blue, green, red, zero order of a
    // colour-table entry.
    std::vector<std::uint32_t> palette; // 0x00RRGGBB, for 8 bits or fewer
    // Top row first: palette indices, or 0xAARRGGBB for 24 and 32 bits.
    std::vector<std::vector<std::uint32_t>> rows;
    bool topDown = false;
    std::uint32_t compression = 0;
};

// Both writers store values little-endian, as the file headers need.
inline void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Rows in file order (bottom row first unless top-down), each padded to four bytes.
inline Bytes Rows(const std::vector<std::vector<std::uint32_t>>& rows, int width, int bits,
                  bool topDown) {
    Bytes out;
    // Rows are padded to whole 32-bit words. Width 3 at 8 bits gives (24 + 31) / 32 * 4 = 4 bytes,
    // and width 5 at 1 bit also gives 4.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Bottom-up files store the last picture row first, so the index is reversed unless
        // topDown is set.
        const auto& row = rows[topDown ? i : rows.size() - 1 - i];
        Bytes line(rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = row[static_cast<std::size_t>(x)];
            if (bits <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                // Pixels of 8 bits or fewer fill each byte from its high bits. At 4 bits, x = 0
                // shifts by 4 and x = 1 shifts by 0.
                line[bit / 8] |= static_cast<unsigned char>(v << (8 - bits - bit % 8));
            } else {
                unsigned char* p = &line[static_cast<std::size_t>(x) * (bits / 8)];
                // Wider pixels are stored low byte first, as blue, green, red, then alpha at 32
                // bits.
                p[0] = static_cast<unsigned char>(v);
                p[1] = static_cast<unsigned char>(v >> 8);
                p[2] = static_cast<unsigned char>(v >> 16);
                if (bits == 32)
                    p[3] = static_cast<unsigned char>(v >> 24);
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

// Info header, colour table and rows; `headerHeight` is what the header says.
inline Bytes PackedDib(const Picture& p, int headerHeight) {
    Bytes b;
    // 40 is the size of the info header whose fields follow: width, height, one plane, bit count,
    // compression, an image size of 0, the two resolution fields, the used colour count and an
    // important count of 0.
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(p.width));
    Put32(b, static_cast<std::uint32_t>(headerHeight));
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(p.bits));
    Put32(b, p.compression);
    Put32(b, 0);
    Put32(b, 2835);
    Put32(b, 2835);
    // The used colour count is the palette length, so an empty palette writes 0.
    Put32(b, static_cast<std::uint32_t>(p.palette.size()));
    Put32(b, 0);
    for (std::uint32_t c : p.palette)
        Put32(b, c);
    Bytes rows = Rows(p.rows, p.width, p.bits, p.topDown);
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

inline Bytes BitmapFile(const Picture& p) {
    // A negative header height marks a top-down bitmap, so it must agree with the row order Rows
    // uses.
    Bytes dibBytes = PackedDib(p, p.topDown ? -p.height : p.height);
    Bytes b{'B', 'M'};
    // The 14-byte file header holds "BM", the total size and a reserved 0. The pixel offset
    // follows it: for a 16-entry palette, 14 + 40 + 64 = 118.
    Put32(b, static_cast<std::uint32_t>(14 + dibBytes.size()));
    Put32(b, 0);
    Put32(b, static_cast<std::uint32_t>(14 + 40 + p.palette.size() * 4));
    b.insert(b.end(), dibBytes.begin(), dibBytes.end());
    return b;
}

// One image; `mask` top row first, 1 = transparent.
inline Bytes IconFile(const Picture& p, const std::vector<std::vector<std::uint32_t>>& mask) {
    // The image header states twice the height because the colour rows are followed by a 1-bit
    // bottom-up mask of the same height.
    Bytes image = PackedDib(p, 2 * p.height);
    Bytes maskRows = Rows(mask, p.width, 1, false);
    image.insert(image.end(), maskRows.begin(), maskRows.end());
    Bytes b;
    // The directory holds a reserved 0, type 1 and a count of 1. It is followed by one 16-byte
    // entry, so the image starts at offset 6 + 16 = 22. The width and height bytes truncate, so
    // 256 is written as 0.
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, 1);
    b.push_back(static_cast<unsigned char>(p.width));
    b.push_back(static_cast<unsigned char>(p.height));
    b.push_back(0);
    b.push_back(0);
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(p.bits));
    Put32(b, static_cast<std::uint32_t>(image.size()));
    Put32(b, 22);
    b.insert(b.end(), image.begin(), image.end());
    return b;
}

} // namespace dib
