// Inserting a barcode: once its block is drawn the picker asks for the data and the symbology, and the symbol shows
// in the block at its size, drawn again when the block or the appearance changes.
#pragma once

#include <QImage>
#include <QPoint>
#include <optional>

#include "app/editing/barcodes/barcode_preview.h"
#include "app/editor/appearance_model.h"
#include "app/editor/tools/insert_tool.h"

namespace veldomark::app {

class BarcodeInsertTool : public InsertTool {
 public:
  using InsertTool::InsertTool;

  static const InsertToolDescription& Description();

  /// The settings of the pending barcode, or of the last one, which the next is offered.
  const BarcodeSettings& Settings() const { return settings_; }
  /// The pending barcode's data is accepted: it may be inserted.
  bool Ready() const override { return !data_.isEmpty(); }
  /// Opens the pending barcode's picker again, dropped down at `drop_at` (screen pixels) or else under the block; the
  /// block follows what is accepted. False when it is cancelled.
  bool Change(std::optional<QPoint> drop_at = std::nullopt);
  void ShowLook() override;

 protected:
  void Drawn(TDocItem& document) override;
  InsertOutcome Create(TZaltoPDF& engine, const InsertRequest& request,
                       const AppearanceSettings& appearance) const override;
  void Resized() override { Redraw(true); }
  void Fill(InsertRequest& request) const override;
  void Ended() override;

 private:
  /// Shows the barcode in its block at the symbol's size, with what its symbology lets the user do to the block.
  void ShowInBlock(const BarcodePicture& preview);
  /// Draws the accepted barcode again in the appearance's colours and font, or, with `fit`, at the block's new size;
  /// the block stays as it was when it cannot be drawn.
  void Redraw(bool fit);

  BarcodeSettings settings_;
  QString data_;
  PageBounds margins_;
  QImage picture_;
  /// The appearance that the pending barcode's picture was drawn in.
  AppearanceSettings look_;
};

}  // namespace veldomark::app
