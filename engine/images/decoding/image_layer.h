// One image stream, decoded without regard to the mask streams that it names. Those are layers themselves.
#pragma once

#include <optional>

#include "engine/graphics/color/color_space.h"
#include "engine/images/decoding/sample_painter.h"
#include "platform/gdi/bitmap.h"
#include "platform/system/geometry.h"

namespace veldomark {

struct LayerOptions {
  ColorSpaceCache& color_spaces;
  const ColorSpace* space = nullptr;  ///< What the ColorSpace entry says; null when it says nothing of use.
  bool use_profiles = true;
  /// The device pixels across and down that the image will cover, if known.
  std::optional<Point> shown_size;
  /// One-bit samples stay as they are unless they are shown far smaller, except in a mask: that ends up in four bytes
  /// for each pixel.
  bool is_mask = false;
  /// Only what the samples are is wanted, not the samples: see SampleRequest::header_only.
  bool header_only = false;
};

struct ImageLayer {
  Bitmap colors;   ///< Empty when the stream cannot be decoded. With alpha when it took a mask.
  Bitmap opacity;  ///< From a colour key, or from the alpha channel of JPEG 2000 data.
  bool has_color_key = false;
  const ColorSpace* space = nullptr;  ///< The one that the samples were read in.
  int bits = 0;
  bool reduced = false;  ///< Decoded smaller than it is.
};

/// An image stream whose samples are about to be read, and what they stand for.
struct OpenedLayer {
  std::unique_ptr<SampleSource> source;
  const ColorSpace* space = nullptr;  ///< The one that the samples are read in.
  SampleMeaning meaning;
  std::vector<double> color_key;
  int stored_bits = 0;
  bool reduced = false;
  bool alpha_is_opacity = false;  ///< The data's own alpha channel stands for its opacity.
  /// Whether the whole image lies decoded in memory before its rows are read, as JPEG 2000 does.
  bool decoded_whole = false;

  /// Whether the colours can take a mask into their pixels, as PaintSamples does: where no colour key, alpha channel
  /// or space that paints nothing decides their opacity instead.
  bool CanTakeMask() const;
};

/// Null when the stream cannot be decoded.
std::unique_ptr<OpenedLayer> OpenLayer(const TPDFStream& stream, const LayerOptions& options);
/// Reads all the rows; the colours take in the `mask` where PaintSamples lets them.
ImageLayer PaintLayer(OpenedLayer& layer, OpacityRows* mask = nullptr);
ImageLayer DecodeLayer(const TPDFStream& stream, const LayerOptions& options);
/// Whether PaintLayer would give pixels: their bitmap is allowed, and the first row can be read. Reads that row.
bool CanPaint(OpenedLayer& layer);

/// Whether so many pixels are enough for the size at which they are shown.
bool IsFineEnough(Point pixels, Point shown_size);

}  // namespace veldomark
