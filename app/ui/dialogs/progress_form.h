// The progress window. It is application-modal, so nothing can close or change a document under a running command.
#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include "app/model/interaction.h"

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;

namespace veldomark::app {

/// Appears only once the work has lasted a moment, so that quick commands do not flash a window.
class TProgressForm : public QDialog, public Progress {
 public:
  explicit TProgressForm(QWidget* parent);

  void Execute(const ProgressSetup& setup) override;
  void UpdateMsg(const QString& text) override;
  void UpdatePos(int percent) override;
  bool Cancelled() const override { return cancelled_; }
  void Close() override;

  /// Gives way to a prompt, until the next update.
  void StepAside();
  /// Asks the work to stop, when it allows that; the window stays until the work ends.
  void reject() override;

 private:
  void Pump();
  void SetBusyCursor(bool busy);

  QHBoxLayout* layout_;
  QWidget* icon_ = nullptr;
  QLabel* message_;
  QProgressBar* gauge_;
  QPushButton* cancel_;
  QElapsedTimer since_pump_;
  int depth_ = 0;  ///< A command that runs inside another shares its window.
  bool cancelled_ = false;
  bool busy_cursor_ = false;
};

}  // namespace veldomark::app
