// The dialog of a document's protection.
#pragma once

#include <QDialog>
#include <array>

#include "app/tools/protect/security_settings.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

namespace veldomark::app {

struct Workspace;

class TEncryptForm : public QDialog {
 public:
  TEncryptForm(Workspace& workspace, QWidget* parent);

  /// Shows `settings`, and on Apply gives back what the user chose.
  bool Edit(SecuritySettings& settings);

 private:
  void BuildLevels(QLayout& layout);
  void BuildPasswords(QLayout& layout);
  void BuildPermissions(QLayout& layout);
  void BuildButtons(QLayout& layout);

  /// Puts the settings into the controls, which change nothing while this runs.
  void Show(const SecuritySettings& settings);
  void UpdateControls();
  void LoadTemplate();
  void SaveTemplate();
  void ResetToDefault();

  Workspace& workspace_;
  SecuritySettings settings_;
  bool showing_ = false;
  std::array<QRadioButton*, 6> levels_{};
  QLabel* level_note_ = nullptr;
  QLineEdit* user_password_ = nullptr;
  QLineEdit* owner_password_ = nullptr;
  QLabel* password_labels_[2] = {};
  QLabel* opened_with_user_ = nullptr;
  QLabel* opened_with_owner_ = nullptr;
  QListWidget* permissions_ = nullptr;
  std::array<QListWidgetItem*, kPermissionCount> items_{};
};

}  // namespace veldomark::app
