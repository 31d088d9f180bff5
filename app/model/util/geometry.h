// Angles, points and matrices. Angles are in degrees. A QTransform holds a PDF matrix in the same order (a b c d e f).
#pragma once

#include <QPointF>
#include <QRectF>
#include <QTransform>

namespace veldomark::app {

using TPointEx = QPointF;

/// The corners of an object in page points, y upward.
struct Quad {
  static Quad FromBounds(double left, double top, double width, double height);
  /// Pushed outward by `points` on each side; for upright quadrilaterals.
  Quad Widened(double points) const;
  bool operator==(const Quad&) const = default;

  TPointEx top_left;
  TPointEx top_right;
  TPointEx bottom_right;
  TPointEx bottom_left;
};

/// Into 0..359.
int NormalizeAngle(int angle);
/// Into [0, 360).
double NormalizeAngleF(double angle);
TPointEx RotatePoint(TPointEx centre, TPointEx point, double angle);
/// The direction from `from` to `to`, in -180..180.
double GetPointsAngle(TPointEx from, TPointEx to);
/// The direction of a vector, in [0, 360). Note the order of the arguments.
double GetVectorAngle(double y, double x);
double GetPointsDistance(TPointEx a, TPointEx b);
/// `first` then `second`, each element rounded as it will be written to a content stream.
QTransform MultiplyMatrices(const QTransform& first, const QTransform& second, int decimals);

}  // namespace veldomark::app
