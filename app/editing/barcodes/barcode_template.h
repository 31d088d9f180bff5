// Barcode template files (".woxc"): a barcode's symbology, text and settings, saved for another insertion.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/editing/barcodes/barcode_settings.h"
#include "app/model/util/units.h"

namespace veldomark::app {

/// The file's bytes. Lengths are written in `unit`; the file does not say which.
std::string SaveBarcodeTemplate(const BarcodeSettings& settings, Unit unit);

/// The settings that a file holds, its lengths read as in `unit`; empty when the file is cut short or holds a
/// choice that no list has. The creation mode is not part of a template and stays `current`'s.
std::optional<BarcodeSettings> LoadBarcodeTemplate(std::string_view bytes, Unit unit,
                                                   const BarcodeSettings& current = {});

}  // namespace veldomark::app
