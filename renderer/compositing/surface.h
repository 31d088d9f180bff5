// A rectangle of pixels that costs only as much as is drawn on it.
#pragma once

#include <vector>

#include "renderer/buffer.h"
#include "renderer/pixel.h"

namespace veldomark::raster {

/// Each row remembers the one stretch that has been drawn on. The rest is blank: never written, and never read.
class Surface {
 public:
  struct Stretch {
    int x0 = 0;
    int x1 = 0;
    bool IsEmpty() const { return x1 <= x0; }
  };

  explicit Surface(const IntRect& box);

  const IntRect& Box() const { return box_; }
  Pixel Blank() const { return blank_; }
  /// Makes the whole surface blank, and `color` what blank means.
  void Clear(Pixel color);

  /// `count` pixels to draw on, which must lie within the box.
  Pixel* Edit(int x, int y, int count) {
    const Stretch& drawn = rows_[y - box_.y0];
    if (x < drawn.x0 || x + count > drawn.x1) Extend(y, {x, x + count});
    return At(x, y);
  }
  /// Copies pixels out, from anywhere; those outside the box are blank.
  void Read(int x, int y, int count, Pixel* out) const;

  /// The part of [x0, x1) in row `y` that is not blank, and that `At` may therefore be asked for.
  Stretch Drawn(int y, int x0, int x1) const;
  IntRect DrawnBounds() const;
  const Pixel* At(int x, int y) const { return pixels_.As<Pixel>() + Offset(x, y); }

 private:
  size_t Offset(int x, int y) const { return static_cast<size_t>(y - box_.y0) * box_.Width() + (x - box_.x0); }
  Pixel* At(int x, int y) { return pixels_.As<Pixel>() + Offset(x, y); }
  void Extend(int y, Stretch wanted);

  IntRect box_;
  Buffer pixels_;
  std::vector<Stretch> rows_;
  Pixel blank_ = kTransparent;
};

/// Writes the `area` of the surface as seen over white, to rows of BGR or BGRA that lie `stride` bytes apart.
void DeliverOverWhite(const Surface& surface, const IntRect& area, uint8_t* top_row, ptrdiff_t stride,
                      int bytes_per_pixel);

}  // namespace veldomark::raster
