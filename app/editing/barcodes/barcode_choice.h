// What the barcode picker is asked when a barcode is inserted: a tool's options, which the window's picker shows and
// a test's script answers, so that a barcode can be inserted with no window.
#pragma once

#include <QPoint>

#include "app/editing/barcodes/barcode_settings.h"
#include "app/editing/writers/object_creator.h"

namespace veldomark::app {

struct BarcodeChoice {
  /// Proposed, then chosen: the symbology, the text with its placeholders and the symbology's settings. The sizes
  /// proposed are those of the block that the user drew.
  BarcodeSettings settings;
  /// What the placeholders stand for.
  DocumentFacts facts;
  /// The colours and font that the preview is drawn in.
  AppearanceSettings look;
  /// Where the picker drops down, its top-left corner in screen pixels.
  QPoint drop_at;
};

}  // namespace veldomark::app
