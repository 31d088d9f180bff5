/*
 * Builds paths as parallel lists of points and types, and turns curves into lines on request.
 * Points are added through Add, which bounds their coordinates, while ContinueFigure sees to it
 * that lines and curves have a start point. Flattened replays the path into a Flattener, which
 * relies on that start when it looks back at the last point.
 */
#include "platform/gdi/device_path.h"

#include "platform/system/numbers.h"

namespace veldomark {
namespace {

double WithinReach(double value) {
  // NaN needs its own case, since clamp would let it through.
  return std::isnan(value) ? 0 : std::clamp(value, -DevicePath::kReach, DevicePath::kReach);
}

struct Flattener {
  void MoveTo(Point p) { figures.push_back({{p}}); }
  void LineTo(Point p) { figures.back().points.push_back(p); }
  void Close() { figures.back().closed = true; }

  void CurveTo(Point a, Point b, Point end) {
    constexpr int kMostSteps = 100;
    const Point start = figures.back().points.back();
    const Point first = start - a * 2 + b, second = a - b * 2 + end;
    const double bend = std::max(std::hypot(first.x, first.y), std::hypot(second.x, second.y));
    // With n lines the error is at most 0.75 * bend / n², solved here for n: a bend of 12 and a
    // tolerance of 0.25 give 6 steps. Beyond the cap of 100, very large curves may stray further
    // than the tolerance.
    const int steps = ClampToInt(std::ceil(std::sqrt(0.75 * bend / tolerance)), 1, kMostSteps);
    for (int step = 1; step <= steps; ++step) {
      const double t = 1.0 * step / steps, u = 1 - t;
      LineTo(start * (u * u * u) + a * (3 * u * u * t) + b * (3 * u * t * t) + end * (t * t * t));
    }
  }

  double tolerance;
  std::vector<Polyline> figures;
};

}  // namespace

DevicePath DevicePath::Rectangle(const Rect& rect) {
  DevicePath path;
  path.MoveTo({rect.x0, rect.y0});
  path.LineTo({rect.x1, rect.y0});
  path.LineTo({rect.x1, rect.y1});
  path.LineTo({rect.x0, rect.y1});
  path.Close();
  return path;
}

void DevicePath::Add(Point p, uint8_t type) {
  points_.push_back({WithinReach(p.x), WithinReach(p.y)});
  types_.push_back(type);
}

void DevicePath::MoveTo(Point p) {
  figure_start_ = p;
  Add(p, kStart);
}

void DevicePath::ContinueFigure(Point fallback) {
  if (IsEmpty()) return MoveTo(fallback);
  // After a close, drawing goes on from the start of the closed figure, which needs a start point
  // of its own in the lists.
  if (types_.back() & kCloses) MoveTo(figure_start_);
}

void DevicePath::LineTo(Point p) {
  ContinueFigure(p);
  Add(p, kLine);
}

void DevicePath::CurveTo(Point a, Point b, Point end) {
  ContinueFigure(a);
  for (const Point p : {a, b, end}) Add(p, kBezier);
}

void DevicePath::Close() {
  if (!IsEmpty()) types_.back() |= kCloses;
}

Rect DevicePath::Bounds() const {
  if (IsEmpty()) return {};
  Rect bounds{points_[0].x, points_[0].y, points_[0].x, points_[0].y};
  for (const Point p : points_) bounds = bounds.Including(p);
  return bounds;
}

std::optional<Rect> DevicePath::AsRectangle() const {
  constexpr size_t kCorners = 4;
  const bool returns = points_.size() == kCorners + 1 && points_.back() == points_.front();
  if (points_.size() != kCorners && !returns) return std::nullopt;
  // Rejects curves and second figures. A closing flag is not required, so four open corners count
  // as well.
  if (!std::all_of(types_.begin() + 1, types_.end(), [](uint8_t type) { return (type & ~kCloses) == kLine; })) {
    return std::nullopt;
  }
  const Point a = points_[0], b = points_[1], c = points_[2], d = points_[3];
  // The first side may run across or down: (0,0), (4,0), (4,3), (0,3) passes the first test, and
  // the same corners in the other direction pass the second.
  const bool upright = (b == Point{c.x, a.y} && d == Point{a.x, c.y}) || (b == Point{a.x, c.y} && d == Point{c.x, a.y});
  return upright ? std::optional(Bounds()) : std::nullopt;
}

std::vector<Polyline> DevicePath::Flattened(double tolerance) const {
  Flattener flattener{tolerance};
  Replay(flattener);
  return std::move(flattener.figures);
}

}  // namespace veldomark
