// Building and painting paths.
#include "engine/render/interpreter/operators.h"

namespace veldomark {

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
  run.canvas.Style().fill_mode = fill_mode;
  run.canvas.PaintPath(painting);
}

}  // namespace veldomark
