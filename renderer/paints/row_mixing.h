// Rows of samples mixed by their weights: the first of the two passes that scale an image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace veldomark::raster {

inline constexpr int kWeightBits = 15;
/// The weights of the samples that make one pixel add up to exactly this.
inline constexpr uint32_t kFullWeight = 1 << kWeightBits;
inline constexpr uint32_t kHalfWeight = kFullWeight / 2;

/// The most rows that one call of `MixRowBatch` takes.
inline constexpr size_t kMostRowsInBatch = 16;

/// Where a batch of rows lies among those that make one row of pixels.
struct RowBatch {
  bool first = true;  ///< Its sums start at half a weight, which rounds them; else at those the batch before left.
  bool last = true;   ///< Its sums end as bytes in `mixed`; else they are left in `sums` for the batch after.
};

/// Adds the first `bytes` samples of each row, times the row's weight, to the sums of their columns. The last batch
/// leaves `(kHalfWeight + the sum over all rows of sample x weight) >> kWeightBits` in `mixed`, which the caller makes
/// at most 255 by weights that add up to at most `kFullWeight`; each weight is below `kFullWeight`. `sums` holds
/// `bytes` values between batches, in an order of this function's own.
void MixRowBatch(std::span<const uint8_t* const> rows, const uint16_t* weights, size_t bytes, RowBatch batch,
                 uint32_t* sums, uint8_t* mixed);

}  // namespace veldomark::raster
