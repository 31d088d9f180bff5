// Bitmaps as BMP files, and as the device-independent bitmaps that such files and metafiles hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/bitmap.h"
#include "platform/system/stream.h"

namespace veldomark {

struct BmpImage {
  Bitmap bitmap;
  Resolution resolution;
};

/// Reads 1 to 32 bits, bit fields and run-length coding. Two and four bits become eight, sixteen become 24; alpha is
/// taken only from a file that declares it. The missing rows of a short file are white.
std::optional<BmpImage> ReadBmp(std::string_view file);

/// As ReadBmp, from the information header with its colour table, and the pixel data.
std::optional<BmpImage> ReadDib(std::string_view info, std::string_view pixels);

/// The size of an information header with its bit fields and colour table: where the pixels of a packed bitmap begin.
size_t DibInfoSize(std::string_view info);

/// Writes the bitmap in its own format. False when it is empty or the stream fails.
[[nodiscard]] bool WriteBmp(const Bitmap& bitmap, Stream& out, Resolution resolution = {});

/// The headers of a BMP file of 24-bit pixels without a palette, to be followed by its rows, the bottom one first, each
/// padded to a multiple of four bytes.
std::string Bmp24Headers(int width, int height, Resolution resolution = {});

/// The bytes of a BMP file; empty for an empty bitmap.
std::string BitmapToBmp(const Bitmap& bitmap, Resolution resolution = {});

}  // namespace veldomark
