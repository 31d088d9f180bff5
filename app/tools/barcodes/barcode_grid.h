// The barcode picker's settings grid: a title and a value in each of its fifteen rows, only the rows of the current
// symbology shown, lengths in the user's unit.
#pragma once

#include <QTableWidget>

#include "app/editing/barcodes/barcode_settings.h"
#include "app/model/util/units.h"

namespace veldomark::app {

class BarcodeGrid : public QTableWidget {
  Q_OBJECT

 public:
  static constexpr int kRowCount = 15;

  BarcodeGrid(Unit unit, QWidget* parent = nullptr);

  /// Shows the settings and the rows of their symbology; emits nothing.
  void ShowSettings(const BarcodeSettings& settings);
  /// Copies the values of the grid into `settings`, whose symbology decides which editor of a shared row is read.
  void ReadSettings(BarcodeSettings& settings) const;
  /// Puts the focus into the value of the current row, when it can be edited.
  void EditCurrent();
  bool CurrentEditable() const;

 signals:
  /// The user changed a value.
  void Edited();

 private:
  QWidget* Editor(int row, bool second = false) const;

  Unit unit_;
  bool showing_ = false;
};

}  // namespace veldomark::app
