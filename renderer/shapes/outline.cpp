#include "renderer/shapes/outline.h"

#include <array>
#include <cmath>
#include <utility>

namespace veldomark::raster {
namespace {

/// Lines stay within about a twentieth of a pixel of the curve.
constexpr double kCurvePrecision = 4;

Point MapLimited(const Matrix& matrix, Point p) {
  const Point mapped = matrix.Apply(p);
  return {LimitCoordinate(mapped.x), LimitCoordinate(mapped.y)};
}

/// Cubic curves become lines by halving them until each piece is flat enough, the way AGG's `curve4_div` does with
/// neither an angle tolerance nor a cusp limit: to the very same points, since the picture depends on them, but with
/// its recursion as a loop over a stack of pieces that share their ends, and the points written straight into the
/// figure.
class CurveFlattener {
 public:
  /// Pieces lie within `tolerance` of the curve, in the units of its points.
  void Flatten(const std::array<Point, 4>& curve, double tolerance, std::vector<Point>& points) {
    tolerance_square_ = tolerance * tolerance;
    // The piece on top runs backwards from arc[3] to arc[0]; the one under it from arc[0] to arc[-3], and so on.
    Point* arc = arcs_.data();
    unsigned* level = levels_.data();
    arc[3] = curve[0];
    arc[2] = curve[1];
    arc[1] = curve[2];
    arc[0] = curve[3];
    *level = 0;
    while (true) {
      if (*level <= kMostHalvings && !TryEnd(arc, points)) {
        Halve(arc);
        arc += 3;
        const unsigned deeper = *level + 1;
        *level = deeper;    // the second half
        *++level = deeper;  // the first
        continue;
      }
      if (level == levels_.data()) break;
      arc -= 3;
      --level;
    }
    points.push_back(curve[3]);
  }

 private:
  /// As many halvings as AGG allows; a piece deeper than that adds no point.
  static constexpr unsigned kMostHalvings = 32;
  static constexpr double kCollinear = 1e-30;

