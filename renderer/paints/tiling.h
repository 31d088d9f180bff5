// Tiling patterns: a cell, already drawn in device space, repeated.
#pragma once

#include <memory>

#include "renderer/paints/paint.h"

namespace veldomark::raster {

struct Tiling {
  std::optional<Rect> bbox;
  Point step;
  const Pixel* cell = nullptr;
  int width = 0;
  int height = 0;
};

/// The tiling over `area`, pattern space mapped to the device by `matrix`; null when it paints nothing.
std::unique_ptr<Paint> MakeTilingPaint(const Tiling& tiling, const Matrix& matrix, const IntRect& area);

}  // namespace veldomark::raster
