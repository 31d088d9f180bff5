/*
 * Draws lines, boxes, ellipses and arcs with a painter, and writes scaling and rotation matrices.
 * Lines, boxes and ellipses first write the state lines they need, then put their points straight
 * into the content and finish with the paint operator and a notification. Arcs go through the
 * painter's pending path instead: they are cut into Bezier segments, collected there and painted
 * by DrawPath, while AddArcToPath leaves painting to its caller. State lines have to precede the
 * first path operator, because PDF allows no colour or width operators between building a path and
 * painting it.
 */
#include "engine/content/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veldomark {
namespace {

/// The distance of a quarter circle's Bezier control points from its ends, for a radius of 1.
constexpr double kKappa = 4 * (std::numbers::sqrt2 - 1) / 3;
constexpr double kFullTurn = 360;
constexpr double kQuarterTurn = 90;
// Keeps rounding left over from the quarter steps from adding a curve of no visible length.
constexpr double kSmallestSweep = 0.000001;

/// Writes path operators straight into the content, with every point turned about a pivot.
class ShapeWriter {
 public:
  explicit ShapeWriter(TPDFPainter& painter, Point pivot = {}, double angle = 0)
      : painter_(painter),
        pivot_(pivot),
        cos_(std::cos(DegreesToRadians(angle))),
        sin_(std::sin(DegreesToRadians(angle))) {}

  void Move(Point to) { Write({to}, "m"); }
  void Line(Point to) { Write({to}, "l"); }
  void Curve(Point a, Point b, Point to) { Write({a, b, to}, "c"); }

 private:
  // Turns counter-clockwise for a positive angle: with the pivot at (10, 10) and 90 degrees, (20,
  // 10) lands on (10, 20). The default angle of 0 leaves points where they are.
  void Write(std::initializer_list<Point> points, std::string_view op) {
    for (const Point point : points) {
      const double dx = point.x - pivot_.x;
      const double dy = point.y - pivot_.y;
      painter_.AddNumber(pivot_.x + dx * cos_ - dy * sin_);
      painter_.AddNumber(pivot_.y + dx * sin_ + dy * cos_);
    }
    painter_.Add(op);
  }

  TPDFPainter& painter_;
  Point pivot_;
  double cos_;
  double sin_;
};

void PaintShape(TPDFPainter& painter, PaintMode mode) {
  painter.Add(PaintOperator(mode));
  // Painting may have changed the nonstroking colour that text shares, so the next text must state
  // its own colour again.
  painter.MarkChanged(StateLine::kFontColor);
  painter.Changed();
}

// Four quarter curves run counter-clockwise from the leftmost point and end where they began, so
// no closing operator is written. With both radii 100 the control points lie about 55.2 from the
// curve ends.
void WriteEllipse(ShapeWriter out, Point center, double rx, double ry) {
  const auto [x, y] = center;
  const double cx = kKappa * rx;
  const double cy = kKappa * ry;
  out.Move({x - rx, y});
  out.Curve({x - rx, y - cy}, {x - cx, y - ry}, {x, y - ry});
  out.Curve({x + cx, y - ry}, {x + rx, y - cy}, {x + rx, y});
  out.Curve({x + rx, y + cy}, {x + cx, y + ry}, {x, y + ry});
  out.Curve({x - cx, y + ry}, {x - rx, y + cy}, {x - rx, y});
}

// Runs counter-clockwise from the left edge, just above the lower left corner. The radii are used
// as given; RoundedRect limits them to half a side before the call.
void WriteRoundedBox(ShapeWriter out, const PageBox& box, double rx, double ry) {
  const double left = box.left;
  const double top = box.top;
  const double right = box.Right();
  const double bottom = box.Bottom();
  const double cx = kKappa * rx;
  const double cy = kKappa * ry;
  out.Move({left, bottom + ry});
  out.Curve({left, bottom + ry - cy}, {left + rx - cx, bottom}, {left + rx, bottom});
  out.Line({right - rx, bottom});
  out.Curve({right - rx + cx, bottom}, {right, bottom + ry - cy}, {right, bottom + ry});
  out.Line({right, top - ry});
  out.Curve({right, top - ry + cy}, {right - rx + cx, top}, {right - rx, top});
  out.Line({left + rx, top});
  out.Curve({left + rx - cx, top}, {left, top - ry + cy}, {left, top - ry});
  out.Line({left, bottom + ry});
}

/// Rounded boxes state their colours and width whether or not those have changed.
void WriteRoundedBoxState(TPDFPainter& painter) {
  painter.WriteLine(StateLine::kLineColor);
  painter.WriteLine(StateLine::kFillColor);
  painter.WriteLine(StateLine::kLineWidth);
  painter.WriteChanged({StateLine::kLineDash});
}

/// An ellipse as a circle whose y distances from the centre are scaled. Angles run counter-clockwise from the x axis.
struct ArcGeometry {
  Point center;
  double radius = 0;
  double y_scale = 1;

