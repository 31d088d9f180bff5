// The frame that all small modal dialogs share: an icon, a message, a body and a row of buttons.
#pragma once

#include <QDialog>

#include "app/model/interaction.h"

class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace veldomark::app {

class PromptDialog : public QDialog {
 public:
  PromptDialog(QWidget* parent, const PromptHeader& header);

  /// Appends an input under its label, which may be empty. The first input gets the focus.
  void AddField(const QString& label, QWidget* input, int stretch = 0);
  /// The box stays hidden when the option has no caption.
  QCheckBox* AddOption(const PromptOption& option);
  /// A button that ends the dialog with `result`. The first one is the default.
  QPushButton* AddResultButton(const QString& caption, int result);
  /// A button at the left that leaves the dialog open.
  QPushButton* AddToolButton(const QString& caption);
  /// Adds the accepting button, which it returns, and "Annuler".
  QPushButton* AddOkCancel(const QString& ok_caption = {});

  bool Ask() { return exec() == Accepted; }

 private:
  QVBoxLayout* body_;
  QHBoxLayout* buttons_;
  bool has_input_ = false;
  bool has_default_ = false;
};

/// A masked field with a button that shows its text.
QLineEdit* MakePasswordEdit();

}  // namespace veldomark::app
