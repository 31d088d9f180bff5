#include "app/model/util/units.h"

#include <algorithm>
#include <cmath>

#include "app/model/translation.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

double UnitsPerInch(Unit unit) {
  return unit == Unit::kPoints ? kPointsPerInch : unit == Unit::kMillimetres ? kMillimetresPerInch : 1;
}

double Convert(double value, Unit from, Unit to) {
  return from == to ? value : value / UnitsPerInch(from) * UnitsPerInch(to);
}

}  // namespace

double PointsToUserUnit(double points, Unit unit) { return Convert(points, Unit::kPoints, unit); }

double UserUnitToPoints(double value, Unit unit) { return Convert(value, unit, Unit::kPoints); }

double MMToUserUnit(double millimetres, Unit unit) {
  const double value = Convert(millimetres, Unit::kMillimetres, unit);
  return unit == Unit::kPoints ? std::nearbyint(value) : value;
}

QString FormatMMInUserUnit(double millimetres, Unit unit) {
  const char* pattern = unit == Unit::kPoints ? "%.0f" : unit == Unit::kMillimetres ? "%.1f" : "%.2f";
  return Format(pattern, MMToUserUnit(millimetres, unit));
}

QString FormatMMAsPoints(double millimetres) {
  return Format("%.2f", UserUnitToPoints(millimetres, Unit::kMillimetres));
}

QString GetUserUnitLabel(Unit unit) { return unit == Unit::kPoints ? "pt" : unit == Unit::kMillimetres ? "mm" : "in"; }

std::string FormatPDFNumber(double value, int decimals) { return FormatDecimalPlaces(value, std::max(decimals, 0)); }

}  // namespace veldomark::app
