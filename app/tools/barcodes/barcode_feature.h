// Barcodes as a feature of the main window: the picker that inserting a barcode asks for its settings.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterBarcodes(const WindowParts& parts);

}  // namespace veldomark::app
