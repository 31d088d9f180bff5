/*
 * Collects a path as a flat list of steps, which can be transformed, joined to another path and
 * finally written to a painter. A curve takes up three steps, two control points and then its end,
 * and WriteTo looks back from the end to find the other two. Arcs are turned into such curves.
 */
#include "engine/content/metafile/outline.h"

#include "engine/content/painter.h"

namespace veldomark::metafile {

Point PointOnEllipse(Point center, Point radii, double angle) {
  return center + Point{radii.x * std::cos(angle), radii.y * std::sin(angle)};
}

Outline Outline::Box(const Rect& box) {
  Outline outline;
  outline.LinesTo({{{box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}}});
  outline.Close();
  return outline;
}

void Outline::LinesTo(std::span<const Point> points) {
  for (const Point point : points) LineTo(point);
}

void Outline::CurvesTo(std::span<const Point> points) {
  // The division drops an incomplete group at the end: of 7 points, 6 are used.
  for (size_t i = 0; i < points.size() / 3 * 3; ++i)
    steps_.push_back({i % 3 == 2 ? Verb::kCurve : Verb::kControl, points[i]});
}

void Outline::ArcTo(Point center, Point radii, double start, double sweep) {
  constexpr double kQuarter = std::numbers::pi / 2;
  // Beyond a full turn, one turn and the remainder are enough to cover the ellipse and still stop
  // at the right angle: a sweep of 5 pi becomes 3 pi.
  if (std::abs(sweep) > 4 * kQuarter) sweep = std::copysign(4 * kQuarter, sweep) + std::fmod(sweep, 4 * kQuarter);
  // One curve for each started quarter turn. The small subtraction keeps an exact quarter from
  // being split in two by rounding.
  const int pieces = ClampToInt(std::ceil(std::abs(sweep) / kQuarter - 1e-9), 1);
  // The length of the control handles for a radius of 1, about 0.5523 for a quarter turn. It is
  // negative for a negative sweep, which turns the handles round as well.
  const double step = sweep / pieces, handle = 4.0 / 3 * std::tan(step / 4);
  LineTo(PointOnEllipse(center, radii, start));
  for (int i = 0; i < pieces; ++i) {
    const double from = start + i * step, to = from + step;
    const Point first = PointOnEllipse(center, radii, from), last = PointOnEllipse(center, radii, to);
    // A quarter turn from a point's angle is the direction of the tangent there, so both control
    // points lie on the tangents at the ends.
    CurvesTo({{PointOnEllipse(first, radii * handle, from + kQuarter),
               PointOnEllipse(last, radii * handle, to - kQuarter), last}});
  }
}

void Outline::Close() {
  if (!IsEmpty()) steps_.push_back({Verb::kClose, {}});
}

void Outline::Append(const Outline& other, bool continued) {
  // After a close there is no open figure to extend, so the move is kept. When true, the flag
  // counts as 1 below and skips the first step.
  const bool drops_move = continued && !IsEmpty() && !other.IsEmpty() && steps_.back().verb != Verb::kClose;
  steps_.insert(steps_.end(), other.steps_.begin() + drops_move, other.steps_.end());
}

Outline Outline::Transformed(const Matrix& matrix) && {
  for (Step& step : steps_) step.point = matrix.Apply(step.point);
  return std::move(*this);
}

void Outline::WriteTo(TPDFPainter& painter) const {
  for (size_t i = 0; i < steps_.size(); ++i) {
    const auto [x, y] = steps_[i].point;
    switch (steps_[i].verb) {
      case Verb::kMove:
        i == 0 ? painter.StartPath(x, y) : painter.MovePath(x, y);
        break;
      case Verb::kLine:
        painter.AddLineToPath(x, y);
        break;
      case Verb::kControl:
        break;
      case Verb::kCurve: {
        // CurvesTo adds steps in whole groups of three, so the two before a curve's end are its
        // control points.
        const Point first = steps_[i - 2].point, second = steps_[i - 1].point;
        painter.AddCurveToPath(first.x, first.y, second.x, second.y, x, y);
        break;
      }
      case Verb::kClose:
        painter.ClosePath();
        break;
    }
  }
}

}  // namespace veldomark::metafile
