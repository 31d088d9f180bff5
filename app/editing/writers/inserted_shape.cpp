/*
 * Draws a new vector shape into the page. `WriteShape` first sets the colours, line width, dash
 * and cap on the engine, because the drawing calls after it take no such style but the fill mode,
 * then picks the drawing by the request's code. Shapes that the engine has no single call for are
 * built as a path: started, extended and painted by `DrawPath`. Arcs and pies get their centre and
 * sweep from `ComputeArcGeometry`, which finds the circle through three points.
 */
#include <cmath>
#include <numbers>

#include "app/editing/writers/inserted_writers.h"
#include "app/model/util/geometry.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

namespace ic = insert_code;

// Each point that does not continue paints the path before it and starts another; the first point
// starts one whatever its flag says.
void DrawStrokes(TZaltoPDF& engine, const std::vector<StrokePoint>& strokes, bool smooth) {
  bool open = false;
  for (std::size_t i = 0; i < strokes.size();) {
    const StrokePoint& p = strokes[i];
    if (!p.continues || !open) {
      if (open) engine.DrawPath(path_paint::kOutline);
      engine.StartPath(p.at.x, p.at.y);
      open = true;
      ++i;
    } else if (smooth && i + 2 < strokes.size() && strokes[i + 1].continues && strokes[i + 2].continues) {
      // Three continuing points make one Bézier curve: two control points and the end. A start and
      // five more points give one curve and then two straight lines, as fewer than three points
      // are left.
      engine.AddCurveToPath(p.at.x, p.at.y, strokes[i + 1].at.x, strokes[i + 1].at.y, strokes[i + 2].at.x,
                            strokes[i + 2].at.y);
      i += 3;
    } else {
      engine.AddLineToPath(p.at.x, p.at.y);
      ++i;
    }
  }
  // The loop paints a path only when the next one starts, so the last is painted here.
  if (open) engine.DrawPath(path_paint::kOutline);
}

// Fewer than two points are refused before a path is started, so none is left open in the engine.
bool DrawPolyline(TZaltoPDF& engine, const std::vector<Point>& points, bool closed, int fill) {
  if (points.size() < 2) return false;
  engine.StartPath(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) engine.AddLineToPath(points[i].x, points[i].y);
  if (closed) engine.ClosePath();
  return engine.DrawPath(fill) == 1;
}

bool DrawArc(TZaltoPDF& engine, const std::vector<Point>& p, bool pie, int fill) {
  if (p.size() < 3) return false;
  const ArcGeometry arc = ComputeArcGeometry(p[0], p[1], p[2]);
  // Points on one line have no circle through them, so the line from the first to the last is
  // drawn instead, for a pie as well.
  if (arc.straight || arc.radius == 0) return DrawPolyline(engine, {p[0], p[2]}, false, fill);
  if (pie) {
    // A pie runs from the centre to the first point, along the arc and back by the closing line; a
    // plain arc starts at its first point and stays open.
    engine.StartPath(arc.centre.x, arc.centre.y);
    engine.AddLineToPath(p[0].x, p[0].y);
  } else {
    engine.StartPath(p[0].x, p[0].y);
  }
  engine.AddArcToPath(arc.centre.x, arc.centre.y, arc.sweep);
  if (pie) engine.ClosePath();
  return engine.DrawPath(fill) == 1;
}

}  // namespace

// A dash text that cannot be read gives no lengths, like a border that is not dashed.
DashLengths DashesOf(const AppearanceSettings& look) {
  if (look.border_style != BorderStyle::kDashed) return {};
  return ParseDashText(look.dash_title).value_or(DashLengths{});
}

InsertOutcome WriteShape(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look) {
  const InsertGeometry& g = request.geometry;
  const int fill = static_cast<int>(look.fill);
  SetColor(look.background_color, [&](double r, double g_, double b) { engine.SetFillColor(r, g_, b); });
  SetColor(look.border_color, [&](double r, double g_, double b) { engine.SetLineColor(r, g_, b); });
  engine.SetLineWidth(look.border_width);
  // Bevelled, inset and underlined borders are for fields and annotations: a shape keeps a solid line.
  ApplyLineDash(engine, look.border_style == BorderStyle::kDashed ? look.dash_title : QStringLiteral("[] 0"));
  engine.SetLineCap(line_cap::kButt);
  const int code = request.code;
  bool ok = false;
  if (IsArrow(code)) {
    ok = DrawPolyline(engine, g.points, true, fill);
  } else {
    switch (code) {
      // `DrawBox` is given the y of the upper edge and `DrawRotatedBox` that of the lower: with
      // the bottom at 100 and a height of 50, they get 150 and 100.
      case ic::kRectangle:
        // Upright, it is one rectangle operator, which the page lists as one object that its fill selects; turned,
        // it is drawn by its edges.
        ok = (g.angle == 0
                  ? engine.DrawBox(g.bottom_left.x, g.bottom_left.y + g.height, g.width, g.height, fill)
                  : engine.DrawRotatedBox(g.bottom_left.x, g.bottom_left.y, g.width, g.height, g.angle, fill)) == 1;
        break;
      case ic::kRoundedRectangle:
        ok = engine.DrawRoundedRotatedBox(g.bottom_left.x, g.bottom_left.y, g.width, g.height, 12, g.angle, fill) == 1;
        break;
      case ic::kLine:
        ok = g.points.size() >= 2 && engine.DrawLine(g.points[0].x, g.points[0].y, g.points[1].x, g.points[1].y) == 1;
        break;
      case ic::kPolyLine:
      case ic::kPolygon:
        ok = DrawPolyline(engine, g.points, code == ic::kPolygon, fill);
        break;
      case ic::kCircle: {
        const Point c = g.bounds.Centre();
        // The height of the bounds alone sets the radius: bounds of 60 by 40 give 20.
        ok = engine.DrawCircle(c.x, c.y, g.bounds.Height() / 2, fill) == 1;
        break;
      }
      case ic::kEllipse: {
        const Point c = g.bounds.Centre();
        ok = engine.DrawEllipse(c.x, c.y, g.bounds.Width(), g.bounds.Height(), fill) == 1;
        break;
      }
      case ic::kArc:
      case ic::kPie:
        ok = DrawArc(engine, g.points, code == ic::kPie, fill);
        break;
      case ic::kCurve:
        if (g.points.size() >= 4) {
          engine.StartPath(g.points[0].x, g.points[0].y);
          engine.AddCurveToPath(g.points[1].x, g.points[1].y, g.points[2].x, g.points[2].y, g.points[3].x,
                                g.points[3].y);
          ok = engine.DrawPath(fill) == 1;
        }
        break;
      case ic::kFreeHand:
        // Strokes are outlined without the fill, and count as written as soon as there is one
        // point.
        DrawStrokes(engine, g.strokes, look.smooth_strokes);
        ok = !g.strokes.empty();
        break;
      // An unknown code draws nothing and leaves `ok` false.
      default:
        break;
    }
  }
  return Written(ok);
}

