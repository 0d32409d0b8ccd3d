// Reading the pictures resources carry: bitmap files (.bmp) and icon files (.ico) into pixel
// buffers. Uncompressed device-independent bitmaps of 1, 4, 8, 24 or 32 bits per pixel, with a
// BITMAPINFOHEADER (or a later, longer one); in icons, the mask that follows the colours.
// Standard library only.
#pragma once

#include "gdi.h"

#include <cstddef>
#include <vector>

namespace win32 {

// Decodes the `size` bytes of a bitmap file (file header, info header, colour table, rows)
// into `out`. Every pixel is opaque. False, with `out` unchanged, for bytes that are cut short
// or no bitmap of the kinds above.
bool DecodeBitmapFile(const unsigned char* data, std::size_t size, Pixels& out);

// Decodes the `size` bytes of an icon file into its images, in the order of its directory.
// A pixel set in an image's mask is transparent (0x00000000); an image of 32 bits that has
// alpha values of its own uses those instead. False, with `out` unchanged, when the directory
// or any of its images cannot be read.
bool DecodeIconFile(const unsigned char* data, std::size_t size, std::vector<Pixels>& out);

} // namespace win32
