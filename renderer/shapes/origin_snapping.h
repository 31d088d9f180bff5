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

/// How many phases of a pixel the origins of a run are snapped to along each axis: 1 or `kGlyphPhases`.
struct GlyphPhases {
  int x;
  int y;
  bool operator==(const GlyphPhases&) const = default;
};

/// A run whose origins all lie on one row needs no phases across it: snapping them there moves the whole run by the
/// same fraction of a pixel, which cannot be seen, and saves drawing each glyph at each of those phases. The same
/// holds for a run whose origins lie on one column.
GlyphPhases PhasesOf(std::span<const Point> origins);

/// Snaps each coordinate of each origin, kept within the limits of coordinates, to the nearest of `phases` phases of
/// a pixel on its axis, the last rounding up to the next pixel's first. `snapped` holds room for two values an origin.
void SnapOrigins(std::span<const Point> origins, GlyphPhases phases, SnappedOrigins& snapped);

}  // namespace veldomark::raster
