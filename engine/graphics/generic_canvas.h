// The abstract surface on which page content, glyphs and images are drawn.
#pragma once

#include "platform/system/geometry.h"

namespace veldomark {

class Bitmap;
class TPDFGenericShape;

/// Where three corners of an image land.
struct ImageCorners {
  Point upper_left;
  Point upper_right;
  Point lower_left;

  /// PDF puts an image on the unit square, its top row at y = 1.
  static constexpr ImageCorners OfUnitSquare(const Matrix& matrix) {
    return {matrix.Apply({0, 1}), matrix.Apply({1, 1}), matrix.Apply({0, 0})};
  }
};

class TPDFGenericCanvas {
 public:
  virtual ~TPDFGenericCanvas() = default;

  virtual void BeginPath() = 0;
  virtual void MoveTo(double x, double y) = 0;
  virtual void AddLineToPath(double x, double y) = 0;
  /// A cubic segment with the control points a and b.
  virtual void AddBezierToPath(double ax, double ay, double bx, double by, double x, double y) = 0;
  /// A quadratic segment with the control point q.
  virtual void AddQBezierToPath(double qx, double qy, double x, double y) = 0;
  virtual void ClosePath() = 0;

  virtual void StrokePath() = 0;
  virtual void FillPath() = 0;
  virtual void StrokeAndFillPath() = 0;

  virtual void DrawBitmap(const Bitmap& bitmap, const ImageCorners& corners) = 0;

  /// A canvas without a transformation of its own ignores it, and answers with six zeros.
  virtual void SetCurrentXForm(const Matrix&) {}
  virtual Matrix GetCurrentXForm() const { return {0, 0, 0, 0, 0, 0}; }

  /// Replays the shape with every point mapped through `matrix`. A canvas that caches glyphs may take the shape whole.
  virtual void DrawShape(const TPDFGenericShape& shape, const Matrix& matrix);
};

}  // namespace veldomark
