/*
 * Replays recorded path commands through a matrix into a sink, a path's own segments first and
 * then its glyphs, and raises a quadratic curve to a cubic one for sinks that do not override it.
 */
#include "engine/render/surface/canvas_path.h"

#include <utility>

namespace veldomark {

void PathSink::QuadraticTo(Point start, Point control, Point end) {
  // Along one axis, start 0, control 3 and end 3 give the cubic controls 2 and 3.
  CurveTo(start + (control - start) * (2.0 / 3), control + (end - control) * (1.0 / 3), end);
}

void ReplaySegments(std::span<const TPDFGenericShapeCommand> segments, const Matrix& matrix, PathSink& sink) {
  using enum TPDFGenericShapeCommandType;
  Point start;
  Point current;
  for (const auto& [type, points] : segments) {
    const Point first = matrix.Apply(points[0]);
    if (type == kMove) {
      sink.MoveTo(current = start = first);
    } else if (type == kLine) {
      sink.LineTo(current = first);
    } else if (type == kBezier) {
      sink.CurveTo(first, matrix.Apply(points[1]), current = matrix.Apply(points[2]));
    } else if (type == kQBezier) {
      const Point end = matrix.Apply(points[1]);
      sink.QuadraticTo(std::exchange(current, end), first, end);
    } else if (type == kClose) {
      sink.Close();
      // A quadratic curve that follows a close without a move needs the subpath's start as its
      // own.
      current = start;
    }
  }
}

void CanvasPath::Replay(const Matrix& matrix, PathSink& sink) const {
  ReplaySegments(segments, matrix, sink);
  for (const Glyph& glyph : glyphs) ReplaySegments(glyph.shape->Commands(), glyph.matrix * matrix, sink);
}

}  // namespace veldomark
