// QR Code symbols (ISO/IEC 18004, model 2), of one segment at error-correction level L.
#pragma once

#include <optional>
#include <string_view>

#include "engine/content/barcodes/module_matrix.h"

namespace veldomark {

enum class QREncoding { kAutomatic, kNumeric, kAlphanumeric, kLatin1, kUtf8WithMark, kUtf8 };

/// The smallest symbol that holds the text, without a quiet zone; empty when none does. Characters that the chosen
/// encoding cannot carry are left out.
std::optional<ModuleMatrix> EncodeQRCode(std::u16string_view text, QREncoding encoding);

}  // namespace veldomark
