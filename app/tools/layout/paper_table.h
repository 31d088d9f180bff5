// The standard paper sizes, shared with the engine, which knows the same names.
#pragma once

#include <QString>
#include <optional>
#include <span>

#include "app/model/util/units.h"

namespace veldomark {
struct NamedPaper;
}

namespace veldomark::app {

class PaperTable {
 public:
  static std::span<const NamedPaper> Rows();
  static QString Name(int row);
  /// In the user's unit, upright but for LEDGER.
  static double Width(int row, Unit unit);
  static double Height(int row, Unit unit);
  /// "210 mm x 297 mm".
  static QString SizeText(int row, Unit unit);

  struct Match {
    int row = 0;
    bool landscape = false;
  };
  /// The first row of exactly this size in the user's unit, upright first and then turned.
  static std::optional<Match> Find(double width, double height, Unit unit);
};

}  // namespace veldomark::app
