#include "renderer/shapes/glyph_run.h"

#include "renderer/compositing/mask.h"
#include "renderer/pixel.h"
#include "renderer/prefetch.h"
#include "renderer/shapes/polygon_shape.h"

#if defined(HAS_AVX2_VERSIONS)
#include <immintrin.h>
#endif

namespace veldomark::raster {
namespace {

constexpr double kLargestCachedGlyph = 160;  // Pixels, in either direction.

/// A coordinate of a glyph's origin, snapped to the nearest phase: the pixel that it then lies in, and its phase there.
struct Snapped {
  int pixel;
  double phase;

  double Value() const { return pixel + phase; }
};

/// `value` must be within the limits of coordinates.
[[gnu::always_inline]] inline Snapped SnapToPhase(double value) {
  const int whole = FloorOfLimited(value);
  const int phases = FloorOfLimited((value - whole) * kGlyphPhases + 0.5);
  if (phases == kGlyphPhases) return {whole + 1, 0};  // The next pixel's first phase.
  return {whole, phases * (1.0 / kGlyphPhases)};
}

/// The origins of a run's glyphs, snapped: for each, the pixels that its x and its y lie in, and their phases there.
struct SnappedOrigins {
  std::vector<int> pixels;
  std::vector<double> phases;
};

/// Where a run's glyphs go: each one's matrix to device space, and its origin, as it is and snapped.
struct Placements {
  /// A thread keeps the room for runs of up to this many glyphs; a longer run makes its own.
  static constexpr size_t kMostKept = 4096;

  std::vector<Matrix> matrices;
  std::vector<Point> origins;
  SnappedOrigins snapped;

  /// Room for `count` glyphs, which only grows.
  void Reserve(size_t count) {
    if (matrices.size() >= count) return;
    matrices.resize(count);
    origins.resize(count);
    snapped.pixels.resize(2 * count);
    snapped.phases.resize(2 * count);
  }
};

/// SnapToPhase of each coordinate of each origin, kept within the limits of coordinates.
void SnapOrigins(std::span<const Point> origins, SnappedOrigins& snapped) {
  for (size_t i = 0; i < origins.size(); ++i) {
    for (int axis = 0; axis < 2; ++axis) {
      const Snapped coordinate = SnapToPhase(LimitCoordinate(axis == 0 ? origins[i].x : origins[i].y));
      snapped.pixels[2 * i + axis] = coordinate.pixel;
      snapped.phases[2 * i + axis] = coordinate.phase;
    }
  }
}

#if defined(HAS_AVX2_VERSIONS)
/// SnapOrigins of four origins at a time, with the same operations on doubles: the floors are those of the limited
/// values, and the products are by powers of two, which are exact whether fused with a sum or not.
[[gnu::target(WIDE_VECTORS)]] void SnapOriginsWide(std::span<const Point> origins, SnappedOrigins& snapped) {
  static_assert(sizeof(Point) == 2 * sizeof(double));
  constexpr int kFloor = _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC;
  const __m512d low = _mm512_set1_pd(-kMaxCoordinate);
  const __m512d high = _mm512_set1_pd(kMaxCoordinate);
  const __m512d phases_in_pixel = _mm512_set1_pd(kGlyphPhases);
  for (size_t i = 0; i < origins.size(); i += 4) {
    const size_t here = std::min<size_t>(4, origins.size() - i);
    const auto lanes = static_cast<__mmask8>((1U << (2 * here)) - 1);
    __m512d value = _mm512_maskz_loadu_pd(lanes, &origins[i].x);
    // LimitCoordinate: the low limit for NaN, and for what lies below it.
    value = _mm512_mask_min_pd(low, _mm512_cmp_pd_mask(value, low, _CMP_GT_OQ), value, high);
    const __m512d whole = _mm512_roundscale_pd(value, kFloor);
    const __m512d phases = _mm512_roundscale_pd(
        _mm512_add_pd(_mm512_mul_pd(_mm512_sub_pd(value, whole), phases_in_pixel), _mm512_set1_pd(0.5)), kFloor);
    // The last phase rounds up to the next pixel's first.
    const __mmask8 next = _mm512_cmp_pd_mask(phases, phases_in_pixel, _CMP_EQ_OQ);
    const __m512d pixel = _mm512_mask_add_pd(whole, next, whole, _mm512_set1_pd(1));
    const __m512d phase = _mm512_maskz_mul_pd(static_cast<__mmask8>(~next), phases, _mm512_set1_pd(1.0 / kGlyphPhases));
    _mm512_mask_storeu_pd(&snapped.phases[2 * i], lanes, phase);
    _mm256_mask_storeu_epi32(&snapped.pixels[2 * i], lanes, _mm512_cvttpd_epi32(pixel));
  }
}
#endif

void AddAlignedCover(uint8_t* __restrict target, const uint8_t* __restrict cover) {
  for (int i = 0; i < kGlyphRowAlignment; ++i) target[i] = AddCover(target[i], cover[i]);
}

/// Asks the processor ahead for the coverage of a mask, which has seldom been read of late.
void PrefetchCover(const GlyphMask& mask) {
  for (size_t offset = 0; offset < mask.cover.size(); offset += kCacheLine) Prefetch(&mask.cover[offset]);
}

/// Adds `rows` rows of a mask whose rows are `Width` bytes long, or `width` when that is 0, a whole number of vectors.
template <int Width>
void AddWholeRows(uint8_t* __restrict target, int sum_stride, const uint8_t* __restrict cover, int rows, int width) {
  const int stride = Width ? Width : width;
  for (int y = 0; y < rows; ++y, cover += stride, target += sum_stride) {
    if constexpr (Width != 0) {
      for (int x = 0; x < Width; ++x) target[x] = AddCover(target[x], cover[x]);  // One or two wide vectors.
    } else {
      for (int x = 0; x < stride; x += kGlyphRowAlignment) AddAlignedCover(target + x, cover + x);
    }
  }
}

/// Adds the part of a mask, placed at `box`, that lies within `bounds`. The sum has room for the rows' padding.
VECTORISED void AddMask(Mask& sum, const IntRect& bounds, const GlyphMask& mask, const IntRect& box) {
  const IntRect part = Common(box, bounds);
  const int stride = mask.stride;
  const int sum_stride = sum.Box().Width();
  const uint8_t* cover = &mask.cover[(part.y0 - box.y0) * stride + part.x0 - box.x0];
  uint8_t* target = sum.At(part.x0, part.y0);
  if (part.Width() != box.Width()) {
    for (int y = part.y0; y < part.y1; ++y, cover += stride, target += sum_stride) {
      for (int x = 0; x < part.Width(); ++x) target[x] = AddCover(target[x], cover[x]);
    }
    return;
  }
  // Most glyphs are one or two vectors wide, whose rows are then added without a loop of their own.
  switch (stride) {
    case kGlyphRowAlignment:
      return AddWholeRows<kGlyphRowAlignment>(target, sum_stride, cover, part.Height(), stride);
    case 2 * kGlyphRowAlignment:
      return AddWholeRows<2 * kGlyphRowAlignment>(target, sum_stride, cover, part.Height(), stride);
    default:
      return AddWholeRows<0>(target, sum_stride, cover, part.Height(), stride);
  }
}

}  // namespace

GlyphRun::GlyphRun(std::span<const PlacedGlyph> glyphs, const Matrix& matrix, const IntRect& limit) {
  items_.reserve(glyphs.size());
  std::vector<GlyphMaskRequest> requests;  // For the items that are cached, in their order.
  requests.reserve(glyphs.size());
  // The origins are snapped together: each snap is a long chain of roundings.
  thread_local Placements kept;
  Placements own;
  Placements& placements = glyphs.size() <= Placements::kMostKept ? kept : own;
  placements.Reserve(glyphs.size());
  auto& [matrices, origins, snapped] = placements;
  const bool in_device_space = matrix == Matrix{};
  for (size_t i = 0; i < glyphs.size(); ++i) {
    matrices[i] = in_device_space ? glyphs[i].matrix : glyphs[i].matrix * matrix;
    origins[i] = {matrices[i].e, matrices[i].f};
  }
  const std::span<const Point> run_origins(origins.data(), glyphs.size());
#if defined(HAS_AVX2_VERSIONS)
  if (HasWideVectors()) {
    SnapOriginsWide(run_origins, snapped);
  } else {
    SnapOrigins(run_origins, snapped);
  }
#else
  SnapOrigins(run_origins, snapped);
#endif
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const std::span<const int, 2> pixel(&snapped.pixels[2 * i], 2);
    const std::span<const double, 2> phase(&snapped.phases[2 * i], 2);
    Place(*glyphs[i].glyph, matrices[i], pixel, phase, limit, requests);
  }
  GetGlyphMasks(requests, lease_);
  auto request = requests.begin();
  for (Item& item : items_) {
    if (!item.cached) continue;
    item.mask = request++->mask;
    PrefetchCover(*item.mask);  // For the sweep, which follows.
  }
  std::erase_if(items_, [&](Item& item) { return !Finish(item, limit); });
}

