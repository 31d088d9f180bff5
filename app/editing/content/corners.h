// The four corners of a page object, and the measures that the inspector derives from them.
#pragma once

#include <array>

#include "platform/system/geometry.h"

namespace veldomark::app {

/// Clockwise from the top-left corner. Which way "top" lies is the frame's: in page space (y up) it is the larger y.
struct Corners {
  Point top_left;
  Point top_right;
  Point bottom_right;
  Point bottom_left;

  std::array<Point, 4> Points() const { return {top_left, top_right, bottom_right, bottom_left}; }
  /// The unit square taken through `m`, as an image or a rectangle is placed.
  static Corners OfMatrix(const Matrix& m);
  /// The upright box of the points, in page space.
  static Corners OfBox(const Rect& box);
  /// From a left, top, width and height in page space, as fields and annotations give their bounds.
  static Corners OfBounds(double left, double top, double width, double height);

  Rect Box() const;
  /// Whether the object stands level, left to right, as an unturned text line does.
  bool Upright() const {
    return bottom_left.y == bottom_right.y && top_left.x == bottom_left.x && bottom_left.x < bottom_right.x;
  }
  Point Centre() const;
  /// Every coordinate within `tolerance` of the other's.
  bool Matches(const Corners& other, double tolerance) const;
  friend bool operator==(const Corners&, const Corners&) = default;
};

/// The rotation of an object in degrees, 0 when upright: the direction from its centre to the middle of its top edge.
double UprightAngle(const Corners& corners);

/// What the inspector shows of measured corners: the upright box, its centre, the object's width, height and angle.
struct CornerGeometry {
  double left = 0;
  double right = 0;
  /// The smallest y of the corners: the top in a y-down frame, the bottom in page space.
  double smallest_y = 0;
  double largest_y = 0;
  Point centre;
  double width = 0;
  double height = 0;
  double angle = 0;
};

/// Width is the length of the top edge, height that of the left edge; the angle is measured from the middle of the
/// right edge to the centre, as a turned object's inspector row shows it.
CornerGeometry ComputeCornerGeometry(const Corners& corners);

}  // namespace veldomark::app
