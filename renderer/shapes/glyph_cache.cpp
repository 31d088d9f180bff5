#include "renderer/shapes/glyph_cache.h"

#include <atomic>
#include <bit>
#include <cstring>

#include "renderer/pixel.h"
#include "renderer/shapes/lru_cache.h"
#include "renderer/shapes/polygon_shape.h"

namespace veldomark::raster {
namespace {

constexpr size_t kDefaultCacheSize = 16 << 20;
constexpr size_t kOutlineShare = 4;  // A quarter of the cache holds outlines, the rest masks.

struct MaskKey {
  uint64_t serial;
  Matrix matrix;
  friend bool operator==(const MaskKey&, const MaskKey&) = default;
};

struct MaskKeyHash {
  size_t operator()(const MaskKey& key) const {
    uint64_t hash = key.serial;
    const Matrix& m = key.matrix;
    // Adding zero turns -0 into the 0 that it equals.
    for (const double value : {m.a + 3 * m.b + 0.0, m.d + 3 * m.c + 0.0, m.e + kGlyphPhases * m.f + 0.0}) {
      hash = (std::rotl(hash, 29) ^ std::bit_cast<uint64_t>(value)) * 0x9E3779B97F4A7C15;
    }
    // A multiplication carries bits upwards only, and the scales and phases of glyphs differ in the top bits of their
    // doubles: without mixing those down, all the masks of a glyph would fall on a few slots.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCD;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53;
    return hash ^ hash >> 33;
  }
};

/// The bound of each thread's caches, as last set on any thread.
std::atomic<size_t> cache_size = kDefaultCacheSize;

struct Caches {
  size_t size = kDefaultCacheSize;
  LruCache<uint64_t, Glyph> glyphs{kDefaultCacheSize / kOutlineShare};
  LruCache<MaskKey, GlyphMask, MaskKeyHash> masks{kDefaultCacheSize - kDefaultCacheSize / kOutlineShare};
};

/// Each thread keeps its own, so that threads that draw never wait on each other for a glyph.
Caches& TheCaches() {
  thread_local Caches caches;
  if (const size_t size = cache_size.load(std::memory_order_relaxed); size != caches.size) {
    caches.size = size;
    caches.glyphs.SetCapacity(size / kOutlineShare);
    caches.masks.SetCapacity(size - size / kOutlineShare);
  }
  return caches;
}

class MaskWriter final : public SpanSink {
 public:
  explicit MaskWriter(GlyphMask& mask) : mask_(mask) {}

  void Span(int x, int y, int count, const uint8_t* cover) override {
    uint8_t* target = &mask_.cover[(y - mask_.box.y0) * mask_.stride + x - mask_.box.x0];
    if (cover) {
      std::memcpy(target, cover, count);
    } else {
      std::memset(target, kOpaque, count);
    }
  }

 private:
  GlyphMask& mask_;
};

GlyphMask Rasterize(const Glyph& glyph, const Matrix& matrix) {
  const IntRect limit = PixelsOf(matrix.Bounds(glyph.bounds));
  PolygonShape shape(limit, FillRule::kNonZero);
  Flatten(glyph.outline, matrix, ToRect(limit), shape);
  GlyphMask mask;
  mask.box = shape.Bounds();
  mask.stride = (mask.box.Width() + kGlyphRowAlignment - 1) / kGlyphRowAlignment * kGlyphRowAlignment;
  mask.cover.resize(static_cast<size_t>(mask.stride) * mask.box.Height());
  MaskWriter writer(mask);
  shape.Sweep(writer);
  return mask;
}

}  // namespace

std::shared_ptr<const Glyph> FindGlyph(uint64_t serial) { return TheCaches().glyphs.Find(serial); }

std::shared_ptr<const Glyph> RememberGlyph(uint64_t serial, Outline outline) {
  const Rect bounds = outline.Bounds({});
  auto glyph = std::make_shared<const Glyph>(Glyph{serial, std::move(outline), bounds});
  TheCaches().glyphs.Add(serial, glyph, glyph->outline.ByteSize());
  return glyph;
}

std::shared_ptr<const GlyphMask> GetGlyphMask(const Glyph& glyph, const Matrix& matrix) {
  auto& masks = TheCaches().masks;
  const MaskKey key{glyph.serial, matrix};
  if (auto found = masks.Find(key)) return found;
  auto mask = std::make_shared<const GlyphMask>(Rasterize(glyph, matrix));
  masks.Add(key, mask, mask->cover.size());
  return mask;
}

void SetGlyphCacheSize(size_t bytes) {
  cache_size.store(bytes, std::memory_order_relaxed);
  TheCaches();
}

}  // namespace veldomark::raster
