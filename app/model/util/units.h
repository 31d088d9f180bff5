// Lengths in points, millimetres and inches.
#pragma once

#include <QString>
#include <string>

namespace veldomark::app {

/// The numbers are the engine's and those of the settings file.
enum class Unit { kPoints, kMillimetres, kInches };

inline constexpr double kPointsPerInch = 72;
inline constexpr double kMillimetresPerInch = 25.4;

double PointsToUserUnit(double points, Unit unit);
double UserUnitToPoints(double value, Unit unit);
/// Points are rounded to whole ones, as paper formats are given.
double MMToUserUnit(double millimetres, Unit unit);
QString FormatMMInUserUnit(double millimetres, Unit unit);
QString FormatMMAsPoints(double millimetres);
/// "pt", "mm" or "in".
QString GetUserUnitLabel(Unit unit);

/// A number for a content stream: at most `decimals` decimals, no trailing zeros, and never the user's separator.
std::string FormatPDFNumber(double value, int decimals);

}  // namespace veldomark::app
