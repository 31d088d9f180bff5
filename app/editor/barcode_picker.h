// The barcode picker: the symbology, the text with its placeholders, the symbology's settings and a preview that
// follows every change; its settings can be kept as template files.
#pragma once

#include <QDialog>
#include <optional>

#include "app/editing/barcode_preview.h"
#include "app/model/util/units.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QFormLayout;
class QWidget;

namespace veldomark::app {

struct Workspace;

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

 private:
  void BuildRows();
  void ShowSettings();
  void ReadSettings();
  void Refresh();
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
  QRadioButton* vectors_ = nullptr;
  QFormLayout* rows_ = nullptr;
  std::vector<QWidget*> editors_;
  bool showing_ = false;
};

}  // namespace veldomark::app
