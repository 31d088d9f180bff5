// The file formats that a rendered page can be written in.
#pragma once

#include <optional>

#include "platform/system/color.h"

namespace veldomark {

class Bitmap;
class Stream;

/// In the order of the facade's numbers.
enum class PageFormat { kBmp, kJpeg, kWmf, kEmf, kEps, kPng, kGif, kTiff, kEmfPlus, kHtml5, kGroup4Tiff };

bool IsBitmapFormat(PageFormat format);

struct PictureOptions {
  PageFormat format = PageFormat::kBmp;
  int jpeg_quality = 75;
  std::optional<TColor> png_transparency;
};

/// False for a format that holds no bitmap, and when the stream fails.
[[nodiscard]] bool WritePicture(const Bitmap& bitmap, const PictureOptions& options, double dpi, int mono_threshold,
                                Stream& out);

}  // namespace veldomark
