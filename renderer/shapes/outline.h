// Lines and curves, and their approximation by lines alone.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "renderer/geometry.h"

namespace veldomark::raster {

/// Every figure starts with a move. Segments with a point that is not finite are dropped.
class Outline {
 public:
  enum class Verb : uint8_t { kMove, kLine, kCurve, kClose };

  void MoveTo(Point p);
  void LineTo(Point p);
  void CurveTo(Point control1, Point control2, Point end);
  void Close();
  void AddRectangle(const Rect& rect);
  void Append(const Outline& other, const Matrix& matrix);
  void Clear();

  bool IsEmpty() const { return verbs_.empty(); }
  std::span<const Verb> Verbs() const { return verbs_; }
  std::span<const Point> Points() const { return points_; }
  size_t ByteSize() const { return verbs_.capacity() * sizeof(Verb) + points_.capacity() * sizeof(Point); }
  /// Includes the control points.
  Rect Bounds(const Matrix& matrix) const;
  /// The mapped outline, when it is one upright rectangle.
  std::optional<Rect> AsRectangle(const Matrix& matrix) const;

 private:
  /// Makes sure that a figure is open; without a current point it starts at `p`.
  void Continue(Point p);

  std::vector<Verb> verbs_;
  std::vector<Point> points_;
  Point figure_start_;
};

class PolylineSink {
 public:
  /// One figure of at least two points.
  virtual void Polyline(std::span<const Point> points, bool closed) = 0;

 protected:
  ~PolylineSink() = default;
};

/// Maps the outline into a space whose unit is about a pixel, and hands over its figures with curves turned into lines.
/// Curves that stay outside `relevant` become a single line.
void Flatten(const Outline& outline, const Matrix& matrix, const Rect& relevant, PolylineSink& sink);
/// Flatten, to the same points, for an outline that the caller knows to lie within `limit` under `matrix`, as a glyph
/// does within the bounds of its points: no curve needs testing against it.
void FlattenWithin(const Outline& outline, const Matrix& matrix, const Rect& limit, PolylineSink& sink);

}  // namespace veldomark::raster
