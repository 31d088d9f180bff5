// Paper sizes by name.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace veldomark {

struct PaperDimensions {
  double width = 0;
  double height = 0;
};

struct NamedPaper {
  std::string_view name;
  PaperDimensions millimetres;  ///< Upright, but for LEDGER.
};

/// The papers that the engine knows by name: the ISO A, JIS B, ISO B and C series, then the American sizes.
std::span<const NamedPaper> PaperSizes();

/// The size in points of a name such as "A4" or "letter landscape", in any letter case.
std::optional<PaperDimensions> FindPaperSize(std::string_view name);

}  // namespace veldomark
