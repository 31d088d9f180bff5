/*
 * Converts the inspector's dash text, such as "[3 2] 0", between the user's unit and points, and
 * reads numbers from it. ConvertDashText is the shared step: DashPatternInPoints has it rewrite
 * the text in points, then parses the result into lengths and a phase. ParseDashText reads the
 * figures as they stand, without a change of unit.
 */
#include "app/editing/properties/dash_text.h"

#include <QStringList>

#include "app/model/util/text.h"

namespace veldomark::app {

QString DashFigure(double value, QChar separator) {
  return QString::fromStdString(FormatPDFNumber(value, 4)).replace('.', separator);
}

std::optional<QString> ConvertDashText(const QString& text, bool with_phase, DashDirection direction, Unit unit,
                                       QChar separator) {
  const qsizetype open = text.indexOf('['), close = text.indexOf(']');
  // In "[]" the brackets stand at 0 and 1, so 0 + 1 >= 1 returns here, before a phase is looked
  // at.
  if (open < 0 || close < 0 || open + 1 >= close) return QStringLiteral("[]");
  auto convert = [&](const QString& number) -> std::optional<QString> {
    const std::optional<double> value = ParseFloatText(number);
    if (!value) return std::nullopt;
    if (direction == DashDirection::kToPoints) {
      return QString::fromStdString(FormatPDFNumber(UserUnitToPoints(*value, unit), 4));
    }
    return DashFigure(PointsToUserUnit(*value, unit), separator);
  };
  QStringList converted;
  for (const QString& number : text.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts)) {
    const std::optional<QString> c = convert(number);
    if (!c) return std::nullopt;
    converted << *c;
  }
  QString result = "[" + converted.join(' ') + "]";
  if (with_phase) {
    // Skips the bracket and the blank after it: in "[3 2] 1" the bracket is at 4 and the phase
    // starts at 6.
    const std::optional<QString> phase = convert(text.mid(close + 2).trimmed());
    if (!phase) return std::nullopt;
    result += " " + *phase;
  }
  return result;
}

std::optional<DashPattern> DashPatternInPoints(const QString& text, Unit unit) {
  const std::optional<QString> points = ConvertDashText(text, true, DashDirection::kToPoints, unit, '.');
  if (!points) return std::nullopt;
  const qsizetype close = points->indexOf(']');
  DashPattern pattern;
  for (const QString& number : points->mid(1, close - 1).split(' ', Qt::SkipEmptyParts)) {
    const std::optional<double> length = ParseFloatText(number);
    if (!length) return std::nullopt;
    pattern.lengths.push_back(*length);
  }
  const std::optional<double> phase = ParseFloatText(points->mid(close + 1).trimmed());
  if (!phase) return std::nullopt;
  pattern.phase = *phase;
  return pattern;
}

std::optional<DashLengths> ParseDashText(const QString& text) {
  // The blank belongs to the search, so "[3 2]" is rejected, while the phase after the blank is
  // not read.
  const qsizetype open = text.indexOf('['), close = text.indexOf("] ");
  if (open < 0 || close < 0 || close < open) return std::nullopt;
  if (close == open + 1) return DashLengths{};
  const QStringList numbers = text.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts);
  if (numbers.isEmpty()) return std::nullopt;
  const std::optional<double> on = ParseFloatText(numbers[0]);
  // "[3] 0" gives 3 on and 3 off; lengths after the second are ignored.
  const std::optional<double> off = numbers.size() > 1 ? ParseFloatText(numbers[1]) : on;
  if (!on || !off) return std::nullopt;
  return DashLengths{*on, *off};
}

}  // namespace veldomark::app
