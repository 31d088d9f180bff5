// The dash pattern as the inspector shows it: "[" lengths separated by single blanks "]", a blank and the phase.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/model/util/units.h"

namespace veldomark::app {

enum class DashDirection { kToUserUnit, kToPoints };

/// The pattern with its numbers converted: to the user's unit, written with `separator`, or to points, written with
/// "." as a content stream needs. "[]" when the brackets hold nothing, are missing or reversed; the phase follows
/// only `with_phase`. Empty when a number cannot be read.
std::optional<QString> ConvertDashText(const QString& text, bool with_phase, DashDirection direction, Unit unit,
                                       QChar separator);

struct DashPattern {
  std::vector<double> lengths;
  double phase = 0;
};

/// The pattern of the inspector's text, in the user's unit, in points; empty when a number cannot be read.
std::optional<DashPattern> DashPatternInPoints(const QString& text, Unit unit);

/// A length of a dash pattern as the inspector and the pickers write it: to four decimals, with `separator`.
QString DashFigure(double value, QChar separator);

struct DashLengths {
  double on = 0;
  double off = 0;
};

/// The first two lengths; one length stands for both, and "[] " for none. Empty when the text has no "] " or a
/// number cannot be read, and the caller keeps what it had.
std::optional<DashLengths> ParseDashText(const QString& text);

}  // namespace veldomark::app
