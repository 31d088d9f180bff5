// Each thread's memory of glyph outlines, and of their coverage at the sizes in use.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "renderer/shapes/outline.h"

namespace veldomark::raster {

struct Glyph {
  uint64_t serial = 0;
  Outline outline;
  Rect bounds;
};

/// Glyph origins are snapped to this many positions in a pixel, in each direction.
inline constexpr int kGlyphPhases = 4;

/// Rows are padded with zeros to a multiple of this, so that they are added in whole vectors.
inline constexpr int kGlyphRowAlignment = 16;

struct GlyphMask {
  IntRect box;  ///< Relative to the pixel of the origin.
  int stride = 0;
  std::span<const uint8_t> cover;  ///< Rows of `stride` bytes, in the same block of memory as the mask.
};

/// Null when the glyph is not remembered.
std::shared_ptr<const Glyph> FindGlyph(uint64_t serial);
std::shared_ptr<const Glyph> RememberGlyph(uint64_t serial, Outline outline);

/// The glyph's coverage under `matrix`, whose translation is the phase of the origin within its pixel.
std::shared_ptr<const GlyphMask> GetGlyphMask(const Glyph& glyph, const Matrix& matrix);

/// A glyph and a matrix as GetGlyphMask takes them, and the mask found for them.
struct GlyphMaskRequest {
  const Glyph* glyph;
  Matrix matrix;
  std::shared_ptr<const GlyphMask> mask;
};

/// GetGlyphMask for each request, in their order. The look-ups, whose memory is seldom in the nearer caches, go in
/// steps over all the requests, so that their waits overlap.
void GetGlyphMasks(std::span<GlyphMaskRequest> requests);

/// Bounds the caches of every thread, each on its next use.
void SetGlyphCacheSize(size_t bytes);

}  // namespace veldomark::raster
