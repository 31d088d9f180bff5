// Pixels made of shares of ink: where a cell spills into its neighbour, and a cell's colour spread over its repeat.
#pragma once

#include <algorithm>
#include <array>

#include "renderer/pixel.h"

namespace veldomark::raster {

/// Makes one pixel of four sums, in the order of a pixel's bytes. What exceeds opaque keeps its hue.
inline Pixel FromSums(const std::array<double, 4>& sums) {
  const double scale = 1 / std::max(255.0, sums[3]);
  const uint32_t alpha = ToByte(sums[3] * scale);
  const auto channel = [&](int i) { return std::min<uint32_t>(ToByte(sums[i] * scale), alpha); };
  return MakePixel(channel(2), channel(1), channel(0), alpha);
}

/// Joins the two parts of a pixel that neighbouring cells share.
inline Pixel Join(Pixel a, Pixel b) {
  if (Alpha(a) + Alpha(b) <= kOpaque) return a + b;
  return FromSums(
      {1.0 * (Blue(a) + Blue(b)), 1.0 * (Green(a) + Green(b)), 1.0 * (Red(a) + Red(b)), 1.0 * (Alpha(a) + Alpha(b))});
}

}  // namespace veldomark::raster
