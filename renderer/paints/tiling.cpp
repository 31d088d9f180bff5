#include "renderer/paints/tiling.h"

#include <array>
#include <span>
#include <utility>

namespace veldomark::raster {
namespace {

/// More pixels than this stamped for each one shown, and the cells are too fine or too many to tell apart.
constexpr double kMostOverdraw = 64;
constexpr double kAlwaysAffordable = 1e8;
constexpr double kSmallestRepeat = 0.5;  // Square pixels.

/// Makes one pixel of four sums, in the order of a pixel's bytes. What exceeds opaque keeps its hue.
Pixel FromSums(const std::array<double, 4>& sums) {
  const double scale = 1 / std::max(255.0, sums[3]);
  const uint32_t alpha = ToByte(sums[3] * scale);
  const auto channel = [&](int i) { return std::min<uint32_t>(ToByte(sums[i] * scale), alpha); };
  return MakePixel(channel(2), channel(1), channel(0), alpha);
}

/// Joins the two parts of a pixel that neighbouring cells share.
Pixel Join(Pixel a, Pixel b) {
  if (Alpha(a) + Alpha(b) <= kOpaque) return a + b;
  return FromSums(
      {1.0 * (Blue(a) + Blue(b)), 1.0 * (Green(a) + Green(b)), 1.0 * (Red(a) + Red(b)), 1.0 * (Alpha(a) + Alpha(b))});
}

/// The colour of the tiling from afar: the ink of one cell, spread over the area between repeats.
Pixel AverageColor(const Tiling& tiling, const Rect& cell_box, double repeat_area) {
  const std::span pixels(tiling.cell, static_cast<size_t>(tiling.width) * tiling.height);
  const bool magnified = cell_box.Width() < 1 && cell_box.Height() < 1 && pixels.size() > 1;
  const double pixel_area = magnified ? cell_box.Width() * cell_box.Height() / static_cast<double>(pixels.size()) : 1;
  std::array<double, 4> sums{};
  for (const Pixel p : pixels) {
    for (int i = 0; i < 4; ++i) sums[i] += p >> (8 * i) & 0xFF;
  }
  for (double& sum : sums) sum *= pixel_area / repeat_area;
  return FromSums(sums);
}

/// Moves a row or column of a cell by a fraction of a pixel: each pixel spills a share of its ink into the next.
class Shift {
 public:
  /// The cell is `size` pixels long, of which it fills `extent`.
  Shift(double position, int size, double extent) : start_(Floor(position + kRounding)), last_(size - 1) {
    const double fraction = position - start_;
    const double filled = Limit(extent - last_, kRounding, 1);  // The last pixel's ink lies at its near side.
    spill_ = ToByte(fraction);
    last_spill_ = ToByte((fraction + filled - 1) / filled);
  }

  int Start() const { return start_; }
  int End() const { return start_ + last_ + 1 + (last_spill_ != 0); }

  /// The shifted pixel at `index` of the cell, from the unshifted one and the one before it.
  Pixel Apply(int index, Pixel own, Pixel before) const {
    if (spill_ == 0 || (own == before && index < last_)) return own;
    return Join(Scale(own, kOpaque - Spill(index)), Scale(before, Spill(index - 1)));
  }

 private:
  static constexpr double kRounding = 1.0 / 512;
  uint32_t Spill(int index) const { return index == last_ ? last_spill_ : spill_; }

  int start_;
  int last_;
  uint32_t spill_;
  uint32_t last_spill_;
};

/// Places cells to a fraction of a pixel, so that every repeat looks the same and fractional steps leave no seams.
class Stamper {
 public:
  Stamper(const Tiling& tiling, const Rect& cell_box, bool cells_overlap, Surface& surface)
      : tiling_(tiling), cell_box_(cell_box), cells_overlap_(cells_overlap), surface_(surface), ink_(InkOf(tiling)) {}

