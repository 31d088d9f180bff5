// Glyph origins snapped to the phases that cached glyph masks are drawn at.
#pragma once

#include <span>
#include <vector>

#include "renderer/geometry.h"

namespace veldomark::raster {

/// The origins of a run's glyphs, snapped: for each, the pixels that its x and its y lie in, and their phases there,
/// x before y.
struct SnappedOrigins {
  std::vector<int> pixels;
  std::vector<double> phases;
};

/// Snaps each coordinate of each origin, kept within the limits of coordinates, to the nearest of `kGlyphPhases`
/// phases of a pixel, the last rounding up to the next pixel's first. `snapped` holds room for two values an origin.
void SnapOrigins(std::span<const Point> origins, SnappedOrigins& snapped);

}  // namespace veldomark::raster
