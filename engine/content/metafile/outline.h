// A path of a metafile, kept until it is known whether it is painted, clips or joins a longer one.
#pragma once

#include <span>
#include <vector>

#include "platform/system/geometry.h"

namespace veldomark {
class TPDFPainter;
}

namespace veldomark::metafile {

class Outline {
 public:
  static Outline Box(const Rect& box);

  bool IsEmpty() const { return steps_.empty(); }

  void MoveTo(Point point) { steps_.push_back({Verb::kMove, point}); }
  /// Starts the outline when it is empty.
  void LineTo(Point point) { steps_.push_back({IsEmpty() ? Verb::kMove : Verb::kLine, point}); }
  void LinesTo(std::span<const Point> points);
  /// Takes the points in threes; the outline must not be empty.
  void CurvesTo(std::span<const Point> points);
  /// A line to the start of an elliptic arc, and the arc. Angles are in radians and grow from the x to the y axis.
  void ArcTo(Point center, Point radii, double start, double sweep);
  void Close();
  /// With `continued`, the other outline's first move is left out when there is a figure to go on with.
  void Append(const Outline& other, bool continued = false);

  Outline Transformed(const Matrix& matrix) &&;
  /// Makes this the painter's pending path.
  void WriteTo(TPDFPainter& painter) const;

 private:
  enum class Verb { kMove, kLine, kControl, kCurve, kClose };
  struct Step {
    Verb verb;
    Point point;
  };

  std::vector<Step> steps_;
};

Point PointOnEllipse(Point center, Point radii, double angle);

}  // namespace veldomark::metafile
