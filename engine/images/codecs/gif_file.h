// Reads and writes GIF files.
#pragma once

#include <optional>
#include <string_view>

#include "engine/images/raster_image.h"
#include "platform/system/stream.h"

namespace veldomark {

bool IsGif(std::string_view file);

/// The first frame, at its place on the file's screen. A file that ends early gives the rows it has.
std::optional<RasterImage> ReadGif(std::string_view file);

class TPDFGIFWriter {
 public:
  /// Takes a copy of the bitmap, reduced to 254 colours.
  void Assign(const Bitmap& bitmap);
  /// Writes a GIF87a file. False without a bitmap, when it is too large for the format, or when the stream fails.
  [[nodiscard]] bool SaveToStream(Stream& out) const;

 private:
  Bitmap bitmap_;
};

}  // namespace veldomark
