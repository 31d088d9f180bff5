#include "renderer/shapes/glyph_cache.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <mutex>
#include <new>
#include <type_traits>

#include "renderer/shapes/lru_cache.h"
#include "renderer/shapes/mask_scanner.h"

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

/// What the caches of every thread hold together, at most: a process draws on as many threads as it has cores, and
/// what one thread draws is mostly what the others draw too.
constexpr size_t kProcessCacheSize = 64 << 20;
constexpr size_t kLeastThreadCacheSize = 512 << 10;

/// The bound of each thread's caches, as last set on any thread.
std::atomic<size_t> cache_size = kDefaultCacheSize;
/// The threads that have caches, and the bound that each of them keeps to: the one set, or their share of the
/// process's when that is less.
int caching_threads = 0;
std::mutex sharing;  // Guards caching_threads, and orders the writes of the bound.
std::atomic<size_t> thread_cache_size = kDefaultCacheSize;

void ShareCaches(int thread_change) {
  const std::scoped_lock lock(sharing);
  caching_threads += thread_change;
  const int threads = std::max(1, caching_threads);
  const size_t share = std::max(kLeastThreadCacheSize, kProcessCacheSize / static_cast<size_t>(threads));
  thread_cache_size.store(std::min(cache_size.load(std::memory_order_relaxed), share), std::memory_order_relaxed);
}

using MaskCache = LruCache<MaskKey, GlyphMask, MaskKeyHash>;

}  // namespace

struct GlyphCaches {
  GlyphCaches() { ShareCaches(1); }
  ~GlyphCaches() { ShareCaches(-1); }
  GlyphCaches(const GlyphCaches&) = delete;
  GlyphCaches& operator=(const GlyphCaches&) = delete;

  size_t size = kDefaultCacheSize;
  LruCache<uint64_t, Glyph> glyphs{kDefaultCacheSize / kOutlineShare};
  MaskCache masks{kDefaultCacheSize - kDefaultCacheSize / kOutlineShare};
};

namespace {

/// Each thread keeps its own, so that threads that draw never wait on each other for a glyph.
GlyphCaches& ThreadCaches() {
  thread_local GlyphCaches caches;
  return caches;
}

/// The thread's caches, within the bound last set. Every glyph drawn asks for them: a plain pointer to them is one
/// look-up of the thread's storage, where the caches themselves, which are made on first use and destroyed with the
/// thread, take three.
GlyphCaches& TheCaches() {
  thread_local GlyphCaches* known = nullptr;
  if (!known) [[unlikely]]
    known = &ThreadCaches();
  GlyphCaches& caches = *known;
  if (const size_t size = thread_cache_size.load(std::memory_order_relaxed); size != caches.size) {
    caches.size = size;
    caches.glyphs.SetCapacity(size / kOutlineShare);
    caches.masks.SetCapacity(size - size / kOutlineShare);
  }
  return caches;
}

/// A mask and the coverage that it reads, which is left for its maker to write.
struct NewMask {
  std::shared_ptr<const GlyphMask> mask;
  uint8_t* cover;
};

/// A mask of `box` with `stride` bytes a row of coverage. The mask and its coverage share one block, since every glyph
/// drawn reads both.
NewMask AllocateMask(const IntRect& box, int stride) {
  const size_t size = static_cast<size_t>(stride) * box.Height();
  struct alignas(GlyphMask) Unit {
    std::byte bytes[alignof(GlyphMask)];
  };
  constexpr size_t kHeaderUnits = (sizeof(GlyphMask) + sizeof(Unit) - 1) / sizeof(Unit);
  auto block = std::make_shared_for_overwrite<Unit[]>(kHeaderUnits + (size + sizeof(Unit) - 1) / sizeof(Unit));
  auto* cover = reinterpret_cast<uint8_t*>(block.get() + kHeaderUnits);
  static_assert(std::is_trivially_destructible_v<GlyphMask>, "The block is freed without destroying the mask");
  const GlyphMask* mask = new (block.get()) GlyphMask{box, stride, {cover, size}};
  return {std::shared_ptr<const GlyphMask>(std::move(block), mask), cover};
}

std::shared_ptr<const GlyphMask> Rasterize(const Glyph& glyph, const Matrix& matrix) {
  const IntRect limit = PixelsOf(matrix.Bounds(glyph.bounds));
  MaskScanner scanner(limit);
  FlattenWithin(glyph.outline, matrix, ToRect(limit), scanner);  // The bounds include the control points.
  const IntRect box = scanner.Bounds();
  const int stride = (box.Width() + kGlyphRowAlignment - 1) / kGlyphRowAlignment * kGlyphRowAlignment;
  NewMask made = AllocateMask(box, stride);
  scanner.Render(box, made.cover, stride);
  return std::move(made.mask);
}

/// The mask that the cache lacks, made and added to it.
std::shared_ptr<const GlyphMask> AddNewMask(MaskCache& masks, const Glyph& glyph, const MaskKey& key) {
  auto mask = Rasterize(glyph, key.matrix);
  masks.Add(key, mask, mask->cover.size());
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
  return AddNewMask(masks, glyph, key);
}

GlyphMaskLease::GlyphMaskLease() : caches_(TheCaches()) { caches_.masks.Hold(); }

GlyphMaskLease::~GlyphMaskLease() { caches_.masks.Release(); }

void GetGlyphMasks(std::span<GlyphMaskRequest> requests, const GlyphMaskLease& /*lease*/) {
  auto& masks = TheCaches().masks;
  std::vector<size_t> hashes(requests.size());
  const auto key = [](const GlyphMaskRequest& request) { return MaskKey{request.glyph->serial, request.matrix}; };
  for (size_t i = 0; i < requests.size(); ++i) {
    hashes[i] = masks.HashOf(key(requests[i]));
    masks.Prefetch(hashes[i]);
  }
  for (size_t i = 0; i < requests.size(); ++i) {
    const MaskKey wanted = key(requests[i]);
    requests[i].mask = masks.Borrow(wanted, hashes[i]);
    if (!requests[i].mask) requests[i].mask = AddNewMask(masks, *requests[i].glyph, wanted).get();
    Prefetch(requests[i].mask);
  }
}

void SetGlyphCacheSize(size_t bytes) {
  cache_size.store(bytes, std::memory_order_relaxed);
  ShareCaches(0);
  TheCaches();
}

}  // namespace veldomark::raster
