// A small form that drops down under the button that opens it, and closes up with or without acceptance: the base of
// the pickers with which the user chooses a value before it is applied.
#pragma once

#include <QFrame>

class QBoxLayout;
class QListWidget;
class QPushButton;

namespace veldomark::app {

class DropDownPicker : public QFrame {
  Q_OBJECT

 public:
  /// The commands' tags, which the buttons and the keys share.
  enum Command { kApply = 0, kCancel = 1 };

  explicit DropDownPicker(QWidget* parent = nullptr);

  /// Translates the texts again, prepares the values and shows the picker under `anchor`.
  void DropDown(QWidget* anchor);
  bool DroppedDown() const { return dropped_down_; }
  /// Closes up; the button that dropped the picker down applies its values only when accepted.
  void CloseUp(bool accepted);
  void Execute(Command command) { CloseUp(command == kApply); }

 signals:
  void ClosedUp(bool accepted);

 protected:
  /// Sets every text through the translation layer; called on creation by the derived picker and on each drop-down.
  virtual void Retranslate() {}
  /// Reads what the picker shows from its context, just before it is shown.
  virtual void AboutToDropDown() {}

  /// Adds the apply and cancel buttons at the end of `layout`.
  void AddCommands(QBoxLayout& layout);
  QPushButton* ApplyButton() const { return apply_; }
  /// A click on an item of `list`, or Enter in it, accepts while the picker is down and an item is chosen.
  void AcceptOnActivation(QListWidget& list);

  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QPushButton* apply_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool dropped_down_ = false;
};

}  // namespace veldomark::app
