#include "renderer/shapes/origin_snapping.h"

#include <algorithm>

#include "renderer/pixel.h"
#include "renderer/shapes/glyph_cache.h"

#if defined(HAS_AVX2_VERSIONS)
#include <immintrin.h>
#endif

namespace veldomark::raster {
namespace {

/// A coordinate of a glyph's origin, snapped to the nearest phase: the pixel that it then lies in, and its phase there.
struct Snapped {
  int pixel;
  double phase;
};

/// `value` must be within the limits of coordinates. `in_pixel` is a power of two, so the products are exact.
[[gnu::always_inline]] inline Snapped SnapToPhase(double value, int in_pixel) {
  const int whole = FloorOfLimited(value);
  const int phases = FloorOfLimited((value - whole) * in_pixel + 0.5);
  if (phases == in_pixel) return {whole + 1, 0};  // The next pixel's first phase.
  return {whole, phases * (1.0 / in_pixel)};
}

void SnapOriginsOneByOne(std::span<const Point> origins, GlyphPhases in_pixel, SnappedOrigins& snapped) {
  for (size_t i = 0; i < origins.size(); ++i) {
    for (int axis = 0; axis < 2; ++axis) {
      const Snapped coordinate =
          SnapToPhase(LimitCoordinate(axis == 0 ? origins[i].x : origins[i].y), axis == 0 ? in_pixel.x : in_pixel.y);
      snapped.pixels[2 * i + axis] = coordinate.pixel;
      snapped.phases[2 * i + axis] = coordinate.phase;
    }
  }
}

#if defined(HAS_AVX2_VERSIONS)
/// SnapOriginsOneByOne of four origins at a time, with the same operations on doubles: the floors are those of the
/// limited values, and the products are by powers of two, which are exact whether fused with a sum or not.
[[gnu::target(WIDE_VECTORS)]] void SnapOriginsWide(std::span<const Point> origins, GlyphPhases in_pixel,
                                                   SnappedOrigins& snapped) {
  static_assert(sizeof(Point) == 2 * sizeof(double));
  constexpr int kFloor = _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC;
  const __m512d low = _mm512_set1_pd(-kMaxCoordinate);
  const __m512d high = _mm512_set1_pd(kMaxCoordinate);
  // Lanes alternate between x and y, the first lowest.
  const double x = in_pixel.x;
  const double y = in_pixel.y;
  const __m512d phases_in_pixel = _mm512_set_pd(y, x, y, x, y, x, y, x);
  const __m512d phase_width = _mm512_set_pd(1 / y, 1 / x, 1 / y, 1 / x, 1 / y, 1 / x, 1 / y, 1 / x);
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
    const __m512d phase = _mm512_maskz_mul_pd(static_cast<__mmask8>(~next), phases, phase_width);
    _mm512_mask_storeu_pd(&snapped.phases[2 * i], lanes, phase);
    _mm256_mask_storeu_epi32(&snapped.pixels[2 * i], lanes, _mm512_cvttpd_epi32(pixel));
  }
}
#endif

}  // namespace

GlyphPhases PhasesOf(std::span<const Point> origins) {
  if (origins.empty()) return {kGlyphPhases, kGlyphPhases};
  const Point first = origins.front();
  const auto on_row = [&](Point p) { return p.y == first.y; };
  const auto on_column = [&](Point p) { return p.x == first.x; };
  if (std::ranges::all_of(origins, on_row)) return {kGlyphPhases, 1};
  if (std::ranges::all_of(origins, on_column)) return {1, kGlyphPhases};
  return {kGlyphPhases, kGlyphPhases};
}

void SnapOrigins(std::span<const Point> origins, GlyphPhases phases, SnappedOrigins& snapped) {
#if defined(HAS_AVX2_VERSIONS)
  if (HasWideVectors()) return SnapOriginsWide(origins, phases, snapped);
#endif
  SnapOriginsOneByOne(origins, phases, snapped);
}

}  // namespace veldomark::raster
