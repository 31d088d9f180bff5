// Writes image XObjects. The streams are returned direct; what they refer to is made indirect.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/structure.h"
#include "engine/images/raster_image.h"

namespace veldomark {

/// An image of these dimensions around data that is already encoded. It has no colour space yet.
TPDFStream* NewImageStream(TPDFStructure& store, const SampleLayout& layout, std::string data, std::string_view filter);

/// With its palette, its profile and, for its alpha, a soft mask. Compressed samples are embedded as they are.
TPDFStream* NewImageXObject(TPDFStructure& store, RasterImage image, bool compress);

/// Embeds a JPEG or JPEG 2000 file byte for byte. Null when it is unsound, or not every PDF reader could decode it.
/// `resolution` receives the file's.
TPDFStream* NewJpegXObject(TPDFStructure& store, std::string_view file, Resolution& resolution);

/// A stencil that paints where the one-bit bitmap has a bit set.
TPDFStream* NewStencilXObject(TPDFStructure& store, const Bitmap& opacity);

}  // namespace veldomark
