// Eight pixels at a time, in the compiler's portable vectors.
#pragma once

#include <cstdint>
#include <cstring>

namespace veldomark::raster {

inline constexpr int kBatch = 8;
using PixelBatch = uint32_t __attribute__((vector_size(32)));
using HalfBatch = uint32_t __attribute__((vector_size(16)));

/// Whether every lane of a batch is zero. (Vectors go by reference, which keeps them out of the calling convention.)
[[gnu::always_inline]] inline bool IsClear(const PixelBatch& batch) {
  const HalfBatch either =
      __builtin_shufflevector(batch, batch, 0, 1, 2, 3) | __builtin_shufflevector(batch, batch, 4, 5, 6, 7);
  uint64_t halves[2];
  std::memcpy(halves, &either, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

}  // namespace veldomark::raster
