/*
 * Replays a recorded shape in order on whatever canvas implements the virtual path calls, mapping
 * the points first, so that path commands build the path which a later stroke or fill command
 * paints.
 */
#include "engine/graphics/generic_canvas.h"

#include "engine/graphics/generic_shape.h"

namespace veldomark {

void TPDFGenericCanvas::DrawShape(const TPDFGenericShape& shape, const Matrix& matrix) {
  for (const auto& [type, points] : shape.Commands()) {
    // All three are mapped whatever the type, as unused points are value-initialised. A line ends
    // at p, a quadratic at q, a cubic at r.
    const Point p = matrix.Apply(points[0]);
    const Point q = matrix.Apply(points[1]);
    const Point r = matrix.Apply(points[2]);
    switch (type) {
      using enum TPDFGenericShapeCommandType;
      case kBegin:
        BeginPath();
        break;
      case kMove:
        MoveTo(p.x, p.y);
        break;
      case kLine:
        AddLineToPath(p.x, p.y);
        break;
      case kBezier:
        AddBezierToPath(p.x, p.y, q.x, q.y, r.x, r.y);
        break;
      case kQBezier:
        AddQBezierToPath(p.x, p.y, q.x, q.y);
        break;
      case kClose:
        ClosePath();
        break;
      case kStroke:
        StrokePath();
        break;
      case kFill:
        FillPath();
        break;
      case kStrokeAndFill:
        StrokeAndFillPath();
        break;
    }
  }
}

}  // namespace veldomark
