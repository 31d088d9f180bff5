/*
 * Shows the progress of a command that runs on the same thread, so events get through only when
 * Pump lets them. Execute and Close come in pairs and count the nesting; updates between them set
 * the text or the gauge, and Pump decides when the window appears. A click on the button only sets
 * a flag, which the work has to poll through Cancelled.
 */
#include "app/ui/dialogs/progress_form.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 106;
constexpr int kHeightWithCancel = 160;
constexpr int kDelayBeforeShowing = 250;
constexpr int kPumpInterval = 30;

}  // namespace

TProgressForm::TProgressForm(QWidget* parent)
    : QDialog(parent),
      layout_(new QHBoxLayout(this)),
      message_(MakeLabel()),
      gauge_(new QProgressBar),
      cancel_(new QPushButton) {
  setWindowModality(Qt::ApplicationModal);
  message_->setWordWrap(true);
  gauge_->setFixedHeight(8);
  connect(cancel_, &QPushButton::clicked, this, &TProgressForm::reject);

  auto* column = new QVBoxLayout;
  column->setSpacing(12);
  column->addWidget(message_, 1);
  column->addWidget(gauge_);
  column->addWidget(cancel_, 0, Qt::AlignRight);
  layout_->setContentsMargins(20, 20, 20, 20);
  layout_->setSpacing(16);
  layout_->addLayout(column, 1);
}

void TProgressForm::Execute(const ProgressSetup& setup) {
  if (depth_++ > 0) return UpdateMsg(setup.text);
  delete std::exchange(icon_, MakeIconView(setup.icon, 32));
  layout_->insertWidget(0, icon_, 0, Qt::AlignTop);
  setWindowTitle(setup.title);
  message_->setText(setup.text);
  gauge_->setValue(0);
  cancel_->setText(Tr("&Annuler"));
  cancel_->setVisible(setup.can_cancel);
  cancel_->setEnabled(setup.can_cancel);
  setFixedSize(kWidth, setup.can_cancel ? kHeightWithCancel : kHeight);
  cancelled_ = false;
  since_pump_.start();
  SetBusyCursor(true);
}

void TProgressForm::UpdateMsg(const QString& text) {
  message_->setText(text);
  Pump();
}

void TProgressForm::UpdatePos(int percent) {
  gauge_->setValue(percent);
  // A final 100 does not bring up a window that is still hidden.
  if (percent < 100 || isVisible()) Pump();
}

void TProgressForm::Close() {
  if (depth_ > 0 && --depth_ == 0) StepAside();
}

void TProgressForm::StepAside() {
  hide();
  SetBusyCursor(false);
  // An invalid timer makes the next Pump start the delay anew.
  since_pump_.invalidate();
}

// Escape and the close box end here too. The base class is not called, so the window stays; a
// later call finds the button disabled, and |= keeps the earlier request.
void TProgressForm::reject() {
  cancelled_ |= cancel_->isEnabled();
  cancel_->setEnabled(false);
}

void TProgressForm::Pump() {
  if (depth_ == 0) return;
  if (!since_pump_.isValid()) since_pump_.start();
  SetBusyCursor(!isVisible());
  // In milliseconds: a hidden window appears at the first update after 250, and a visible one then
  // refreshes at most once per 30.
  if (since_pump_.elapsed() < (isVisible() ? kPumpInterval : kDelayBeforeShowing)) return;
  show();
  QApplication::processEvents();
  since_pump_.start();
}

void TProgressForm::SetBusyCursor(bool busy) {
  // Override cursors form a stack, so each one set must be restored exactly once.
  if (std::exchange(busy_cursor_, busy) == busy) return;
  busy ? QApplication::setOverrideCursor(Qt::WaitCursor) : QApplication::restoreOverrideCursor();
}

}  // namespace veldomark::app
