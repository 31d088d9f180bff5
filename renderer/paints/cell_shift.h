// Moving a tiling's cell by a fraction of a pixel, so that every repeat looks the same and fractional steps leave no
// seams.
#pragma once

#include "renderer/paints/ink_sums.h"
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

 private:
  static constexpr double kRounding = 1.0 / 512;
  uint32_t Spill(int index) const { return index == last_ ? last_spill_ : spill_; }

  int start_;
  int last_;
  uint32_t spill_;
  uint32_t last_spill_;
};

}  // namespace veldomark::raster
