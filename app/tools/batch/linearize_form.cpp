/*
 * Builds a dialog around one batch list: the list widget fills it, and two buttons run the
 * optimisation or close the window. The list belongs to the form, and both the widget and
 * OptimiseDocuments work on that same object, so outcomes written by a run show up at the next
 * Refill.
 */
#include "app/tools/batch/linearize_form.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/tools/batch/batch_list_widget.h"
#include "app/tools/batch/optimise_documents.h"

namespace veldomark::app {

TLinearizeForm::TLinearizeForm(Workspace& workspace, QWidget* parent)
    : QDialog(parent), workspace_(workspace), list_(workspace, OptimisingPurpose()) {
  setWindowTitle(Tr("Optimiser des documents pour le Web"));
  auto* layout = new QVBoxLayout(this);
  view_ = new BatchListWidget(workspace, list_, Tr("Documents à optimiser"), Tr("Ouverture de documents à optimiser"));
  layout->addWidget(view_, 1);
  auto* buttons = new QDialogButtonBox;
  QPushButton* apply = buttons->addButton(Tr("&Optimiser"), QDialogButtonBox::ActionRole);
  apply->setToolTip(Tr("Optimiser des documents pour le web"));
  QPushButton* cancel = buttons->addButton(Tr("&Annuler"), QDialogButtonBox::RejectRole);
  cancel->setToolTip(Tr("Annuler l'optimisation Web"));
  layout->addWidget(buttons);
  connect(apply, &QPushButton::clicked, this, [this] {
    // The dialog stays open after a run, so the rows can be read; the refill also happens when the
    // user declined.
    OptimiseDocuments(workspace_, list_);
    view_->Refill();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Set before the first Refill below, so that the button's state can follow the list from the
  // start.
  view_->OnRefilled([this, apply] { apply->setEnabled(!list_.Empty()); });
  view_->Refill();
  resize(720, 480);
}

}  // namespace veldomark::app
