#include "renderer/paints/cell_shift.h"

#include <algorithm>
#include <cstring>

#include "renderer/paints/pixel_batch.h"

namespace veldomark::raster {

VECTORISED void CellShift::ApplyToRow(int first, const Pixel* pixels, int count, Pixel* shifted) const {
  if (!Moves()) {
    std::copy_n(pixels + 1, count, shifted);
    return;
  }
  const IndexBatch lane = {0, 1, 2, 3, 4, 5, 6, 7};
  const PixelBatch own_share = PixelBatch{} + (kOpaque - spill_),
                   last_own_share = PixelBatch{} + (kOpaque - last_spill_);
  const PixelBatch spilled = PixelBatch{} + spill_, last_spilled = PixelBatch{} + last_spill_;
  int i = 0;
  for (; i + kBatch <= count; i += kBatch) {
    PixelBatch own, before;
    std::memcpy(&own, pixels + i + 1, sizeof own);
    std::memcpy(&before, pixels + i, sizeof before);
    const IndexBatch index = first + i + lane;
    // A pixel that equals the one before it stays as it is, but for the last, which spills a share of its own.
    const PixelBatch kept = reinterpret_cast<PixelBatch>(own == before) & reinterpret_cast<PixelBatch>(index < last_);
    if (IsClear(~kept)) {
      std::memcpy(shifted + i, &own, sizeof own);
      continue;
    }
    const PixelBatch is_last = reinterpret_cast<PixelBatch>(index == last_),
                     before_is_last = reinterpret_cast<PixelBatch>(index - 1 == last_);
    PixelBatch a = own, b = before;
    ScaleBatch(a, (is_last & last_own_share) | (~is_last & own_share));
    ScaleBatch(b, (before_is_last & last_spilled) | (~before_is_last & spilled));
    if (!JoinsBySum(a, b)) {
      for (int j = i; j < i + kBatch; ++j) shifted[j] = Apply(first + j, pixels[j + 1], pixels[j]);
      continue;
    }
    const PixelBatch joined = (kept & own) | (~kept & (a + b));
    std::memcpy(shifted + i, &joined, sizeof joined);
  }
  for (; i < count; ++i) shifted[i] = Apply(first + i, pixels[i + 1], pixels[i]);
}

}  // namespace veldomark::raster
