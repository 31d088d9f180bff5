#include "renderer/shapes/outline.h"

#include <agg_curves.h>

#include <array>

namespace veldomark::raster {
namespace {

/// Lines stay within about a twentieth of a pixel of the curve.
constexpr double kCurvePrecision = 4;

Point MapLimited(const Matrix& matrix, Point p) {
  const Point mapped = matrix.Apply(p);
  return {LimitCoordinate(mapped.x), LimitCoordinate(mapped.y)};
}

/// What flattening reuses from one outline to the next on a thread.
struct Scratch {
  std::vector<Point> figure;
  agg::curve4_div curve;
};

/// Out of line, so that a caller finds the thread's copy once instead of at every use.
[[gnu::noinline]] Scratch& ThreadScratch() {
  thread_local Scratch scratch;
  return scratch;
}

void AppendCurve(const std::array<Point, 4>& p, const Rect& relevant, agg::curve4_div& curve,
                 std::vector<Point>& points) {
  Rect hull = kNoExtent;
  for (const Point point : p) hull = hull.Including(point);
  if (Touch(hull, relevant)) {
    // A curve far larger than any surface is drawn less precisely, rather than with ever more lines.
    constexpr double kLargestPrecise = 1e5;
    curve.approximation_scale(kCurvePrecision / std::max(1.0, (hull.Width() + hull.Height()) / kLargestPrecise));
    curve.init(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
    Point point;
    curve.vertex(&point.x, &point.y);  // The start is there already.
    while (!agg::is_stop(curve.vertex(&point.x, &point.y))) points.push_back(point);
  } else {
    points.push_back(p[3]);
  }
}

}  // namespace

void Outline::MoveTo(Point p) {
  if (!IsFinite(p)) return;
  if (!verbs_.empty() && verbs_.back() == Verb::kMove) {
    points_.back() = p;
  } else {
    verbs_.push_back(Verb::kMove);
    points_.push_back(p);
  }
  figure_start_ = p;
}

void Outline::Continue(Point p) {
  if (verbs_.empty()) {
    MoveTo(p);
  } else if (verbs_.back() == Verb::kClose) {
    MoveTo(figure_start_);
  }
}

void Outline::LineTo(Point p) {
  if (!IsFinite(p)) return;
  Continue(p);
  verbs_.push_back(Verb::kLine);
  points_.push_back(p);
}

void Outline::CurveTo(Point control1, Point control2, Point end) {
  if (!IsFinite(control1) || !IsFinite(control2) || !IsFinite(end)) return;
  Continue(control1);
  verbs_.push_back(Verb::kCurve);
  points_.insert(points_.end(), {control1, control2, end});
}

void Outline::Close() {
  if (verbs_.empty() || verbs_.back() == Verb::kClose) return;
  if (verbs_.back() == Verb::kMove) LineTo(figure_start_);  // A closed point is a dot under a round cap.
  verbs_.push_back(Verb::kClose);
}

void Outline::AddRectangle(const Rect& rect) {
  MoveTo({rect.x0, rect.y0});
  LineTo({rect.x1, rect.y0});
  LineTo({rect.x1, rect.y1});
  LineTo({rect.x0, rect.y1});
  Close();
}

void Outline::Append(const Outline& other, const Matrix& matrix) {
  if (other.IsEmpty()) return;
  verbs_.insert(verbs_.end(), other.verbs_.begin(), other.verbs_.end());
  for (const Point p : other.points_) points_.push_back(MapLimited(matrix, p));
  figure_start_ = MapLimited(matrix, other.figure_start_);
}

void Outline::Clear() {
  verbs_.clear();
  points_.clear();
}

Rect Outline::Bounds(const Matrix& matrix) const {
  Rect bounds = kNoExtent;
  for (const Point p : points_) bounds = bounds.Including(MapLimited(matrix, p));
  return bounds;
}

std::optional<Rect> Outline::AsRectangle(const Matrix& matrix) const {
  std::span<const Verb> verbs = verbs_;
  if (!verbs.empty() && verbs.back() == Verb::kMove) verbs = verbs.first(verbs.size() - 1);
  if (!verbs.empty() && verbs.back() == Verb::kClose) verbs = verbs.first(verbs.size() - 1);
  if (verbs.size() != 4 && verbs.size() != 5) return std::nullopt;
  if (!std::ranges::all_of(verbs.subspan(1), [](Verb verb) { return verb == Verb::kLine; })) return std::nullopt;
  if (verbs.size() == 5 && points_[4] != points_[0]) return std::nullopt;

  std::array<Point, 4> p;
  for (size_t i = 0; i < p.size(); ++i) p[i] = MapLimited(matrix, points_[i]);
  const auto same = [](double a, double b) { return std::abs(a - b) < 1e-3; };
  const bool across_first =
      same(p[0].y, p[1].y) && same(p[1].x, p[2].x) && same(p[2].y, p[3].y) && same(p[3].x, p[0].x);
  const bool down_first = same(p[0].x, p[1].x) && same(p[1].y, p[2].y) && same(p[2].x, p[3].x) && same(p[3].y, p[0].y);
  if (!across_first && !down_first) return std::nullopt;
  Rect rect = kNoExtent;
  rect = rect.Including(p[0]);
  rect = rect.Including(p[2]);
  return rect;
}

void Flatten(const Outline& outline, const Matrix& matrix, const Rect& relevant, PolylineSink& sink) {
  Scratch& scratch = ThreadScratch();
  std::vector<Point>& figure = scratch.figure;
  figure.clear();
  const auto finish = [&](bool closed) {
    if (figure.size() > 1) sink.Polyline(figure, closed);
    figure.clear();
  };
  const Point* next = outline.Points().data();
  const auto take = [&] { return MapLimited(matrix, *next++); };
  for (const Outline::Verb verb : outline.Verbs()) {
    switch (verb) {
      case Outline::Verb::kMove:
        finish(false);
        [[fallthrough]];
      case Outline::Verb::kLine:
        figure.push_back(take());
        break;
      case Outline::Verb::kCurve:
        AppendCurve({figure.back(), take(), take(), take()}, relevant, scratch.curve, figure);
        break;
      case Outline::Verb::kClose:
        finish(true);
        break;
    }
  }
  finish(false);
}

}  // namespace veldomark::raster
