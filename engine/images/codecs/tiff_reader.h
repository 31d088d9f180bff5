// Reads the pages of TIFF files.
#pragma once

#include <optional>
#include <string_view>

#include "engine/images/raster_image.h"

namespace veldomark {

bool IsTiff(std::string_view file);

/// 0 when the file cannot be read.
int CountTiffPages(std::string_view file);

/// Keeps the depth, the palette and the inks of the usual kinds of page; others become RGB. `page` counts from 0.
std::optional<RasterImage> ReadTiff(std::string_view file, int page);

}  // namespace veldomark