  static Point Middle(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
  static double SquareDistance(Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return dx * dx + dy * dy;
  }

  /// Splits the piece arc[3] to arc[0] into arc[6] to arc[3] and arc[3] to arc[0].
  static void Halve(Point* arc) {
    const Point p12 = Middle(arc[3], arc[2]);
    const Point p23 = Middle(arc[2], arc[1]);
    const Point p34 = Middle(arc[1], arc[0]);
    const Point p123 = Middle(p12, p23);
    const Point p234 = Middle(p23, p34);
    arc[6] = arc[3];
    arc[5] = p12;
    arc[4] = p123;
    arc[3] = Middle(p123, p234);
    arc[2] = p234;
    arc[1] = p34;
  }

  /// Whether the piece arc[3] to arc[0] is flat enough to end; if so, adds the point that stands for it, if it needs
  /// one. The points are read where they lie rather than taken by value, which would copy them at every piece for the
  /// rare call below.
  bool TryEnd(const Point* arc, std::vector<Point>& points) const {
    const Point p1 = arc[3];
    const Point p2 = arc[2];
    const Point p3 = arc[1];
    const Point p4 = arc[0];
    const double dx = p4.x - p1.x;
    const double dy = p4.y - p1.y;
    const double d2 = std::fabs((p2.x - p4.x) * dy - (p2.y - p4.y) * dx);
    const double d3 = std::fabs((p3.x - p4.x) * dy - (p3.y - p4.y) * dx);
    const bool off2 = d2 > kCollinear;
    const bool off3 = d3 > kCollinear;
    if (!off2 && !off3) return TryEndCollinear(arc, points);
    const double deviation = off2 && off3 ? d2 + d3 : off2 ? d2 : d3;
    if (deviation * deviation > tolerance_square_ * (dx * dx + dy * dy)) return false;
    points.push_back(Middle(p2, p3));
    return true;
  }

  /// `TryEnd` for a piece whose control points are on the line through its ends, or whose ends meet.
  [[gnu::noinline]] bool TryEndCollinear(const Point* arc, std::vector<Point>& points) const {
    const Point p1 = arc[3];
    const Point p2 = arc[2];
    const Point p3 = arc[1];
    const Point p4 = arc[0];
    const double dx = p4.x - p1.x;
    const double dy = p4.y - p1.y;
    double d2;
    double d3;
    double k = dx * dx + dy * dy;
    if (k == 0) {
      d2 = SquareDistance(p1, p2);
      d3 = SquareDistance(p4, p3);
    } else {
      k = 1 / k;
      d2 = k * ((p2.x - p1.x) * dx + (p2.y - p1.y) * dy);
      d3 = k * ((p3.x - p1.x) * dx + (p3.y - p1.y) * dy);
      if (d2 > 0 && d2 < 1 && d3 > 0 && d3 < 1) return true;  // 1---2---3---4: the ends say it all.
      d2 = DistanceToLine(p2, d2, p1, p4);
      d3 = DistanceToLine(p3, d3, p1, p4);
    }
    const bool second_is_farther = d2 > d3;
    if ((second_is_farther ? d2 : d3) >= tolerance_square_) return false;
    points.push_back(second_is_farther ? p2 : p3);
    return true;
  }

  /// The square distance from `q`, at `t` along the line from `start` to `end`, to that line or its nearer end.
  static double DistanceToLine(Point q, double t, Point start, Point end) {
    if (t <= 0) return SquareDistance(start, q);
    if (t >= 1) return SquareDistance(end, q);
    return SquareDistance({start.x + t * (end.x - start.x), start.y + t * (end.y - start.y)}, q);
  }

  double tolerance_square_ = 0;
  /// Each halving leaves one piece more, three points further up.
  std::array<Point, 3 * (kMostHalvings + 1) + 4> arcs_;
  std::array<unsigned, kMostHalvings + 2> levels_;
};

/// What flattening reuses from one outline to the next on a thread.
struct Scratch {
  std::vector<Point> figure;
  CurveFlattener curve;
};

/// Out of line, so that a caller finds the thread's copy once instead of at every use.
[[gnu::noinline]] Scratch& ThreadScratch() {
  thread_local Scratch scratch;
  return scratch;
}

/// A curve far larger than any surface is drawn less precisely, rather than with ever more lines.
constexpr double kLargestPrecise = 1e5;

/// Where the curves of an outline may lie.
enum class Reach {
  kAnywhere,  ///< Curves outside the relevant rect become lines, and vast ones are drawn less precisely.
  kWithin,    ///< Every curve lies within the relevant rect, which is small enough to be drawn precisely throughout.
};

template <Reach kReach>
void AppendCurve(const std::array<Point, 4>& p, const Rect& relevant, CurveFlattener& curve,
                 std::vector<Point>& points) {
  if constexpr (kReach == Reach::kWithin) {
    curve.Flatten(p, 0.5 / kCurvePrecision, points);
  } else {
    Rect hull = kNoExtent;
    for (const Point point : p) hull = hull.Including(point);
    if (Touch(hull, relevant)) {
      const double scale = kCurvePrecision / std::max(1.0, (hull.Width() + hull.Height()) / kLargestPrecise);
      curve.Flatten(p, 0.5 / scale, points);
    } else {
      points.push_back(p[3]);
    }
  }
}

template <Reach kReach>
void FlattenOutline(const Outline& outline, const Matrix& matrix, const Rect& relevant, PolylineSink& sink) {
  Scratch& scratch = ThreadScratch();
  std::vector<Point>& figure = scratch.figure;
  figure.clear();
  const auto finish = [&](bool closed) {
    if (figure.size() > 1) sink.Polyline(figure, closed);
    figure.clear();
  };
  const Point* next = outline.Points().data();
  // Within a limit inside the limits of coordinates, the points need none.
  const auto take = [&] { return kReach == Reach::kWithin ? matrix.Apply(*next++) : MapLimited(matrix, *next++); };
  for (const Outline::Verb verb : outline.Verbs()) {
    switch (verb) {
      case Outline::Verb::kMove:
        finish(false);
        [[fallthrough]];
      case Outline::Verb::kLine:
        figure.push_back(take());
        break;
      case Outline::Verb::kCurve:
        AppendCurve<kReach>({figure.back(), take(), take(), take()}, relevant, scratch.curve, figure);
        break;
      case Outline::Verb::kClose:
        finish(true);
        break;
    }
  }
  finish(false);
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
  FlattenOutline<Reach::kAnywhere>(outline, matrix, relevant, sink);
}

void FlattenWithin(const Outline& outline, const Matrix& matrix, const Rect& limit, PolylineSink& sink) {
  // The hull of each curve lies within the limit, so every curve is relevant, and no larger than the limit, which is
  // drawn precisely; and no point reaches the limits of coordinates: what Flatten would find of each, known beforehand.
  const bool precise = (limit.Width() + limit.Height()) / kLargestPrecise <= 1;
  const bool limited = -kMaxCoordinate < limit.x0 && limit.x1 < kMaxCoordinate && -kMaxCoordinate < limit.y0 &&
                       limit.y1 < kMaxCoordinate;
  if (!precise || !limited) return Flatten(outline, matrix, limit, sink);
  FlattenOutline<Reach::kWithin>(outline, matrix, limit, sink);
}

}  // namespace veldomark::raster
