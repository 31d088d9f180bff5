// The layout of a QR Code symbol: function patterns, data placement and masking.
#pragma once

#include <span>

#include "engine/content/barcodes/module_matrix.h"

namespace veldomark {

/// Data and error-correction codewords together.
int QRCodewordCount(int version);

/// The symbol for the final codeword sequence, marked as level L, under the mask that scores best.
ModuleMatrix BuildQRMatrix(int version, std::span<const uint8_t> codewords);

}  // namespace veldomark
