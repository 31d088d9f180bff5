// Moving a tiling's cell by a fraction of a pixel, so that every repeat looks the same and fractional steps leave no
// seams.
#pragma once

#include <cstring>

#include "renderer/paints/ink_sums.h"
#include "renderer/paints/pixel_batch.h"
#include "renderer/pixel.h"

namespace veldomark::raster {

/// Moves a row or column of a cell by a fraction of a pixel: each pixel spills a share of its ink into the next.
class CellShift {
 public:
  /// The cell is `size` pixels long, of which it fills `extent`.
  CellShift(double position, int size, double extent) : start_(Floor(position + kRounding)), last_(size - 1) {
    const double fraction = position - start_;
    const double filled = Limit(extent - last_, kRounding, 1);  // The last pixel's ink lies at its near side.
    spill_ = ToByte(fraction);
    last_spill_ = ToByte((fraction + filled - 1) / filled);
  }

  int Start() const { return start_; }
  int End() const { return start_ + last_ + 1 + (last_spill_ != 0); }
  /// Whether the shift changes any pixel.
  bool Moves() const { return spill_ != 0; }
  /// What of the position, beyond its whole pixels, shapes the shifted pixels: equal phases shift alike, and a shift
  /// that moves nothing has phase 0.
  uint32_t Phase() const { return Moves() ? spill_ << 8 | last_spill_ : 0; }

  /// The shifted pixel at `index` of the cell, from the unshifted one and the one before it.
  Pixel Apply(int index, Pixel own, Pixel before) const {
    if (spill_ == 0 || (own == before && index < last_)) return own;
    return Join(Scale(own, kOpaque - Spill(index)), Scale(before, Spill(index - 1)));
  }

  /// The `count` shifted pixels from index `first` of the cell, from `pixels`, the unshifted ones from the one before:
  /// Apply of each, eight at a time.
  void ApplyToRow(int first, const Pixel* pixels, int count, Pixel* shifted) const;

  /// The `count` shifted pixels at `index` of the cell of as many rows or columns, from `own`, the unshifted ones, and
  /// `before`, those before them: Apply of each, eight at a time.
  void ApplyAlong(int index, const Pixel* own, const Pixel* before, int count, Pixel* shifted) const;

  /// Apply eight pixels at a time, of a shift that Moves.
  class Batches;

 private:
  static constexpr double kRounding = 1.0 / 512;
  uint32_t Spill(int index) const { return index == last_ ? last_spill_ : spill_; }

  int start_;
  int last_;
  uint32_t spill_;
  uint32_t last_spill_;
};

class CellShift::Batches {
 public:
  explicit Batches(const CellShift& shift)
      : shift_(shift),
        last_(PixelBatch{} + shift.last_),
        own_share_(PixelBatch{} + (kOpaque - shift.spill_)),
        last_own_share_(PixelBatch{} + (kOpaque - shift.last_spill_)),
        spilled_(PixelBatch{} + shift.spill_),
        last_spilled_(PixelBatch{} + shift.last_spill_) {}

  /// The eight shifted pixels from index `first` of the cell, from `pixels`, the unshifted ones from the one before.
  [[gnu::always_inline]] void Apply(int first, const Pixel* pixels, PixelBatch& shifted) const {
    PixelBatch before;
    std::memcpy(&shifted, pixels + 1, sizeof shifted);
    std::memcpy(&before, pixels, sizeof before);
    if (first + kBatch <= shift_.last_) {
      // Before the last pixel every pixel keeps and takes the same shares, which add up to opaque: so do the alphas
      // and channels they scale, and the pixel is their sum.
      const auto kept = reinterpret_cast<PixelBatch>(shifted == before);
      PixelBatch a = shifted, b = before;
      ScaleBatch(a, own_share_);
      ScaleBatch(b, spilled_);
      shifted = (kept & shifted) | (~kept & (a + b));
      return;
    }
    const auto index = reinterpret_cast<PixelBatch>(first + IndexBatch{0, 1, 2, 3, 4, 5, 6, 7});
    // A pixel that equals the one before it stays as it is, but for the last, which spills a share of its own.
    const PixelBatch kept =
        reinterpret_cast<PixelBatch>(shifted == before) &
        reinterpret_cast<PixelBatch>(reinterpret_cast<IndexBatch>(index) < reinterpret_cast<IndexBatch>(last_));
    if (IsClear(~kept)) return;
    const PixelBatch is_last = reinterpret_cast<PixelBatch>(index == last_),
                     before_is_last = reinterpret_cast<PixelBatch>(index - 1 == last_);
    PixelBatch a = shifted, b = before;
    ScaleBatch(a, (is_last & last_own_share_) | (~is_last & own_share_));
    ScaleBatch(b, (before_is_last & last_spilled_) | (~before_is_last & spilled_));
    if (!JoinsBySum(a, b)) {
      for (int j = 0; j < kBatch; ++j) shifted[j] = shift_.Apply(first + j, pixels[j + 1], pixels[j]);
      return;
    }
    shifted = (kept & shifted) | (~kept & (a + b));
  }

 private:
  const CellShift& shift_;
  PixelBatch last_;
  PixelBatch own_share_;
  PixelBatch last_own_share_;
  PixelBatch spilled_;
  PixelBatch last_spilled_;
};

}  // namespace veldomark::raster
