#include "renderer/paints/cell_stamps.h"

#include <cstring>

#include "renderer/paints/ink_sums.h"
#include "renderer/paints/pixel_batch.h"

namespace veldomark::raster {
namespace {

// Over an opaque pixel leaves the stamped one, and under a transparent one the pixel as it is.
[[gnu::always_inline]] inline void OverBatch(Pixel* target, const PixelBatch& stamped) {
  if (const PixelBatch translucency = ~stamped >> 24; IsClear(translucency)) {
    std::memcpy(target, &stamped, sizeof stamped);
  } else if (!IsClear(stamped)) {
    PixelBatch before;
    std::memcpy(&before, target, sizeof before);
    ScaleBatch(before, translucency);
    before += stamped;
    std::memcpy(target, &before, sizeof before);
  }
}

[[gnu::always_inline]] inline void OverPixel(Pixel* target, Pixel stamped) {
  if (stamped != kTransparent) *target = Over(stamped, *target);
}

[[gnu::always_inline]] inline void AbutPixel(Pixel* target, Pixel stamped) {
  *target = *target == kTransparent ? stamped : Join(stamped, *target);
}

// A transparent pixel below adds nothing, and Join of the rest is their sum unless they exceed opaque together.
[[gnu::always_inline]] inline void AbutBatch(Pixel* target, const PixelBatch& stamped) {
  PixelBatch before;
  std::memcpy(&before, target, sizeof before);
  if (JoinsBySum(stamped, before)) {
    const PixelBatch joined = stamped + before;
    std::memcpy(target, &joined, sizeof joined);
  } else {
    for (int j = 0; j < kBatch; ++j) AbutPixel(target + j, stamped[j]);
  }
}

/// Stamps `count` pixels, a batch at a time and the rest one by one.
template <typename StampBatch, typename StampPixel>
[[gnu::always_inline]] inline void Stamp(Pixel* target, const Pixel* shifted, int count, StampBatch stamp_batch,
                                         StampPixel stamp_pixel) {
  int i = 0;
  for (; i + kBatch <= count; i += kBatch) {
    PixelBatch batch;
    std::memcpy(&batch, shifted + i, sizeof batch);
    stamp_batch(target + i, batch);
  }
  for (; i < count; ++i) stamp_pixel(target + i, shifted[i]);
}

/// Stamps `count` pixels as `across` shifts them, each batch as soon as it is shifted.
template <typename StampBatch, typename StampPixel>
[[gnu::always_inline]] inline void ShiftAndStamp(Pixel* target, const CellShift& across, int first, const Pixel* pixels,
                                                 int count, StampBatch stamp_batch, StampPixel stamp_pixel) {
  if (!across.Moves()) {
    Stamp(target, pixels + 1, count, stamp_batch, stamp_pixel);
    return;
  }
  const CellShift::Batches batches(across);
  int i = 0;
  for (; i + kBatch <= count; i += kBatch) {
    PixelBatch shifted;
    batches.Apply(first + i, pixels + i, shifted);
    stamp_batch(target + i, shifted);
  }
  for (; i < count; ++i) stamp_pixel(target + i, across.Apply(first + i, pixels[i + 1], pixels[i]));
}

}  // namespace

VECTORISED void StampOver(Pixel* target, const Pixel* shifted, int count) {
  Stamp(target, shifted, count, OverBatch, OverPixel);
}

// AbutBatch of each batch, but that the pixels of a batch that cannot be summed come from memory, not from its lanes:
// the faster, where they are in memory.
VECTORISED void StampAbutting(Pixel* target, const Pixel* shifted, int count) {
  int i = 0;
  for (; i + kBatch <= count; i += kBatch) {
    PixelBatch before, stamped;
    std::memcpy(&before, target + i, sizeof before);
    std::memcpy(&stamped, shifted + i, sizeof stamped);
    if (JoinsBySum(stamped, before)) {
      const PixelBatch joined = stamped + before;
      std::memcpy(target + i, &joined, sizeof joined);
    } else {
      for (int j = i; j < i + kBatch; ++j) AbutPixel(target + j, shifted[j]);
    }
  }
  for (; i < count; ++i) AbutPixel(target + i, shifted[i]);
}

VECTORISED void ShiftAndStampOver(Pixel* target, const CellShift& across, int first, const Pixel* pixels, int count) {
  ShiftAndStamp(target, across, first, pixels, count, OverBatch, OverPixel);
}

VECTORISED void ShiftAndStampAbutting(Pixel* target, const CellShift& across, int first, const Pixel* pixels,
                                      int count) {
  ShiftAndStamp(target, across, first, pixels, count, AbutBatch, AbutPixel);
}

}  // namespace veldomark::raster
