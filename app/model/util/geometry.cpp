#include "app/model/util/geometry.h"

#include <QtMath>

#include "app/model/util/units.h"

namespace veldomark::app {

Quad Quad::FromBounds(double left, double top, double width, double height) {
  return {{left, top}, {left + width, top}, {left + width, top - height}, {left, top - height}};
}

Quad Quad::Widened(double points) const {
  return {top_left + TPointEx(-points, points), top_right + TPointEx(points, points),
          bottom_right + TPointEx(points, -points), bottom_left + TPointEx(-points, -points)};
}

int NormalizeAngle(int angle) { return (angle % 360 + 360) % 360; }

double NormalizeAngleF(double angle) {
  const double remainder = std::fmod(angle, 360);
  return remainder < 0 ? std::fmod(remainder + 360, 360) : remainder;
}

TPointEx RotatePoint(TPointEx centre, TPointEx point, double angle) {
  return centre + QTransform().rotate(angle).map(point - centre);
}

double GetPointsAngle(TPointEx from, TPointEx to) {
  return qRadiansToDegrees(std::atan2(to.y() - from.y(), to.x() - from.x()));
}

double GetVectorAngle(double y, double x) { return NormalizeAngleF(GetPointsAngle({}, {x, y})); }

double GetPointsDistance(TPointEx a, TPointEx b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

QTransform MultiplyMatrices(const QTransform& first, const QTransform& second, int decimals) {
  const auto written = [&](double value) {
    return QByteArray::fromStdString(FormatPDFNumber(value, decimals)).toDouble();
  };
  const QTransform m = first * second;
  return {written(m.m11()), written(m.m12()), written(m.m21()), written(m.m22()), written(m.dx()), written(m.dy())};
}

}  // namespace veldomark::app
