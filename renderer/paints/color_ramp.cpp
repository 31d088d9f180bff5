#include <algorithm>

#include "renderer/paints/shading.h"
#include "renderer/pixel.h"

#if defined(HAS_AVX2_VERSIONS)
#include <immintrin.h>
#endif

namespace veldomark::raster {
namespace {

/// The entries are looked up a block at a time; a block in which a colour is missing is sampled where it is.
constexpr int kLookUpBlock = 8;

#if defined(HAS_AVX2_VERSIONS)
/// LookUpUntilMissing for as many whole blocks as `count` holds.
[[gnu::target("avx2")]] int LookUpBlocksUntilMissing(const Pixel* table, const int* entries, int count, Pixel* colors) {
  static_assert(kLookUpBlock == sizeof(__m256i) / sizeof(Pixel));
  const __m256i one = _mm256_set1_epi32(1);
  int i = 0;
  for (; i + kLookUpBlock <= count; i += kLookUpBlock) {
    const __m256i found = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(entries + i));
    const __m256i looked_up =
        _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), _mm256_add_epi32(found, one), sizeof(Pixel));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(colors + i), looked_up);
    // The sign of each lane: a colour of none for an entry of 0 or more.
    const __m256i missing = _mm256_andnot_si256(found, _mm256_cmpeq_epi32(looked_up, _mm256_setzero_si256()));
    if (_mm256_movemask_ps(_mm256_castsi256_ps(missing)) != 0) break;
  }
  return i;
}
#endif

/// The colour in `table` of each entry, that of -1 first, up to the end of the first block in which one is missing:
/// where that block begins, or `count`.
int LookUpUntilMissing(const Pixel* table, const int* entries, int count, Pixel* colors) {
  int block = 0;
#if defined(HAS_AVX2_VERSIONS)
  if (HasAvx2()) {
    block = LookUpBlocksUntilMissing(table, entries, count, colors);
    if (block + kLookUpBlock <= count) return block;
  }
#endif
  for (; block < count; block += kLookUpBlock) {
    bool complete = true;
    for (int i = block; i < std::min(block + kLookUpBlock, count); ++i) {
      const Pixel color = table[entries[i] + 1];
      colors[i] = color;
      complete &= color != kTransparent || entries[i] < 0;
    }
    if (!complete) return block;
  }
  return count;
}

}  // namespace

void ColorRamp::Colors(const int* entries, int count, Pixel* colors) {
  for (int done = 0; done < count;) {
    const int block = done + LookUpUntilMissing(colors_.data(), entries + done, count - done, colors + done);
    done = std::min(block + kLookUpBlock, count);
    for (int i = block; i < done; ++i) {
      if (colors[i] == kTransparent && entries[i] >= 0) colors[i] = AtEntry(entries[i]);
    }
  }
}

Pixel ColorRamp::Sample(int index) {
  const double input[] = {start_ + (end_ - start_) * index / (kSize - 1)};
  return colors_[index + 1] = function_(input);
}

}  // namespace veldomark::raster
