#include "renderer/paints/pixel_grid.h"

#include <cstdint>

#if defined(HAS_AVX2_VERSIONS)
#include <immintrin.h>
#endif

namespace veldomark::raster {
namespace {

#if defined(HAS_AVX2_VERSIONS)
/// The longest side of a grid whose positions in 1/256 of a pixel fit 32 bits.
constexpr int kMostFourfoldSide = 1 << 22;

/// `Mix` of each channel, in 16-bit lanes, by the weight in each lane.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i MixLanes(__m256i a, __m256i b, __m256i weights) {
  const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(a, _mm256_sub_epi16(_mm256_set1_epi16(256), weights)),
                                       _mm256_mullo_epi16(b, weights));
  return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

/// The low byte of each of four 32-bit lanes, widened to the four 16-bit lanes of a pixel's channels.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i ChannelWeights(__m128i weights) {
  const __m128i spread = _mm_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
  return _mm256_cvtepu8_epi16(_mm_shuffle_epi8(weights, spread));
}

/// Four positions in 1/256 of a pixel, rounded, as `Limit` bounds them: what lies below 0, or is no number, is 0.
[[gnu::target("avx2"), gnu::always_inline]] inline __m128i FixedPositions(const double* at, __m256d last) {
  const __m256d limited = _mm256_min_pd(last, _mm256_max_pd(_mm256_loadu_pd(at), _mm256_setzero_pd()));
  return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(limited, _mm256_set1_pd(256)), _mm256_set1_pd(0.5)));
}

/// The channels of four pixels in 16-bit lanes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Channels(const Pixel* pixels) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)));
}

/// `Sample` of four points at a time, for as many whole fours as `count` holds; returns how many it made,
/// and leaves `p` at the next. The positions advance by the same additions, and a neighbour of weight 0 is the pixel
/// itself, read in its place, which `Mix` gives back whole.
[[gnu::target("avx2")]] int SampleByFours(const Pixel* grid, int width, int height, Point& p, Point step, int count,
                                          Pixel* out) {
  const __m256d last_column = _mm256_set1_pd(width - 1);
  const __m256d last_row = _mm256_set1_pd(height - 1);
  const __m128i fraction = _mm_set1_epi32(0xFF);
  const __m128i one = _mm_set1_epi32(1);
  const __m128i row_length = _mm_set1_epi32(width);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    double xs[4], ys[4];
    for (int k = 0; k < 4; ++k, p = p + step) {
      xs[k] = p.x;
      ys[k] = p.y;
    }
    const __m128i u = FixedPositions(xs, last_column);
    const __m128i v = FixedPositions(ys, last_row);
    const __m128i across = _mm_and_si128(u, fraction);
    const __m128i down = _mm_and_si128(v, fraction);
    // Each pixel's four neighbours: top left, top right, bottom left, bottom right.
    int32_t at[16];
    const __m128i top_left = _mm_add_epi32(_mm_mullo_epi32(_mm_srli_epi32(v, 8), row_length), _mm_srli_epi32(u, 8));
    const __m128i right = _mm_min_epu32(across, one);
    const __m128i below = _mm_mullo_epi32(_mm_min_epu32(down, one), row_length);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), top_left);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 4), _mm_add_epi32(top_left, right));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 8), _mm_add_epi32(top_left, below));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 12), _mm_add_epi32(_mm_add_epi32(top_left, below), right));
    Pixel corners[16];
    for (int k = 0; k < 16; ++k) corners[k] = grid[at[k]];
    const __m256i across_weights = ChannelWeights(across);
    const __m256i top = MixLanes(Channels(corners), Channels(corners + 4), across_weights);
    const __m256i bottom = MixLanes(Channels(corners + 8), Channels(corners + 12), across_weights);
    const __m256i mixed = MixLanes(top, bottom, ChannelWeights(down));
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(mixed, mixed), _MM_SHUFFLE(3, 1, 2, 0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(bytes));
  }
  return i;
}
#endif

}  // namespace

Pixel Sample(const PixelGrid& grid, Point p) {
  const int width = grid.width;
  const auto u = static_cast<int64_t>(Limit(p.x, 0, width - 1) * 256 + 0.5);
  const auto v = static_cast<int64_t>(Limit(p.y, 0, grid.height - 1) * 256 + 0.5);
  const Pixel* top = &grid.pixels[(v >> 8) * width + (u >> 8)];
  const uint32_t across = u & 0xFF;
  const uint32_t down = v & 0xFF;
  const auto in_row = [across](const Pixel* left) { return across ? Mix(left[0], left[1], across) : left[0]; };
  return down ? Mix(in_row(top), in_row(top + width), down) : in_row(top);
}

void SampleAlong(const PixelGrid& grid, Point p, Point step, int count, Pixel* out) {
  int i = 0;
#if defined(HAS_AVX2_VERSIONS)
  if (HasAvx2() && grid.width <= kMostFourfoldSide && grid.height <= kMostFourfoldSide) {
    i = SampleByFours(grid.pixels, grid.width, grid.height, p, step, count, out);
  }
#endif
  for (; i < count; ++i, p = p + step) out[i] = Sample(grid, p);
}

}  // namespace veldomark::raster