void GlyphRun::Place(const Glyph& glyph, Matrix matrix, std::span<const int, 2> pixel, std::span<const double, 2> phase,
                     const IntRect& limit, std::vector<GlyphMaskRequest>& requests) {
  if (!matrix.IsFinite()) return;
  matrix.e = pixel[0] + phase[0];
  matrix.f = pixel[1] + phase[1];
  const Rect extent = matrix.Bounds(glyph.bounds);
  if (!Touch(extent, ToRect(limit))) return;
  const bool cached = extent.Width() <= kLargestCachedGlyph && extent.Height() <= kLargestCachedGlyph;
  if (!cached) {
    items_.push_back({&glyph, matrix, false, nullptr, PixelsOf(extent)});
    return;
  }
  // The mask is of the glyph moved to the pixel of its origin; its box, once found, is moved back.
  requests.push_back({&glyph, {matrix.a, matrix.b, matrix.c, matrix.d, phase[0], phase[1]}, nullptr});
  items_.push_back({&glyph, matrix, true, nullptr, {pixel[0], pixel[1], pixel[0], pixel[1]}});
}

bool GlyphRun::Finish(Item& item, const IntRect& limit) {
  if (item.mask) item.box = Moved(item.mask->box, item.box.x0, item.box.y0);
  const IntRect visible = Common(item.box, limit);
  if (visible.IsEmpty()) return false;
  bounds_ = Enclose(bounds_, visible);
  return true;
}

void GlyphRun::Sweep(SpanSink& sink) {
  if (bounds_.IsEmpty()) return;
  Mask sum({bounds_.x0, bounds_.y0, bounds_.x1 + kGlyphRowAlignment, bounds_.y1});
  for (const Item& item : items_) {
    if (item.mask) {
      AddMask(sum, bounds_, *item.mask, item.box);
    } else {
      PolygonShape shape(item.glyph->outline, item.matrix, bounds_, FillRule::kNonZero);
      sum.Add(shape);
    }
  }
  for (int y = bounds_.y0; y < bounds_.y1; ++y) sink.Span(bounds_.x0, y, bounds_.Width(), sum.At(bounds_.x0, y));
}

}  // namespace veldomark::raster
