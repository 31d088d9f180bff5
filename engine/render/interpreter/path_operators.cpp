// Building and painting paths.
#include <cmath>
#include <limits>

#include "engine/render/interpreter/operators.h"

namespace veldomark {
namespace {

int PointCount(TPDFGenericShapeCommandType type) {
  switch (type) {
    using enum TPDFGenericShapeCommandType;
    case kMove:
    case kLine:
      return 1;
    case kQBezier:
      return 2;
    case kBezier:
      return 3;
    default:
      return 0;
  }
}

/// The box of the segments' points, control points included.
Rect SegmentBounds(const CanvasPath& path) {
  constexpr double kFar = std::numeric_limits<double>::infinity();
  Rect box{kFar, kFar, -kFar, -kFar};
  for (const TPDFGenericShapeCommand& segment : path.segments) {
    for (int i = 0; i < PointCount(segment.type); ++i) box = box.Including(segment.points[i]);
  }
  return box.x0 <= box.x1 ? box : Rect{};
}

/// How far past its points, in device pixels, the painting of a path may put ink: as far as a pen's half width
/// reaches out at a cap or a join, as the drawing models take it, and then their soft edges and whole pixels. A
/// single straight segment has no join.
double InkReach(const ContentRun& run, PathPainting painting) {
  constexpr double kEdges = 2;
  constexpr double kSquareCorner = 1.5;  // Beyond the √2 of a square cap's corner.
  if (!painting.stroke) return kEdges;
  const Matrix& m = run.state.ctm;
  const double stretch = std::abs(m.a) + std::abs(m.b) + std::abs(m.c) + std::abs(m.d);  // At least the most.
  const LineStyle& line = run.state.line;
  const auto& segments = run.canvas.Path().segments;
  const bool one_segment = segments.size() == 2 && segments[0].type == TPDFGenericShapeCommandType::kMove &&
                           segments[1].type == TPDFGenericShapeCommandType::kLine;
  const double corner = line.join == 0 && !one_segment ? std::max(line.miter_limit, kSquareCorner) : kSquareCorner;
  return std::max(std::abs(line.width) * stretch, 1.0) / 2 * corner + kEdges;
}

}  // namespace

void MoveTo(ContentRun& run) {
  const Point p = run.current_point = run.figure_start = run.operands.PopPoint();
  run.canvas.MoveTo(p.x, p.y);
}

void LineTo(ContentRun& run) {
  const Point p = run.current_point = run.operands.PopPoint();
  run.canvas.AddLineToPath(p.x, p.y);
}

void CurveTo(ContentRun& run, CurveForm form) {
  const Point end = run.operands.PopPoint();
  const Point b = form == CurveForm::kToEndPoint ? end : run.operands.PopPoint();
  const Point a = form == CurveForm::kFromCurrentPoint ? run.current_point : run.operands.PopPoint();
  run.canvas.AddBezierToPath(a.x, a.y, b.x, b.y, end.x, end.y);
  run.current_point = end;
}

void AddRectangle(ContentRun& run) {
  const Point size = run.operands.PopPoint();
  const Point corner = run.current_point = run.figure_start = run.operands.PopPoint();
  run.canvas.AddRectangleToPath({corner.x, corner.y, corner.x + size.x, corner.y + size.y});
}

void ClosePath(ContentRun& run) {
  run.canvas.ClosePath();
  run.current_point = run.figure_start;
}

void PaintPath(ContentRun& run, PathPainting painting, TPDFFillMode fill_mode) {
  const bool paints = run.visible && !run.canvas.Path().IsEmpty();
  painting = ApplyStyle(run, paints ? painting : PathPainting{});
  if (painting.fill || painting.stroke) {
    const Rect bounds = run.state.ctm.Bounds(SegmentBounds(run.canvas.Path()));
    run.session.PayForPainting(bounds);
    // Most paths of a tile of a large drawing lie outside it: the drawing model is not given their path and style.
    const Rect reach = bounds.Inflated(InkReach(run, painting));
    const bool finite =
        std::isfinite(reach.x0) && std::isfinite(reach.y0) && std::isfinite(reach.x1) && std::isfinite(reach.y1);
    if (finite && !run.canvas.Model().IntersectsClip(reach)) painting = {};
  }
  run.canvas.Style().fill_mode = fill_mode;
  run.canvas.PaintPath(painting);
}

}  // namespace veldomark
