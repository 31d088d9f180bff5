// Planes of coverage: the clip and the soft mask.
#pragma once

#include <array>
#include <memory>

#include "renderer/buffer.h"
#include "renderer/shapes/shape.h"

namespace veldomark::raster {

class Surface;

/// One byte for each pixel of a box; starts as zeros.
class Mask {
 public:
  explicit Mask(const IntRect& box);

  const IntRect& Box() const { return box_; }
  uint8_t* At(int x, int y) { return bytes_.As<uint8_t>() + Offset(x, y); }
  const uint8_t* At(int x, int y) const { return bytes_.As<uint8_t>() + Offset(x, y); }
  /// Adds the coverage of a shape that lies within the box, saturating.
  void Add(Shape& shape);

 private:
  size_t Offset(int x, int y) const { return static_cast<size_t>(y - box_.y0) * box_.Width() + (x - box_.x0); }

  IntRect box_;
  Buffer bytes_;
};

/// A box, and within it an optional mask that saved states share.
struct Clip {
  IntRect box;
  std::shared_ptr<const Mask> mask;

  void Intersect(const IntRect& other) { box = Common(box, other); }
  /// The shape must lie within the box.
  void Intersect(Shape& shape);
};

class SoftMask {
 public:
  enum class Source { kAlpha, kLuminosity };
  using Transfer = std::array<uint8_t, 256>;

  SoftMask(const Surface& group, Source source, const Transfer& transfer);

  /// The values of any run of pixels.
  void Read(int x, int y, int count, uint8_t* out) const;
  /// The part of `area` where anything can show.
  IntRect Visible(const IntRect& area) const { return outside_ == 0 ? Common(area, values_.Box()) : area; }

 private:
  Mask values_;
  uint8_t outside_;
};

}  // namespace veldomark::raster
