// A polygon that is an upright rectangle, scanned with AGG's arithmetic but without its cells.
#pragma once

#include <optional>
#include <span>
#include <utility>

#include "renderer/geometry.h"

namespace veldomark::raster {

/// A rectangle in AGG's fixed point (a 256th of a pixel), relative to the corner of a limit that holds it.
struct UprightRectangle {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  /// +1 when the left side runs down the rows (towards larger y), -1 when it runs up: AGG's coverage of a pixel
  /// rounds the two ways differently.
  int direction = 1;

  /// The polygon, closed, when its points lie on the four corners of one upright rectangle, each once in turn round it
  /// (a point may repeat in place), whose part within `size` from the origin has some area: that part, as AGG's
  /// clipping leaves it.
  static std::optional<UprightRectangle> Find(std::span<const Point> points, Point origin, const IntRect& size);

  /// The pixels whose cells AGG's rasterizer would make, relative to the limit's corner, as `BoundsOfCells` finds them.
  IntRect CellBounds() const { return {x0 >> kShift, y0 >> kShift, (x1 >> kShift) + 1, (y1 >> kShift) + 1}; }

  /// Hands the rows to `scanline` as AGG's sweep would: the cells and spans of each row that has any, in order of y,
  /// and each row so finished. A row like the one before is only finished again, with the spans that it left.
  template <class Scanline>
  void Sweep(Scanline& scanline) const;

  static constexpr int kShift = 8;
  static constexpr int kScale = 1 << kShift;

 private:
  /// AGG's `calculate_alpha` with its gamma left as it is: the rule is of no account for one rectangle.
  static unsigned Alpha(int area) {
    int cover = area >> (2 * kShift + 1 - 8);
    if (cover < 0) cover = -cover;
    return static_cast<unsigned>(std::min(cover, 255));
  }
};

template <class Scanline>
void UprightRectangle::Sweep(Scanline& scanline) const {
  const int left = x0 >> kShift, right = x1 >> kShift;
  const int left_fraction = x0 & (kScale - 1), right_fraction = x1 & (kScale - 1);
  int last_height = -1;  // Rows that the rectangle covers as far down give the same spans: the rows inside it.
  for (int y = y0 >> kShift; y <= (y1 - 1) >> kShift; ++y) {
    // The cells of the left side and of the right, the only two of the row, and the span between them.
    const int height = std::min(y1, (y + 1) << kShift) - std::max(y0, y << kShift);
    if (height == std::exchange(last_height, height)) {
      if (scanline.num_spans()) scanline.finalize(y);
      continue;
    }
    const int cover = direction * height;
    const int left_area = 2 * left_fraction * cover;
    const int right_area = -2 * right_fraction * cover;
    scanline.reset_spans();
    if (left == right) {
      if (const int area = left_area + right_area; area != 0) {
        if (const unsigned alpha = Alpha(-area)) scanline.add_cell(left, alpha);
      }
    } else {
      int x = left;
      if (left_area != 0) {
        if (const unsigned alpha = Alpha((cover << (kShift + 1)) - left_area)) scanline.add_cell(left, alpha);
        ++x;
      }
      if (right > x) {
        if (const unsigned alpha = Alpha(cover << (kShift + 1))) scanline.add_span(x, right - x, alpha);
      }
      if (right_area != 0) {
        if (const unsigned alpha = Alpha(-right_area)) scanline.add_cell(right, alpha);
      }
    }
    if (scanline.num_spans()) scanline.finalize(y);
  }
}

}  // namespace veldomark::raster