  void Stamp(Point corner) {
    if (ink_.IsEmpty()) return;
    const Shift across(corner.x, tiling_.width, cell_box_.Width());
    const Shift down(corner.y, tiling_.height, cell_box_.Height());
    // Beyond the ink, and the pixel after it into which the ink spills, a stamp leaves the surface as it is.
    const IntRect reach{across.Start() + ink_.x0, down.Start() + ink_.y0, across.Start() + ink_.x1 + 1,
                        down.Start() + ink_.y1 + 1};
    const IntRect part =
        Common(Common(surface_.Box(), {across.Start(), down.Start(), across.End(), down.End()}), reach);
    for (int y = part.y0; y < part.y1; ++y) {
      const int v = y - down.Start();
      const auto column = [&](int u) { return down.Apply(v, At(u, v), At(u, v - 1)); };
      Pixel* target = surface_.Edit(part.x0, y, part.Width());
      Pixel before = column(part.x0 - across.Start() - 1);
      for (int u = part.x0 - across.Start(); u < part.x1 - across.Start(); ++u, ++target) {
        const Pixel own = column(u);
        if ((own | before) == kTransparent) continue;
        const Pixel pixel = across.Apply(u, own, std::exchange(before, own));
        *target = cells_overlap_ ? Over(pixel, *target) : Join(pixel, *target);
      }
    }
  }

 private:
  Pixel At(int x, int y) const {
    if (x < 0 || y < 0 || x >= tiling_.width || y >= tiling_.height) return kTransparent;
    return tiling_.cell[static_cast<size_t>(y) * tiling_.width + x];
  }

  /// The pixels of the cell that are not transparent; many cells draw a small mark in a large box.
  static IntRect InkOf(const Tiling& tiling) {
    IntRect ink;
    for (int y = 0; y < tiling.height; ++y) {
      const Pixel* row = tiling.cell + static_cast<size_t>(y) * tiling.width;
      int x0 = 0;
      while (x0 < tiling.width && row[x0] == kTransparent) ++x0;
      if (x0 == tiling.width) continue;
      int x1 = tiling.width;
      while (row[x1 - 1] == kTransparent) --x1;
      ink = Enclose(ink, {x0, y, x1, y + 1});
    }
    return ink;
  }

  const Tiling& tiling_;
  Rect cell_box_;
  bool cells_overlap_;
  Surface& surface_;
  IntRect ink_;
};

double UsableStep(double step, double cell_size) {
  return std::isfinite(step) && step != 0 ? std::abs(step) : cell_size;
}

}  // namespace

std::unique_ptr<Paint> MakeTilingPaint(const Tiling& tiling, const Matrix& matrix, const IntRect& area) {
  constexpr int kLargestSide = 1 << 24;
  const auto from_device = matrix.Inverse();
  if (!tiling.cell || !tiling.bbox || !from_device) return nullptr;
  if (tiling.width <= 0 || tiling.height <= 0 || std::max(tiling.width, tiling.height) > kLargestSide) return nullptr;

  const Rect& bbox = *tiling.bbox;
  const Point step{UsableStep(tiling.step.x, bbox.Width()), UsableStep(tiling.step.y, bbox.Height())};
  const Rect cell_box = matrix.Bounds(bbox);
  // The repeats whose box reaches into the area.
  const Rect seen = from_device->Bounds(ToRect(area));
  const IntRect repeats{Floor((seen.x0 - bbox.x1) / step.x) + 1, Floor((seen.y0 - bbox.y1) / step.y) + 1,
                        Ceil((seen.x1 - bbox.x0) / step.x), Ceil((seen.y1 - bbox.y0) / step.y)};
  if (repeats.IsEmpty()) return nullptr;

  const auto pixels = static_cast<double>(Area(area));
  const double repeat_area = std::abs(matrix.Determinant()) * step.x * step.y;
  const double work = static_cast<double>(Area(repeats)) * std::min((tiling.width + 1.0) * (tiling.height + 1), pixels);
  const bool below_a_pixel = cell_box.Width() < 1 && cell_box.Height() < 1;
  if (below_a_pixel || repeat_area < kSmallestRepeat || work > std::max(kMostOverdraw * pixels, kAlwaysAffordable)) {
    return std::make_unique<ColorPaint>(AverageColor(tiling, cell_box, repeat_area));
  }

  constexpr double kAbutting = 0.999;
  auto paint = std::make_unique<PreparedPaint>(area);
  Stamper stamper(tiling, cell_box, step.x < bbox.Width() * kAbutting || step.y < bbox.Height() * kAbutting,
                  paint->Canvas());
  for (int row = repeats.y0; row < repeats.y1; ++row) {
    for (int column = repeats.x0; column < repeats.x1; ++column) {
      const Point corner = Point{cell_box.x0, cell_box.y0} + matrix.ApplyLinear({column * step.x, row * step.y});
      // A lone cell, often a whole picture, has no neighbour to meet and stays sharp.
      stamper.Stamp(Area(repeats) == 1 ? Point{std::round(corner.x), std::round(corner.y)} : corner);
    }
  }
  return paint;
}

}  // namespace veldomark::raster
