// Image files of any of the formats that the engine reads, told apart by their content.
#pragma once

#include <optional>
#include <string_view>

#include "engine/images/raster_image.h"

namespace veldomark {

/// The values are those that the facade reports. JPEG 2000 counts as kJPEG.
enum class TPDFImageType { kUnknown, kJPEG, kBMP, kTIFF, kPNG, kWMF, kEMF, kGIF };

TPDFImageType DetectImageType(std::string_view file);

/// The pages of a TIFF file, 1 for another raster image that can be read, else 0.
int GetImageStreamPageCount(std::string_view file);

/// Nothing for a metafile, or when the file cannot be read. `page` counts from 0 and matters only for TIFF.
std::optional<RasterImage> ReadImageFile(std::string_view file, int page = 0);

/// An image with transparency gives 32 bits with alpha.
Bitmap RasterToBitmap(RasterImage image);

/// Both steps in one; empty when the file cannot be read.
Bitmap ImageFileToBitmap(std::string_view file, int page = 0);

}  // namespace veldomark
