// The frame of a turned line of text, in which its runs are level.
#pragma once

#include <cmath>
#include <optional>

#include "app/editing/content/corners.h"
#include "platform/system/geometry.h"

namespace veldomark::app {

/// A turned line's own frame: along its baseline from its origin, and up from it.
struct LineFrame {
  Point origin;
  double cos = 1;
  double sin = 0;

  static std::optional<LineFrame> Of(const Corners& c) {
    const double dx = c.bottom_right.x - c.bottom_left.x, dy = c.bottom_right.y - c.bottom_left.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) return std::nullopt;
    return LineFrame{c.bottom_left, dx / length, dy / length};
  }
  Point In(Point p) const {
    const double x = p.x - origin.x, y = p.y - origin.y;
    return {x * cos + y * sin, y * cos - x * sin};
  }
  Point Out(Point p) const { return {origin.x + p.x * cos - p.y * sin, origin.y + p.x * sin + p.y * cos}; }
  /// The corners in this frame, when they are a box of it: a text that runs the same way.
  std::optional<Rect> BoxOf(const Corners& c) const {
    const Point bl = In(c.bottom_left), br = In(c.bottom_right), tl = In(c.top_left);
    if (std::abs(br.y - bl.y) > kTurnedTolerance || std::abs(tl.x - bl.x) > kTurnedTolerance || br.x <= bl.x)
      return std::nullopt;
    return Rect{bl.x, bl.y, br.x, tl.y};
  }

  /// Turned corners are computed, so they meet only within a little more than level ones.
  static constexpr double kTurnedTolerance = 0.05;
};

}  // namespace veldomark::app
