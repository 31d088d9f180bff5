// A barcode drawn on a page of a document of its own, which no view, count or snapshot sees: the picker's preview,
// and the picture that a barcode inserted as an image shows.
#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "app/editing/writers/object_creator.h"

namespace veldomark::app {

struct BarcodePicture {
  /// Cropped to the symbol with its digits and background.
  QImage picture;
  /// The same picture as a PNG file, white made transparent when the barcode has no background.
  std::string png;
  /// The symbol's size on the page, points.
  double width = 0;
  double height = 0;
  /// How far the digits reach beyond the bars on each side, points.
  PageBounds margins;
};

/// Empty when the data cannot be encoded.
std::optional<BarcodePicture> DrawBarcodePreview(const BarcodeSettings& settings, const QString& data,
                                                 const AppearanceSettings& look, double dpi);

}  // namespace veldomark::app
