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
  const Batches batches(*this);
  int i = 0;
  for (; i + kBatch <= count; i += kBatch) {
    PixelBatch batch;
    batches.Apply(first + i, pixels + i, batch);
    std::memcpy(shifted + i, &batch, sizeof batch);
  }
  for (; i < count; ++i) shifted[i] = Apply(first + i, pixels[i + 1], pixels[i]);
}

VECTORISED void CellShift::ApplyAlong(int index, const Pixel* own, const Pixel* before, int count,
                                      Pixel* shifted) const {
  if (!Moves()) {
    std::copy_n(own, count, shifted);
    return;
  }
  // The same shares for every pixel. Where they add up to at most opaque, so do those of the pixels they scale.
  const uint32_t own_share = kOpaque - Spill(index), spilled = Spill(index - 1);
  const bool summed = own_share + spilled <= kOpaque;
  const PixelBatch own_shares = PixelBatch{} + own_share, spilled_shares = PixelBatch{} + spilled;
  const bool keeps = index < last_;  // A pixel that equals the one before it stays as it is, but for the last.
  int i = 0;
  for (; i + kBatch <= count; i += kBatch) {
    PixelBatch a, b;
    std::memcpy(&a, own + i, sizeof a);
    std::memcpy(&b, before + i, sizeof b);
    const PixelBatch kept = keeps ? reinterpret_cast<PixelBatch>(a == b) : PixelBatch{};
    PixelBatch joined = a;
    if (!keeps || !IsClear(~kept)) {
      PixelBatch scaled_own = a, scaled_before = b;
      ScaleBatch(scaled_own, own_shares);
      ScaleBatch(scaled_before, spilled_shares);
      if (!summed && !JoinsBySum(scaled_own, scaled_before)) {
        for (int j = i; j < i + kBatch; ++j) shifted[j] = Apply(index, own[j], before[j]);
        continue;
      }
      joined = (kept & a) | (~kept & (scaled_own + scaled_before));
    }
    std::memcpy(shifted + i, &joined, sizeof joined);
  }
  for (; i < count; ++i) shifted[i] = Apply(index, own[i], before[i]);
}

}  // namespace veldomark::raster
