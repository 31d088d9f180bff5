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

// A transparent pixel below adds nothing, and Join of the rest is their sum unless they exceed opaque together. Such
// a sum carries past the alpha, the top byte, and wraps: so each batch is summed, the lanes that wrapped are noted,
// and only where some did is a stamp gone over again, each pixel that wrapped joined from its parts.

/// Adds `stamped` to the pixels at `target`, and clears in `unwrapped` the lanes whose sums wrapped.
[[gnu::always_inline]] inline void SumBatch(Pixel* target, const PixelBatch& stamped, PixelBatch& unwrapped) {
  PixelBatch joined;
  std::memcpy(&joined, target, sizeof joined);
  joined += stamped;
  std::memcpy(target, &joined, sizeof joined);
  unwrapped &= reinterpret_cast<PixelBatch>(joined >= stamped);
}

/// Joins the pixels at `target` that SumBatch of `stamped` wrapped: what was below is their difference.
[[gnu::always_inline]] inline void MendBatch(Pixel* target, const PixelBatch& stamped) {
  PixelBatch joined;
  std::memcpy(&joined, target, sizeof joined);
  const auto wrapped = reinterpret_cast<PixelBatch>(joined < stamped);
  if (IsClear(wrapped)) return;
  for (int j = 0; j < kBatch; ++j) {
    if (wrapped[j]) target[j] = Join(stamped[j], joined[j] - stamped[j]);
  }
}

/// AbutPixel of `count` pixels, batch `i` of which `stamped_at(i, batch)` gives, as often as it is asked.
template <typename StampedAt>
[[gnu::always_inline]] inline void Abut(Pixel* target, int count, StampedAt stamped_at) {
  const int whole = count / kBatch * kBatch;
  PixelBatch unwrapped = ~PixelBatch{};
  for (int i = 0; i < whole; i += kBatch) {
    PixelBatch stamped;
    stamped_at(i, stamped);
    SumBatch(target + i, stamped, unwrapped);
  }
  if (IsClear(~unwrapped)) return;
  for (int i = 0; i < whole; i += kBatch) {
    PixelBatch stamped;
    stamped_at(i, stamped);
    MendBatch(target + i, stamped);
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

VECTORISED void StampAbutting(Pixel* target, const Pixel* shifted, int count) {
  Abut(target, count, [&](int i, PixelBatch& stamped) { std::memcpy(&stamped, shifted + i, sizeof stamped); });
  for (int i = count / kBatch * kBatch; i < count; ++i) AbutPixel(target + i, shifted[i]);
}

VECTORISED void ShiftAndStampOver(Pixel* target, const CellShift& across, int first, const Pixel* pixels, int count) {
  ShiftAndStamp(target, across, first, pixels, count, OverBatch, OverPixel);
}

VECTORISED void ShiftAndStampAbutting(Pixel* target, const CellShift& across, int first, const Pixel* pixels,
                                      int count) {
  if (!across.Moves()) return StampAbutting(target, pixels + 1, count);
  // A batch is shifted again only for a stamp that has a pixel to join.
  const CellShift::Batches batches(across);
  Abut(target, count, [&](int i, PixelBatch& stamped) { batches.Apply(first + i, pixels + i, stamped); });
  for (int i = count / kBatch * kBatch; i < count; ++i) {
    AbutPixel(target + i, across.Apply(first + i, pixels[i + 1], pixels[i]));
  }
}

}  // namespace veldomark::raster
