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

/// Glyph origins are snapped to at most this many positions in a pixel, in each direction.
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
  const GlyphMask* mask;  ///< Borrowed under a lease.
};

struct GlyphCaches;

/// While one lasts, the masks that its thread borrowed stay alive, even those that the cache forgets meanwhile.
class GlyphMaskLease {
 public:
  GlyphMaskLease();
  ~GlyphMaskLease();
  GlyphMaskLease(const GlyphMaskLease&) = delete;
  GlyphMaskLease& operator=(const GlyphMaskLease&) = delete;

 private:
  GlyphCaches& caches_;
};

/// GetGlyphMask for each request, in their order, but borrowed under `lease`, which must be of this thread: a share
/// in each would be a write to memory that is otherwise only read. The look-ups, whose memory is seldom in the nearer
/// caches, go in steps over all the requests, so that their waits overlap.
void GetGlyphMasks(std::span<GlyphMaskRequest> requests, const GlyphMaskLease& lease);

/// Bounds the caches of every thread, each on its next use. However many threads draw, their caches together stay
/// within a bound of the process, which each thread's share of may set lower.
void SetGlyphCacheSize(size_t bytes);

}  // namespace veldomark::raster
