// One image stream, decoded without regard to the mask streams that it names. Those are layers themselves.
#pragma once

#include <optional>

#include "engine/graphics/color/color_space.h"
#include "platform/gdi/bitmap.h"
#include "platform/system/geometry.h"

namespace veldomark {

struct LayerOptions {
  ColorSpaceCache& color_spaces;
  const ColorSpace* space = nullptr;  ///< What the ColorSpace entry says; null when it says nothing of use.
  bool use_profiles = true;
  /// The device pixels across and down that the image will cover, if known.
  std::optional<Point> shown_size;
  /// One-bit samples stay as they are, except in a mask: that ends up in four bytes for each pixel.
  bool is_mask = false;
  /// The image's mask, which colours of its size take into their pixels as PaintSamples does.
  const Bitmap* mask = nullptr;
};

struct ImageLayer {
  Bitmap colors;   ///< Empty when the stream cannot be decoded. With alpha when it took the mask.
  Bitmap opacity;  ///< From a colour key, or from the alpha channel of JPEG 2000 data.
  bool has_color_key = false;
  const ColorSpace* space = nullptr;  ///< The one that the samples were read in.
  int bits = 0;
  bool reduced = false;  ///< Decoded smaller than it is.
};

ImageLayer DecodeLayer(const TPDFStream& stream, const LayerOptions& options);

/// Whether so many pixels are enough for the size at which they are shown.
bool IsFineEnough(Point pixels, Point shown_size);

}  // namespace veldomark
