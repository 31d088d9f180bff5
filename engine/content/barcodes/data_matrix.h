// Data Matrix ECC 200 symbols (ISO/IEC 16022).
#pragma once

#include <optional>
#include <string_view>

#include "engine/content/barcodes/module_matrix.h"

namespace veldomark {

constexpr int kAutomaticDataMatrixSize = 0;

/// The symbol inside a light border of one module; empty when the data does not fit. Sizes count from 1 (10 x 10) to
/// 30 (144 x 144) in the order of their capacity, the rectangular ones among the square.
std::optional<ModuleMatrix> EncodeDataMatrix(std::string_view data, int symbol_size = kAutomaticDataMatrixSize);

}  // namespace veldomark
