// The path that the drawing facade collects for its model.
#pragma once

#include <span>
#include <vector>

#include "engine/graphics/generic_shape.h"

namespace veldomark {

/// Receives a path in the only segments that every model has.
class PathSink {
 public:
  virtual void MoveTo(Point p) = 0;
  virtual void LineTo(Point p) = 0;
  virtual void CurveTo(Point a, Point b, Point end) = 0;
  virtual void Close() = 0;
  /// Unless overridden, the cubic segment that equals it.
  virtual void QuadraticTo(Point start, Point control, Point end);

 protected:
  ~PathSink() = default;
};

/// Maps the segments through `matrix` into `sink`. Commands that paint are passed over.
void ReplaySegments(std::span<const TPDFGenericShapeCommand> segments, const Matrix& matrix, PathSink& sink);

struct CanvasPath {
  /// A glyph stays a reference, which lets a model use what it remembers of the shape.
  struct Glyph {
    const TPDFGenericShape* shape;
    Matrix matrix;
  };

  std::vector<TPDFGenericShapeCommand> segments;
  std::vector<Glyph> glyphs;

  bool IsEmpty() const { return segments.empty() && glyphs.empty(); }
  void Clear() {
    segments.clear();
    glyphs.clear();
  }
  /// The whole path, glyphs included.
  void Replay(const Matrix& matrix, PathSink& sink) const;
};

}  // namespace veldomark
