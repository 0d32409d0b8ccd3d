// Bitmap resources as the platform keeps them: a "packed" device-independent bitmap, that is an
// info header (BITMAPINFOHEADER or a later or the old core header), the colour table or the
// colour masks, then the pixels, with no file header in front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace win32 {

// The bitmap's width in pixels, read from its info header; 0 when the bytes do not start with
// one (a .bmp file, with its "BM" file header, does not).
std::int32_t PackedDibWidth(const unsigned char* data, std::size_t size);

// The same bitmap as a .bmp file: the 14-byte file header, then the bytes as they are. Empty
// when the bytes are no packed bitmap (see PackedDibWidth) or are shorter than their headers.
std::string PackedDibToBmpFile(const unsigned char* data, std::size_t size);

} // namespace win32
