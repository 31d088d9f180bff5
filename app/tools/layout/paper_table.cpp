/*
 * Reads the engine's paper rows, whose sizes are in millimetres, and converts them to the user's
 * unit on each call, so a row number is all that callers need to keep.
 */
#include "app/tools/layout/paper_table.h"

#include "engine/api/paper_sizes.h"

namespace veldomark::app {

std::span<const NamedPaper> PaperTable::Rows() { return PaperSizes(); }

QString PaperTable::Name(int row) {
  // The row is not checked: it must lie between 0 and Rows().size() - 1.
  const std::string_view name = Rows()[row].name;
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

double PaperTable::Width(int row, Unit unit) { return MMToUserUnit(Rows()[row].millimetres.width, unit); }
double PaperTable::Height(int row, Unit unit) { return MMToUserUnit(Rows()[row].millimetres.height, unit); }

QString PaperTable::SizeText(int row, Unit unit) {
  const QString label = GetUserUnitLabel(unit);
  return QStringLiteral("%1 %2 x %3 %2")
      .arg(FormatMMInUserUnit(Rows()[row].millimetres.width, unit), label,
           FormatMMInUserUnit(Rows()[row].millimetres.height, unit));
}

std::optional<PaperTable::Match> PaperTable::Find(double width, double height, Unit unit) {
  const int count = static_cast<int>(Rows().size());
  for (int row = 0; row < count; ++row) {
    if (Width(row, unit) == width && Height(row, unit) == height) return Match{row, false};
  }
  // Turned sizes wait for a second pass, so an upright match in a later row wins over a turned one
  // in an earlier row. Both passes compare exactly: a size off by a fraction finds nothing.
  for (int row = 0; row < count; ++row) {
    if (Width(row, unit) == height && Height(row, unit) == width) return Match{row, true};
  }
  return std::nullopt;
}

}  // namespace veldomark::app