  Point Place(double dx, double dy) const { return {center.x + dx, center.y + dy * y_scale}; }
  // The angle is taken on the circle before y is scaled: with radius 100 and y_scale 0.5, 45
  // degrees gives an offset of about (70.7, 35.4).
  Point PointAt(double angle) const {
    return Place(radius * std::cos(DegreesToRadians(angle)), radius * std::sin(DegreesToRadians(angle)));
  }
};

/// One Bezier curve for a sweep of at most a quarter turn.
void AddArcSegment(TPDFPainter& painter, const ArcGeometry& arc, double from, double sweep) {
  const double ax = arc.radius * std::cos(DegreesToRadians(from));
  const double ay = arc.radius * std::sin(DegreesToRadians(from));
  const double bx = arc.radius * std::cos(DegreesToRadians(from + sweep));
  const double by = arc.radius * std::sin(DegreesToRadians(from + sweep));
  // For 90 degrees this is about 0.5523, the same as kKappa. A negative sweep makes it negative,
  // which turns the control points the other way for clockwise arcs.
  const double f = 4.0 / 3 * std::tan(DegreesToRadians(sweep) / 4);
  const Point a = arc.Place(ax - f * ay, ay + f * ax);
  const Point b = arc.Place(bx + f * by, by - f * bx);
  const Point end = arc.Place(bx, by);
  painter.AddCurveToPath(a.x, a.y, b.x, b.y, end.x, end.y);
}

void AddArcSegments(TPDFPainter& painter, const ArcGeometry& arc, double from, double sweep) {
  // Whole turns beyond the first only retrace it.
  if (std::abs(sweep) > kFullTurn) sweep = std::copysign(kFullTurn, sweep) + std::fmod(sweep, kFullTurn);
  while (std::abs(sweep) > kSmallestSweep) {
    // The clamp keeps the sign, so -200 is drawn as -90, -90 and -20.
    const double step = std::clamp(sweep, -kQuarterTurn, kQuarterTurn);
    AddArcSegment(painter, arc, from, step);
    from += step;
    sweep -= step;
  }
}

void DrawArc(TPDFPainter& painter, const ArcGeometry& arc, double from, double sweep, ArcStyle style) {
  if (arc.radius == 0 || !std::isfinite(from) || !std::isfinite(sweep)) return;
  const Point start = arc.PointAt(from);
  // A pie runs from the centre to the arc's start and back on closing; close without pie joins the
  // arc's ends with a chord.
  if (style.pie) {
    painter.StartPath(arc.center.x, arc.center.y);
    painter.AddLineToPath(start.x, start.y);
  } else {
    painter.StartPath(start.x, start.y);
  }
  AddArcSegments(painter, arc, from, sweep);
  if (style.pie || style.close) painter.ClosePath();
  painter.DrawPath(style.paint);
}

}  // namespace

void DrawLine(TPDFPainter& painter, Point start, Point end) {
  painter.WriteChanged({StateLine::kLineColor, StateLine::kLineWidth, StateLine::kLineDash});
  painter.AddNumber(start.x);
  painter.AddNumber(start.y);
  painter.Add("m", ' ');
  painter.AddOperator({end.x, end.y}, "l S");
  painter.Changed();
}

void Rectangle(TPDFPainter& painter, const PageBox& box, PaintMode mode) {
  painter.WritePaintState();
  painter.Add("1 0 0 1 0 0 cm");
  painter.AddOperator({box.left, box.Bottom(), box.width, box.height}, "re");
  PaintShape(painter, mode);
}

void RotatedRectangle(TPDFPainter& painter, const RotatedBox& box, PaintMode mode) {
  painter.WritePaintState();
  ShapeWriter out(painter, {box.left, box.bottom}, box.angle);
  out.Move({box.left, box.bottom});
  out.Line({box.left, box.bottom + box.height});
  out.Line({box.left + box.width, box.bottom + box.height});
  out.Line({box.left + box.width, box.bottom});
  painter.Add("h");
  PaintShape(painter, mode);
}