// P0 and P2 are the ends of the arc and P1 a point that it passes. The sweep is in degrees,
// positive clockwise.
ArcGeometry ComputeArcGeometry(Point p0, Point p1, Point p2) {
  ArcGeometry arc;
  // The centre lies on the perpendicular bisectors of P0P2 and P0P1: a·x + b·y = c for each.
  const double a1 = p0.x - p2.x, b1 = p0.y - p2.y;
  const double c1 = (p0.x * p0.x - p2.x * p2.x + p0.y * p0.y - p2.y * p2.y) / 2;
  const double a2 = p0.x - p1.x, b2 = p0.y - p1.y;
  const double c2 = (p0.x * p0.x - p1.x * p1.x + p0.y * p0.y - p1.y * p1.y) / 2;
  const double determinant = a1 * b2 - a2 * b1;
  const double scale = std::max({std::abs(a1), std::abs(b1), std::abs(a2), std::abs(b2), 1e-12});
  // The determinant grows with the square of the distances, so the limit does too, and a small arc
  // is judged like a large one. Points that coincide also end here, before the division.
  if (std::abs(determinant) <= 1e-9 * scale * scale) {
    arc.straight = true;
    return arc;
  }
  // Cramer's rule on the two bisectors. For (10, 0), (0, 10) and (-10, 0) the determinant is -200,
  // the centre (0, 0) and the radius 10.
  arc.centre = {(c1 * b2 - c2 * b1) / determinant, (a1 * c2 - a2 * c1) / determinant};
  arc.radius = std::hypot(p0.x - arc.centre.x, p0.y - arc.centre.y);
  if (arc.radius == 0) return arc;
  // Clockwise angles on the page, as the engine sweeps.
  const auto clockwise = [&](Point p) {
    // The y difference is taken from the centre down to the point, which turns the
    // counterclockwise angle of `atan2` into a clockwise one.
    return NormalizeAngleF(std::atan2(arc.centre.y - p.y, p.x - arc.centre.x) * 180 / std::numbers::pi);
  };
  const double a0 = clockwise(p0);
  const double to_end = NormalizeAngleF(clockwise(p2) - a0);
  const double to_middle = NormalizeAngleF(clockwise(p1) - a0);
  // The way from P0 to P2 that passes P1.
  arc.sweep = to_middle <= to_end ? to_end : to_end - 360;
  return arc;
}

// Reads a title such as "[3 2] 1": the lengths go to the engine as "3,2" with the phase 1. One
// length that is negative or no number makes the whole pattern unreadable.
void ApplyLineDash(TZaltoPDF& engine, const QString& dash_title) {
  const qsizetype open = dash_title.indexOf(QLatin1Char('['));
  // The bracket counts only with a blank after it, so "[3 2]" without a phase is taken as having
  // no lengths.
  const qsizetype close = dash_title.indexOf(QStringLiteral("] "));
  const QStringList lengths =
      open >= 0 && close > open ? dash_title.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                : QStringList();
  bool readable = !lengths.isEmpty();
  for (const QString& length : lengths) {
    bool ok = false;
    // `ok` has to be tested after the call that sets it: text that is no number converts to 0,
    // which alone would pass as a length.
    readable = readable && length.toDouble(&ok) >= 0 && ok;
  }
  bool phase_read = false;
  const double phase = readable ? dash_title.mid(close + 2).trimmed().toDouble(&phase_read) : 0;
  if (!readable) {
    engine.SetLineDashEx(u"");
    return;
  }
  // A phase that cannot be read becomes 0 and the lengths still count.
  engine.SetCustomLineDash(ToWide(lengths.join(QLatin1Char(','))), phase_read ? phase : 0);
}

}  // namespace veldomark::app
