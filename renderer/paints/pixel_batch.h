// Eight pixels at a time, in the compiler's portable vectors.
#pragma once

#include <cstdint>
#include <cstring>

namespace veldomark::raster {

inline constexpr int kBatch = 8;
using PixelBatch = uint32_t __attribute__((vector_size(32)));
using HalfBatch = uint32_t __attribute__((vector_size(16)));
using IndexBatch = int32_t __attribute__((vector_size(32)));
using LaneBatch = uint16_t __attribute__((vector_size(32)));

/// Whether every lane of a batch is zero. (Vectors go by reference, which keeps them out of the calling convention.)
[[gnu::always_inline]] inline bool IsClear(const PixelBatch& batch) {
  const HalfBatch either =
      __builtin_shufflevector(batch, batch, 0, 1, 2, 3) | __builtin_shufflevector(batch, batch, 4, 5, 6, 7);
  uint64_t halves[2];
  std::memcpy(halves, &either, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

/// `Scale` of each pixel by its own factor, each channel a 16-bit lane: the same products, sums and shifts.
[[gnu::always_inline]] inline void ScaleBatch(PixelBatch& pixels, const PixelBatch& factors) {
  const auto factor = reinterpret_cast<LaneBatch>(factors | factors << 16);
  const auto lanes = reinterpret_cast<LaneBatch>(pixels);
  const LaneBatch even = (lanes & 0xFF) * factor + 128;
  const LaneBatch odd = (lanes >> 8) * factor + 128;
  pixels = reinterpret_cast<PixelBatch>((even + (even >> 8)) >> 8 | ((odd + (odd >> 8)) & 0xFF00));
}

/// Whether, in every lane, the alphas of `a` and `b` add up to at most opaque, so that `Join` of them is their sum.
[[gnu::always_inline]] inline bool JoinsBySum(const PixelBatch& a, const PixelBatch& b) {
  // The sums lie below 511, where a signed comparison, which the vectors have, gives the same.
  const auto exceeds = reinterpret_cast<PixelBatch>(reinterpret_cast<IndexBatch>((a >> 24) + (b >> 24)) > 255);
  return IsClear(exceeds);
}

}  // namespace veldomark::raster
