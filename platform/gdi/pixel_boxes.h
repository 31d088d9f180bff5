// The areas of a page that cannot be drawn as vectors, and are covered with bitmaps at the end.
#pragma once

#include <vector>

#include "platform/system/geometry.h"

namespace veldomark {

/// Every pixel that the rectangle reaches into by more than a rounding error.
IntRect EnclosingPixels(const Rect& rect);
constexpr Rect ToRect(const IntRect& box) { return {1.0 * box.x0, 1.0 * box.y0, 1.0 * box.x1, 1.0 * box.y1}; }

/// A short list of boxes that do not overlap.
class PixelBoxes {
 public:
  /// Boxes are cut to `device`.
  explicit PixelBoxes(const IntRect& device) : device_(device) {}

  /// Whether what lies in `bounds` need not be drawn: it is inside one box, or not on the device at all.
  bool Covers(const Rect& bounds) const;
  /// Boxes that fill most of their common rectangle are joined, and too many become one.
  void Add(const Rect& bounds);
  void Clear() { boxes_.clear(); }

  const std::vector<IntRect>& Boxes() const { return boxes_; }
  /// Empty without a box.
  IntRect Union() const;

 private:
  IntRect Adjusted(const Rect& bounds) const;
  void Insert(const IntRect& box);
  bool MergeNewest();

  IntRect device_;
  std::vector<IntRect> boxes_;  ///< The newest first.
};

}  // namespace veldomark
