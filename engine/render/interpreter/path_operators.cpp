// Building and painting paths.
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
    run.session.PayForPainting(run.state.ctm.Bounds(SegmentBounds(run.canvas.Path())));
  }
  run.canvas.Style().fill_mode = fill_mode;
  run.canvas.PaintPath(painting);
}

}  // namespace veldomark
