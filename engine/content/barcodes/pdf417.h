// PDF417 symbols (ISO/IEC 15438).
#pragma once

#include <optional>
#include <string_view>

#include "engine/content/barcodes/module_matrix.h"

namespace veldomark {

/// Wishes: the symbol grows when the data needs it, and the error level rises to fill what room is left.
struct PDF417Options {
  int fixed_columns = 0;  ///< Data columns; free unless positive.
  int fixed_rows = 0;     ///< Free unless positive.
  int error_level = -1;   ///< 0 to 8; chosen by the amount of data when negative.
};

/// One matrix row for each symbol row, without a quiet zone. Empty when the data is too long; no data gives no modules.
std::optional<ModuleMatrix> EncodePDF417(std::string_view data, const PDF417Options& options = {});

}  // namespace veldomark
