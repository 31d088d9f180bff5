// A compact field for a whole number that is applied with Enter.
#pragma once

#include <QLineEdit>

namespace veldomark::app {

class NumberEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit NumberEdit(int digits, QString suffix = {});

  /// Leaves alone what the user is typing.
  void SetValue(int value);
  /// The Up and Down keys then enter the value plus or minus `step`, never below 1.
  void SetArrowStep(int step) { arrow_step_ = step; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  /// Only for a number above 0; anything else brings back the last value. The receiver answers with SetValue.
  void Entered(int value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ShowValue();

  int digits_;
  QString suffix_;
  int value_ = 0;
  int arrow_step_ = 0;
};

}  // namespace veldomark::app
