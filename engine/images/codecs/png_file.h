// Reads and writes PNG files.
#pragma once

#include <optional>
#include <string_view>

#include "engine/images/raster_image.h"
#include "platform/system/stream.h"

namespace veldomark {

bool IsPng(std::string_view file);

/// Keeps the palette and the depth of the file. A file that ends early gives the rows it has.
std::optional<RasterImage> ReadPng(std::string_view file);

class TPNGWriter {
 public:
  /// The bitmap is borrowed. Its palette and its alpha are kept.
  explicit TPNGWriter(const Bitmap& bitmap) : bitmap_(bitmap) {}

  /// 0 writes no resolution.
  void SetDPI(int dpi) { dpi_ = dpi; }
  /// Makes the pixels of this colour transparent, in a bitmap without alpha.
  void SetTransparencyColor(TColor color) { transparent_color_ = color; }

  /// False when the bitmap is empty or the stream fails.
  [[nodiscard]] bool SaveToStream(Stream& out) const;

 private:
  const Bitmap& bitmap_;
  int dpi_ = 0;
  std::optional<TColor> transparent_color_;
};

}  // namespace veldomark
