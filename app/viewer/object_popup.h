// The small window beside the pointer in which a form field's value or a comment's contents are changed. Closing it
// applies what was changed, unless the user closes it without applying.
#pragma once

#include <QFrame>

#include "app/model/commands/object_values.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;

namespace veldomark::app {

class ObjectPopup : public QFrame {
 public:
  ObjectPopup(Workspace& workspace, QWidget* parent);

  /// Shows the object's value beside `at`, a point of the screen, read-only without the right to change it.
  void ShowObject(TDocItem& document, const ObjectRef& object, QPoint at);
  /// Applies a change and closes; nothing when hidden.
  void CloseObjectForm();
  /// Closes without applying.
  void Cancel();

  /// What the pop-up holds now.
  ObjectValue Shown() const;
  QLineEdit& Line() const { return *line_; }
  QPlainTextEdit& Memo() const { return *memo_; }
  QListWidget& List() const { return *list_; }
  QAction& UndoAction() const { return *undo_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void Fill(const ObjectValue& value);
  void ResetToDefault();
  /// Takes back what was typed into the memo or a line; a list has nothing to take back.
  bool CanUndoTyping() const;
  void UpdateUndo();
  void UndoTyping();
  void Place(QPoint at);

  Workspace& workspace_;
  DocumentId document_{};
  ObjectRef object_;
  ObjectValue value_;
  bool changed_ = false;
  bool filling_ = false;
  QLabel* title_;
  QLabel* label_;
  QStackedWidget* pages_;
  QPlainTextEdit* memo_;
  QLineEdit* line_;
  QListWidget* list_;
  QComboBox* drop_down_;
  QComboBox* editable_;
  QWidget* content_;
  QAction* apply_;
  QAction* undo_;
  QAction* reset_;
  QWidget* open_link_;
};

}  // namespace veldomark::app
