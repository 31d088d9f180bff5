/*
 * Builds an object's four corners from a matrix, a box or bounds, and measures them. The upright
 * box around the corners yields the centre, and both angle measures are taken relative to that
 * centre.
 */
#include "app/editing/content/corners.h"

#include <cmath>

namespace veldomark::app {
namespace {

Point Midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

double DirectionDegrees(Point from, Point to) { return RadiansToDegrees(std::atan2(to.y - from.y, to.x - from.x)); }

double Distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The remainder of fmod keeps the sign of its input, so a negative one gets a turn added: -180
// becomes 180, while 450 becomes 90.
double IntoFullTurn(double degrees) {
  const double reduced = std::fmod(degrees, 360.0);
  return reduced < 0 ? reduced + 360 : reduced;
}

}  // namespace

Corners Corners::OfMatrix(const Matrix& m) {
  return {m.Apply({0, 1}), m.Apply({1, 1}), m.Apply({1, 0}), m.Apply({0, 0})};
}

Corners Corners::OfBox(const Rect& box) {
  const Rect r = box.Normalized();
  return {{r.x0, r.y1}, {r.x1, r.y1}, {r.x1, r.y0}, {r.x0, r.y0}};
}

Corners Corners::OfBounds(double left, double top, double width, double height) {
  return {{left, top}, {left + width, top}, {left + width, top - height}, {left, top - height}};
}

Rect Corners::Box() const {
  Rect box{top_left.x, top_left.y, top_left.x, top_left.y};
  for (const Point p : Points()) box = box.Including(p);
  return box;
}

Point Corners::Centre() const {
  const Rect box = Box();
  return {box.x0 + box.Width() / 2, box.y0 + box.Height() / 2};
}

bool Corners::Matches(const Corners& other, double tolerance) const {
  const auto mine = Points(), theirs = other.Points();
  for (std::size_t i = 0; i < mine.size(); ++i) {
    // Written as a negated test so that a NaN coordinate, whose comparison is false, counts as a
    // mismatch.
    if (!(std::abs(mine[i].x - theirs[i].x) <= tolerance && std::abs(mine[i].y - theirs[i].y) <= tolerance)) {
      return false;
    }
  }
  return true;
}

double UprightAngle(const Corners& corners) {
  // Up is 90 degrees in page space, hence the subtraction: after a quarter turn counterclockwise
  // the top edge lies at 180, which gives 90.
  return IntoFullTurn(DirectionDegrees(corners.Centre(), Midpoint(corners.top_left, corners.top_right)) - 90);
}

CornerGeometry ComputeCornerGeometry(const Corners& corners) {
  const Rect box = corners.Box();
  CornerGeometry g;
  g.left = box.x0;
  g.right = box.x1;
  g.smallest_y = box.y0;
  g.largest_y = box.y1;
  g.centre = {box.x0 + box.Width() / 2, box.y0 + box.Height() / 2};
  const Point right_middle = Midpoint(corners.top_right, corners.bottom_right);
  // Upright gives 180 and so 0. In page space this grows clockwise, unlike UprightAngle: 30
  // degrees clockwise points at 150 and gives 30, 30 counterclockwise points at -150 and gives
  // 330.
  g.angle = std::abs(DirectionDegrees(right_middle, g.centre) - 180);
  g.width = Distance(corners.top_left, corners.top_right);
  g.height = Distance(corners.top_left, corners.bottom_left);
  return g;
}

}  // namespace veldomark::app
