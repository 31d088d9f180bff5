/*
 * Shows a number with its suffix and reports typed or stepped numbers through Entered(), without
 * storing them; the value changes only through SetValue().
 */
#include "app/ui/widgets/number_edit.h"

#include <QKeyEvent>
#include <algorithm>

namespace veldomark::app {

NumberEdit::NumberEdit(int digits, QString suffix) : digits_(digits), suffix_(std::move(suffix)) {
  setAlignment(Qt::AlignCenter);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  ShowValue();
}

void NumberEdit::SetValue(int value) {
  // Typing sets the modified flag and setText() clears it, so a value arriving meanwhile is stored
  // and shown later.
  if (std::exchange(value_, value) != value && !isModified()) ShowValue();
}

QSize NumberEdit::sizeHint() const {
  return {fontMetrics().horizontalAdvance(QString(digits_, '0') + suffix_) + 14, 22};
}

void NumberEdit::keyPressEvent(QKeyEvent* event) {
  // Text that is no number gives 0 and is handled like an empty field.
  const int typed = text().remove(' ').remove('%').toInt();
  if (arrow_step_ > 0 && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    const int step = event->key() == Qt::Key_Up ? arrow_step_ : -arrow_step_;
    // Clears the modified flag before the signal, so that the receiver's SetValue() is shown.
    ShowValue();
    // From 5, a step of 10 down gives -5, which is raised to 1.
    return emit Entered(std::max((typed > 0 ? typed : value_) + step, 1));
  }
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return QLineEdit::keyPressEvent(event);
  ShowValue();
  if (typed > 0) emit Entered(typed);
}

void NumberEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason) ShowValue();
}

void NumberEdit::ShowValue() { setText(QString::number(value_) + suffix_); }

}  // namespace veldomark::app
