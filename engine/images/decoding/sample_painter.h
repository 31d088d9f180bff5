// Reads all the samples of an image into a bitmap.
#pragma once

#include <span>

#include "engine/images/decoding/row_colors.h"
#include "engine/images/decoding/sample_source.h"

namespace veldomark {

struct PaintedSamples {
  /// One component gives one or eight bits with a palette, several give 24. Empty when there was not even one row.
  Bitmap colors;
  /// Made from the colour key, if there is one: one bit, set where the image is opaque.
  Bitmap opacity;
};

/// The space must have as many components as the source. Missing rows are white. `color_key` holds the lowest and
/// highest transparent sample of each component; it is ignored when it is too short. Colours of several components
/// without a key take an `opacity` of their own size into their pixels, which then have 32 bits and alpha: so the
/// colours are never held in 24 bits beside their final form.
PaintedSamples PaintSamples(SampleSource& source, const SampleMeaning& meaning, std::span<const double> color_key = {},
                            const Bitmap* opacity = nullptr);

}  // namespace veldomark
