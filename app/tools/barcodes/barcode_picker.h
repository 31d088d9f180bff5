// The barcode picker, a drop-down: the symbology, the text with its placeholders, the grid of the symbology's settings
// and a preview that follows every change; its settings can be kept as template files.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "app/editing/barcodes/barcode_preview.h"
#include "app/model/util/units.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace veldomark::app {

struct Workspace;
class BarcodeGrid;

class BarcodePicker : public QDialog {
  Q_OBJECT

 public:
  BarcodePicker(Workspace& workspace, QWidget* parent, BarcodeSettings settings, DocumentFacts facts,
                AppearanceSettings look);

  const BarcodeSettings& Settings() const { return settings_; }
  /// The data with the placeholders replaced.
  QString Data() const { return ReplaceTags(settings_.code, facts_); }
  /// The last preview; empty while the text cannot be encoded.
  const std::optional<BarcodePicture>& Preview() const { return preview_; }
  /// Places the picker with its top-left corner at `below`, kept inside the work area of that point's screen.
  void DropDownAt(QPoint below);

 signals:
  /// The settings or the preview changed.
  void Changed();

 private:
  void ShowSettings();
  void ReadSettings();
  void Refresh();
  /// Undoes or redoes one change of the settings.
  void Restore(std::vector<BarcodeSettings>& from, std::vector<BarcodeSettings>& to);
  void ResetSettings();
  void SaveTemplate();
  void LoadTemplate();

  Workspace& workspace_;
  BarcodeSettings settings_;
  DocumentFacts facts_;
  AppearanceSettings look_;
  Unit unit_;
  std::optional<BarcodePicture> preview_;
  QComboBox* symbology_ = nullptr;
  QLineEdit* code_ = nullptr;
  QLabel* length_ = nullptr;
  QLabel* picture_ = nullptr;
  QToolButton* tags_ = nullptr;
  QLabel* info_ = nullptr;
  QRadioButton* image_ = nullptr;
  QRadioButton* vectors_ = nullptr;
  BarcodeGrid* grid_ = nullptr;
  std::vector<BarcodeSettings> undo_, redo_;
  bool showing_ = false;
};

}  // namespace veldomark::app
