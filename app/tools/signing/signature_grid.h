// The settings of a signature, one row each: the digital ID, its password, the field and the texts, and for the
// signature of an open document also the key set, the format, the layer and the picture.
#pragma once

#include <QTableWidget>
#include <vector>

#include "app/tools/signing/signature_settings.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;

namespace veldomark::app {

struct Workspace;

class SignatureGrid : public QTableWidget {
 public:
  enum class Rows { kBatch, kDocument };

  SignatureGrid(Workspace& workspace, Rows rows, QWidget* parent = nullptr);

  SignatureSettings Settings() const;
  void SetSettings(const SignatureSettings& settings);
  /// Makes a picture the signature's; `file` is empty for one that comes from no file.
  void SetImage(std::string bytes, const QString& type, const QString& file);
  /// Called at every change of a value.
  void OnChanged(std::function<void()> handler) { on_changed_ = std::move(handler); }

  /// Each finished edit of a value, a chosen file or a loaded template is one step.
  bool CanUndo() const;
  bool CanRedo() const { return !redo_.empty(); }
  void Undo();
  void Redo();
  /// The values shown now become the first state, as when the dialog opens.
  void ForgetHistory();
  /// Edit the current value, undo and redo, for a tool bar; the grid's own menu holds them too.
  QList<QAction*> EditActions() const { return {edit_, undo_action_, redo_action_}; }

 private:
  /// Ends the edit under way: a change since the last step becomes a step.
  void Record();
  void Show(const SignatureSettings& settings);
  void EditCurrent();
  void UpdateActions();
  void AddRow(const QString& caption, QWidget* editor, int height = 24);
  void ChooseKeyFile();
  void ChooseImage();
  void ShowImage();
  void Changed() {
    UpdateActions();
    if (on_changed_) on_changed_();
  }

  Workspace& workspace_;
  SignatureSettings settings_;  ///< What the editors do not hold: the embedded ID and the picture.
  QLineEdit* key_file_ = nullptr;
  QLineEdit* key_password_ = nullptr;
  QLineEdit* texts_[4] = {};
  QComboBox* key_set_ = nullptr;
  QComboBox* format_ = nullptr;
  QComboBox* layer_ = nullptr;
  QLabel* image_ = nullptr;
  std::function<void()> on_changed_;
  SignatureSettings recorded_;  ///< The values at the last step.
  std::vector<SignatureSettings> undo_;
  std::vector<SignatureSettings> redo_;
  int showing_ = 0;  ///< While the grid fills its own editors.
  QAction* edit_;
  QAction* undo_action_;
  QAction* redo_action_;
};

}  // namespace veldomark::app
