// Writes TIFF files of one page, and joins them into files of many. Every function says whether it succeeded.
#pragma once

#include <string_view>

#include "platform/gdi/bitmap.h"
#include "platform/system/stream.h"

namespace veldomark {

enum class TiffCompression { kNone, kLzw };

/// An RGB file. A `dpi` of 0 writes no resolution.
[[nodiscard]] bool BitmapToTIFFStream(const Bitmap& bitmap, Stream& out, double dpi,
                                      TiffCompression compression = TiffCompression::kLzw);

/// A black and white file in CCITT Group 4. Black are the pixels whose mean of red, green and blue is below
/// `mono_threshold` or, when that is below 1, those darker than middle grey.
[[nodiscard]] bool BitmapToG4TIFFStream(const Bitmap& bitmap, Stream& out, double dpi, int mono_threshold = 0);

/// Wraps data that is already coded in CCITT Group 4.
struct TPDFTIFFMaker {
  int width = 0;
  int height = 0;
  Resolution resolution;
  std::string_view source;

  [[nodiscard]] bool WriteTIFFToStream(Stream& out) const;
};

/// Adds `page`, a file that the functions above wrote, to the end of `target`, which is empty or holds such pages.
[[nodiscard]] bool AppendTIFFToStream(std::string_view page, Stream& target);

}  // namespace veldomark
