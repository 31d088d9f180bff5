// Decodes JPEG 2000: JP2 and JPX files, and bare code streams.
#pragma once

#include <optional>
#include <string_view>

#include "engine/images/raster_image.h"

namespace veldomark {

struct JpxOptions {
  /// The number of colour components, when a PDF colour space dictates it; a further channel is then the alpha.
  int components = 0;
  /// The samples are indices into a palette that the PDF gives: they are neither scaled nor looked up.
  bool indices = false;
  /// How often the size may be halved, which saves most of the work. The data may allow less.
  int reduction = 0;
};

bool IsJpx(std::string_view data);

/// 8-bit samples, with YCbCr turned into RGB. Data that ends early gives a coarser or partial image.
std::optional<RasterImage> ReadJpx(std::string_view data, const JpxOptions& options = {});

}  // namespace veldomark
