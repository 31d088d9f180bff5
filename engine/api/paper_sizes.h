// Paper sizes by name.
#pragma once

#include <optional>
#include <string_view>

namespace veldomark {

struct PaperDimensions {
  double width = 0;
  double height = 0;
};

/// The size in points of a name such as "A4" or "letter landscape", in any letter case.
std::optional<PaperDimensions> FindPaperSize(std::string_view name);

}  // namespace veldomark
