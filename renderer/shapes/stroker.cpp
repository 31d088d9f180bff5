/*
 * Turns an outline and a pen into polygons that cover the stroke. AddStroke flattens the outline
 * in pen space and sends its figures to Widener, by way of Dasher if the pen has dashes; Widener
 * runs AGG's stroke generator and adds the result to the shape in device space. Both set up the
 * thread's shared generators when they are constructed, so a thread works on one stroke at a time.
 */
#include "renderer/shapes/stroker.h"

#include <agg_vcgen_dash.h>
#include <agg_vcgen_stroke.h>

#include <utility>

namespace veldomark::raster {
namespace {

// Lengths are in pen space: user space, scaled so that its unit is at most a pixel.
constexpr double kDotLength = 1e-3;  // AGG drops segments of no length, whose caps must show.
constexpr double kShortestPeriod = 0.1;
// Counted in periods of the pattern and shared by all figures of a stroke. A pen 40 pixels wide
// gets 500,000 / (40 / 4) = 50,000.
constexpr double kMostDashes = 500'000;
constexpr double kOrdinaryWidth = 4;  // A wider pen's dashes cost more, so it gets fewer.
constexpr double kWidestPen = 1e7;
constexpr double kRoundPrecision = 2;

double DeviceWidth(const Pen& pen, double scale) { return Limit(std::abs(pen.width) * scale, 0, kWidestPen); }

/// The generators keep their memory from one stroke to the next.
struct Generators {
  agg::vcgen_stroke stroke;
  agg::vcgen_dash dash;
  // Kept apart from `polygon`, because a dash in here is still being read while its stroke is
  // built there.
  std::vector<Point> dash_points;
  std::vector<Point> polygon;
};

template <typename Generator>
void Feed(Generator& generator, std::span<const Point> points, bool closed, const Matrix& matrix) {
  generator.remove_all();
  unsigned command = agg::path_cmd_move_to;
  for (const Point p : points) {
    const Point mapped = matrix.Apply(p);
    generator.add_vertex(mapped.x, mapped.y, std::exchange(command, agg::path_cmd_line_to));
  }
  if (closed) generator.add_vertex(0, 0, unsigned{agg::path_cmd_end_poly} | unsigned{agg::path_flags_close});
  generator.rewind(0);
}

/// Hands each figure that the generator makes to `sink`.
template <typename Generator>
void Drain(Generator& generator, const Matrix& matrix, std::vector<Point>& figure, PolylineSink& sink) {
  figure.clear();
  for (unsigned command = agg::path_cmd_move_to; !agg::is_stop(command);) {
    Point p;
    command = generator.vertex(&p.x, &p.y);
    // Whatever is not a line ends the figure. A move then starts the next one with its point,
    // while an end or a stop carries none.
    if (!agg::is_line_to(command)) {
      if (figure.size() > 1) sink.Polyline(figure, false);
      figure.clear();
    }
    if (!agg::is_vertex(command)) continue;
    p = matrix.Apply(p);
    figure.push_back({LimitCoordinate(p.x), LimitCoordinate(p.y)});
  }
}

bool IsDot(std::span<const Point> points) {
  return std::ranges::all_of(points,
                             [&](Point p) { return std::abs(p.x - points[0].x) + std::abs(p.y - points[0].y) < 1e-9; });
}

/// Widens polylines. Ordinary pens work in pen space, where they are round; hairlines work in device space.
class Widener final : public PolylineSink {
 public:
  Widener(Generators& generators, const Pen& pen, double width, const Matrix& to_device, PolygonShape& shape)
      : generators_(generators), shape_(shape), has_caps_(pen.cap != LineCap::kButt) {
    const double mean_stretch = std::sqrt(std::abs(to_device.Determinant()));
    // A hairline is mapped to device space before it is widened, so its width is the same in every
    // direction. Other pens are widened first and mapped afterwards, so that an uneven matrix
    // distorts the pen as well.
    if (width < kThinnestLine) {
      width = width == 0 ? 1 : kThinnestLine;
      before_ = to_device;
    } else {
      if (mean_stretch > 1e-3) width = std::max(width, std::min(kThinnestLine / mean_stretch, 1.0));
      after_ = to_device;
    }
    // Indexed by the values of the pen's cap and join, so the order must follow those enums.
    constexpr agg::line_cap_e kCaps[] = {agg::butt_cap, agg::round_cap, agg::square_cap};
    constexpr agg::line_join_e kJoins[] = {agg::miter_join_revert, agg::round_join, agg::bevel_join};
    agg::vcgen_stroke& stroke = generators.stroke;
    stroke.width(width);
    stroke.line_cap(kCaps[static_cast<int>(pen.cap)]);
    stroke.line_join(kJoins[static_cast<int>(pen.join)]);
    stroke.inner_join(agg::inner_jag);
    stroke.miter_limit(Limit(pen.miter_limit, 1, 1e4));
    stroke.approximation_scale(kRoundPrecision / std::max(1.0, width / 1e3));
  }

  void Polyline(std::span<const Point> points, bool closed) override {
    if (IsDot(points)) {
      if (!has_caps_) return;
      const Point dot[] = {points[0], points[0] + Point{kDotLength, 0}};
      Feed(generators_.stroke, dot, false, before_);
    } else {
      Feed(generators_.stroke, points, closed, before_);
    }
    Drain(generators_.stroke, after_, generators_.polygon, shape_);
  }

