// Draws encoded barcodes with a painter. Bars and modules are filled in the painter's line colour, and a background in
// its fill colour.
#pragma once

#include <string_view>

#include "engine/content/barcodes/linear_codes.h"
#include "engine/content/barcodes/module_matrix.h"
#include "platform/system/geometry.h"

namespace veldomark {

class TPDFPainter;

enum class TBarcodeRotation { kNormal, kAntiClockwise, kUpsideDown, kClockwise };

struct BarcodePlacement {
  Point top_left;  ///< Of the symbol as it lies on the page, after turning.
  TBarcodeRotation rotation = TBarcodeRotation::kNormal;
  bool background = false;
};

enum class EANStyle { kBarsOnly, kLongGuards, kWithDigits, kWithMarginMark, kUPCA };

struct LinearBarcodeStyle {
  bool reduce_bar_width = false;  ///< Leaves a tenth of each bar for the ink to spread into.
  bool bearer_bars = false;
  EANStyle ean = EANStyle::kBarsOnly;  ///< Digits are set in the selected font, whose size changes.
};

/// Fills a box of that size on the page; POSTNET has a fixed size and is centred in it. `data` is as
/// PrepareBarcodeData gives it.
void DrawBarcode(TPDFPainter& painter, const BarcodePlacement& placement, double width, double height,
                 Symbology symbology, std::string_view data, const LinearBarcodeStyle& style);

struct FourStateBarSizes {
  double bar_width = 0;
  double full_height = 0;
  double tracker_height = 0;
  double space_width = 0;
};

/// `bars` are as EncodeIntelligentMail gives them.
void DrawIntelligentMailBarcode(TPDFPainter& painter, const BarcodePlacement& placement, std::string_view bars,
                                const FourStateBarSizes& sizes);

struct ModuleSizes {
  double width = 0;
  double height = 0;
  double background_margin = 0;  ///< How far the background reaches beyond the matrix.
};

/// Draws a Data Matrix, PDF417 or QR Code symbol.
void DrawModules(TPDFPainter& painter, const BarcodePlacement& placement, const ModuleMatrix& modules,
                 const ModuleSizes& sizes);

}  // namespace veldomark
