// The named paper formats that new documents and page layouts offer.
#pragma once

#include <span>
#include <string_view>

namespace veldomark::app {

struct PageFormat {
  std::string_view name;
  double width = 0;  ///< Millimetres, upright except for LEDGER, which is stored landscape.
  double height = 0;
};

/// The ISO 216 A series, the JIS B series, the ISO 216 B series, the ISO 269 C series, then the North American and
/// other single formats: 49 in all.
std::span<const PageFormat> StandardPageFormats();

/// The index of the format of that name, or -1.
int FindPageFormat(std::string_view name);

}  // namespace veldomark::app