void RoundedRectangle(TPDFPainter& painter, const PageBox& box, double radius, PaintMode mode) {
  WriteRoundedBoxState(painter);
  WriteRoundedBox(ShapeWriter(painter), box, radius, radius);
  PaintShape(painter, mode);
}

void RoundedRect(TPDFPainter& painter, const PageBox& box, double radius_x, double radius_y, PaintMode mode) {
  WriteRoundedBoxState(painter);
  // A box 100 by 40 with radii of 30 gets 30 across and 20 up, so the upright sides shrink to
  // nothing.
  WriteRoundedBox(ShapeWriter(painter), box, std::min(radius_x, box.width / 2), std::min(radius_y, box.height / 2));
  PaintShape(painter, mode);
}

void RoundedRotatedRectangle(TPDFPainter& painter, const RotatedBox& box, double radius, PaintMode mode) {
  WriteRoundedBoxState(painter);
  // WriteLine left the marks set; this clears them so that the next operation does not repeat the
  // lines.
  painter.HideLineProperties();
  WriteRoundedBox(ShapeWriter(painter, {box.left, box.bottom}, box.angle),
                  {box.left, box.bottom + box.height, box.width, box.height}, radius, radius);
  PaintShape(painter, mode);
}

void Circle(TPDFPainter& painter, Point center, double radius, PaintMode mode) {
  if (mode.outline) painter.WriteChanged({StateLine::kLineColor});
  if (mode.fill) painter.WriteChanged({StateLine::kFillColor});
  if (mode.outline) painter.WriteChanged({StateLine::kLineWidth, StateLine::kLineDash});
  WriteEllipse(ShapeWriter(painter), center, radius, radius);
  PaintShape(painter, mode);
}

void Ellipse(TPDFPainter& painter, Point center, double width, double height, PaintMode mode) {
  painter.WritePaintState();
  WriteEllipse(ShapeWriter(painter), center, width / 2, height / 2);
  PaintShape(painter, mode);
}

void Arc(TPDFPainter& painter, Point center, double radius, double start_angle, double end_angle, ArcStyle style) {
  // Angles run clockwise from the top, as on a clock, hence the start at 90 - start_angle and the
  // negative sweep. From 350 to 10 the sweep is 10 - 350 + 360 = 20 degrees across the top; equal
  // angles give no curve.
  const double sweep = end_angle - start_angle + (start_angle > end_angle ? kFullTurn : 0);
  DrawArc(painter, {center, radius}, kQuarterTurn - start_angle, -std::max(sweep, 0.0), style);
}

void EllipticArc(TPDFPainter& painter, Point center, double width, double height, double start_angle, double end_angle,
                 ArcStyle style) {
  if (width == 0) return;
  // Equal angles give the whole ellipse, unlike in Arc: 90 to 90 becomes 90 to 450.
  if (start_angle >= end_angle) end_angle += kFullTurn;
  DrawArc(painter, {center, width / 2, height / width}, start_angle, std::abs(end_angle - start_angle), style);
}

void AddArcToPath(TPDFPainter& painter, Point center, double total_angle) {
  const double dx = painter.CurrentPoint().x - center.x;
  const double dy = painter.CurrentPoint().y - center.y;
  const double radius = std::hypot(dx, dy);
  if (radius == 0 || !std::isfinite(radius) || !std::isfinite(total_angle)) return;
  // The current point fixes both radius and start, and a positive total_angle runs clockwise:
  // about (0, 0) from (10, 0), 90 degrees ends at (0, -10).
  AddArcSegments(painter, {center, radius}, RadiansToDegrees(std::atan2(dy, dx)), -total_angle);
}

void Scale(TPDFPainter& painter, double scale) {
  painter.AddOperator({scale, 0, 0, scale, 0, 0}, "cm");
  painter.Changed();
}

// The axes are turned and their origin is moved to the given point, so with 90 degrees and (100,
// 50) a later point (10, 0) lands on (100, 60).
void Rotate(TPDFPainter& painter, Point origin, double angle) {
  AddRotationOperands(painter, angle);
  painter.AddNumber(origin.x);
  painter.Add(painter.FormatNumber(origin.y));
  painter.Add("cm");
}

// Writes the first four of the six operands of "cm"; the caller adds the two offsets and the
// operator, as Rotate does.
void AddRotationOperands(TPDFPainter& painter, double angle) {
  const double cos = std::cos(DegreesToRadians(angle));
  const double sin = std::sin(DegreesToRadians(angle));
  for (const double operand : {cos, sin, -sin, cos}) painter.AddNumber(operand);
  painter.Add(" ", '\0');
}

}  // namespace veldomark