 private:
  Generators& generators_;
  PolygonShape& shape_;
  bool has_caps_;
  Matrix before_;
  Matrix after_;
};

/// Cuts polylines into dashes. A pattern too fine to see, or with absurdly many repeats, is drawn solid.
class Dasher final : public PolylineSink {
 public:
  Dasher(Generators& generators, const Pen& pen, double scale, const Rect& relevant, PolylineSink& next)
      : generators_(generators),
        relevant_(relevant),
        next_(next),
        dashes_left_(kMostDashes / std::max(1.0, DeviceWidth(pen, scale) / kOrdinaryWidth)) {
    constexpr size_t kMostEntries = 32;  // AGG's limit.
    const size_t size = pen.dashes.size();
    const auto length = [&](size_t i) { return Limit(pen.dashes[i % size] * scale, 0, kMaxCoordinate); };
    generators.dash.remove_all_dashes();
    // An odd pattern is run through twice, so that dashes and gaps pair up: 1, 2, 3 becomes 1 and
    // 2, 3 and 1, 2 and 3.
    for (size_t i = 0; i < std::min(size % 2 ? 2 * size : size, kMostEntries); i += 2) {
      const double dash = std::max(length(i), kDotLength);
      // What a lengthened dash gains is taken from its gap, which keeps the period: 0 and 5 become
      // 0.001 and 4.999.
      const double gap = std::max(length(i + 1) - (dash - length(i)), 0.0);
      generators.dash.add_dash(dash, gap);
      period_ += dash + gap;
    }
    if (period_ < kShortestPeriod) return;
    const double phase = std::fmod(LimitCoordinate(pen.dash_phase * scale), period_);
    // The remainder keeps its sign, so a phase of -3 in a period of 10 becomes 7.
    generators.dash.dash_start(phase < 0 ? phase + period_ : phase);
  }

  void Polyline(std::span<const Point> points, bool closed) override {
    double length = closed ? Length(points.back() - points.front()) : 0;
    for (size_t i = 1; i < points.size(); ++i) length += Length(points[i] - points[i - 1]);
    // A figure over the budget goes on solid and takes nothing from it, so a shorter one later may
    // still be dashed. A dot goes on as it is, to get its caps.
    if (period_ < kShortestPeriod || length / period_ > dashes_left_ || IsDot(points)) {
      return next_.Polyline(points, closed);
    }
    dashes_left_ -= length / period_;
    Feed(generators_.dash, points, closed, {});
    VisibleDashes visible(*this);
    Drain(generators_.dash, {}, generators_.dash_points, visible);
  }

 private:
  struct VisibleDashes final : PolylineSink {
    explicit VisibleDashes(Dasher& owner) : dasher(owner) {}
    void Polyline(std::span<const Point> points, bool closed) override {
      Rect bounds = kNoExtent;
      for (const Point p : points) bounds = bounds.Including(p);
      // A sliver of no length would be taken for a dot further on and get caps. A dash of
      // kDotLength is long enough to pass.
      if (Touch(bounds, dasher.relevant_) && !IsDot(points)) dasher.next_.Polyline(points, closed);
    }
    Dasher& dasher;
  };

  Generators& generators_;
  Rect relevant_;
  PolylineSink& next_;
  double period_ = 0;
  double dashes_left_;
};

/// How far ink can lie from the outline, in pixels.
double Reach(const Pen& pen, double scale) {
  // The least factor of 1.5 covers the corner of a square cap, which lies about 1.41 half widths
  // away. A pen 4 pixels wide with mitered joins and a limit of 10 reaches 2 * 10 + 1 = 21 pixels.
  const double corner = pen.join == LineJoin::kMiter ? Limit(pen.miter_limit, 1.5, 1e4) : 1.5;
  return std::max(DeviceWidth(pen, scale), 1.0) / 2 * corner + 1;
}

}  // namespace

Rect StrokeBounds(const Outline& outline, const Matrix& matrix, const Pen& pen) {
  return outline.Bounds(matrix).Inflated(Reach(pen, MaxStretch(matrix)));
}

bool StrokeMayReach(const Outline& outline, const Matrix& matrix, const Pen& pen, const IntRect& limit) {
  const double scale = MaxStretch(matrix);
  const Matrix to_device = Matrix::Scaling(1 / scale, 1 / scale) * matrix;
  // With a scale of zero the division leaves `to_device` not finite, and nothing is stroked.
  return to_device.IsFinite() && Touch(outline.Bounds(matrix), ToRect(limit).Inflated(Reach(pen, scale)));
}

void AddStroke(const Outline& outline, const Matrix& matrix, const Pen& pen, PolygonShape& shape) {
  if (!StrokeMayReach(outline, matrix, pen, shape.Limit())) return;
  const double scale = MaxStretch(matrix);
  // Scaling by `scale` and then applying this gives `matrix` again; ordinary pens are widened
  // between the two steps.
  const Matrix to_device = Matrix::Scaling(1 / scale, 1 / scale) * matrix;
  const Rect visible = ToRect(shape.Limit()).Inflated(Reach(pen, scale));

  constexpr Rect kEverywhere{-kMaxCoordinate, -kMaxCoordinate, kMaxCoordinate, kMaxCoordinate};
  const auto from_device = to_device.Inverse();
  // Brought back into pen space, where the flattened points lie. A matrix without an inverse rules
  // nothing out.
  const Rect relevant = from_device ? from_device->Bounds(visible) : kEverywhere;
  thread_local Generators generators;
  Widener widener(generators, pen, DeviceWidth(pen, scale), to_device, shape);
  if (pen.dashes.empty()) return Flatten(outline, Matrix::Scaling(scale, scale), relevant, widener);
  // Curves out of sight still count towards the dashes that follow them.
  Dasher dasher(generators, pen, scale, relevant, widener);
  Flatten(outline, Matrix::Scaling(scale, scale), kEverywhere, dasher);
}

}  // namespace veldomark::raster
