#include "packed_dib.h"

namespace win32 {
namespace {

std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint32_t kCoreHeader = 12; // BITMAPCOREHEADER
constexpr std::uint32_t kInfoHeader = 40; // BITMAPINFOHEADER
constexpr std::uint32_t kBitfields = 3;   // BI_BITFIELDS

// The header sizes the platform knows: core, info, the two unnamed ones, V4 and V5.
bool KnownHeaderSize(std::uint32_t size) {
    return size == kCoreHeader || size == kInfoHeader || size == 52 || size == 56 || size == 108 ||
           size == 124;
}

// Bytes from the start of the bitmap to its pixels; 0 when it is no packed bitmap.
std::uint32_t PixelOffset(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size < 4) {
        return 0;
    }
    const std::uint32_t header = Le32(data);
    if (!KnownHeaderSize(header) || size < header) {
        return 0;
    }
    if (header == kCoreHeader) {
        const std::uint16_t bits = Le16(data + 10);
        return header + (bits <= 8 ? (1u << bits) * 3 : 0);
    }
    const std::uint16_t bits = Le16(data + 14);
    const std::uint32_t compression = Le32(data + 16);
    const std::uint32_t used = Le32(data + 32);
    if (used > 256 && bits <= 8) {
        return 0;
    }
    const std::uint32_t colours = used != 0 ? used : (bits <= 8 ? (1u << bits) : 0);
    // After the 40-byte header, BI_BITFIELDS puts its three masks before the colour table; the
    // later headers hold them inside.
    const std::uint32_t masks = (header == kInfoHeader && compression == kBitfields) ? 12 : 0;
    return header + masks + colours * 4;
}

} // namespace

std::int32_t PackedDibWidth(const unsigned char* data, std::size_t size) {
    if (PixelOffset(data, size) == 0) {
        return 0;
    }
    if (Le32(data) == kCoreHeader) {
        return Le16(data + 4);
    }
    return static_cast<std::int32_t>(Le32(data + 4));
}

std::string PackedDibToBmpFile(const unsigned char* data, std::size_t size) {
    const std::uint32_t offset = PixelOffset(data, size);
    if (offset == 0 || offset > size) {
        return {};
    }
    std::string file;
    file.reserve(14 + size);
    auto put32 = [&file](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            file += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    file += "BM";
    put32(static_cast<std::uint32_t>(14 + size));
    put32(0); // two reserved words
    put32(14 + offset);
    file.append(reinterpret_cast<const char*>(data), size);
    return file;
}

} // namespace win32
