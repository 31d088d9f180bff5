/*
 * Collects a list of documents and one set of signature settings on two pages and signs the whole
 * list with `SignDocuments`. The dialog stays open after a run and returns to the list, whose
 * refilled rows show the outcome. Changes to the list and to the grid feed the same check, which
 * decides whether signing is possible.
 */
#include "app/tools/signing/sign_form.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/tools/batch/batch_list_widget.h"
#include "app/tools/signing/sign_documents.h"
#include "app/tools/signing/signature_grid.h"
#include "app/tools/signing/signature_template_files.h"

namespace veldomark::app {

TSignForm::TSignForm(Workspace& workspace, QWidget* parent)
    : QDialog(parent), workspace_(workspace), list_(workspace, SigningPurpose()) {
  setWindowTitle(Tr("Signer des documents"));
  auto* layout = new QVBoxLayout(this);
  auto* pages = new QTabWidget;
  view_ = new BatchListWidget(workspace, list_, Tr("Documents à signer"), Tr("Ouverture de documents à signer"));
  pages->addTab(view_, Tr("Documents"));

  auto* settings_page = new QWidget;
  auto* settings_layout = new QVBoxLayout(settings_page);
  auto* tools = new QToolBar;
  // The batch grid has no rows for key set, format, layer and picture; such values from a loaded
  // template stay in its settings without being shown.
  grid_ = new SignatureGrid(workspace, SignatureGrid::Rows::kBatch);
  SignatureSettings proposed;
  proposed.field_name = "Signature1";  // A new field in each file; one that is taken there is reported on its row.
  grid_->SetSettings(proposed);
  // Makes the proposed values the starting point, so undo cannot go back to the empty grid before
  // them.
  grid_->ForgetHistory();
  tools->addAction(Tr("&Charger un modèle de signature"), this, [this] {
    if (auto loaded = AskAndLoadSignatureTemplate(workspace_)) grid_->SetSettings(*loaded);
  });
  tools->addAction(Tr("&Sauver les paramètres comme modèle"), this,
                   [this] { AskAndSaveSignatureTemplate(workspace_, grid_->Settings(), TemplateOrigin::kBatch); });
  tools->addSeparator();
  tools->addActions(grid_->EditActions());
  settings_layout->addWidget(tools);
  settings_layout->addWidget(grid_, 1);
  pages->addTab(settings_page, Tr("Paramétrage"));
  layout->addWidget(pages, 1);

  auto* buttons = new QDialogButtonBox;
  // An action role, unlike an accept role, does not make the button box emit `accepted`.
  QPushButton* apply = buttons->addButton(Tr("&Signer"), QDialogButtonBox::ActionRole);
  apply->setToolTip(Tr("Signer les documents"));
  QPushButton* cancel = buttons->addButton(Tr("&Annuler"), QDialogButtonBox::RejectRole);
  cancel->setToolTip(Tr("Annuler la signature"));
  auto* lacking = new QLabel;
  lacking->setObjectName("lacking");
  lacking->setWordWrap(true);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lacking, 1);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);
  connect(apply, &QPushButton::clicked, this, [this, pages] {
    SignDocuments(workspace_, list_, grid_->Settings());
    // Runs whether or not `SignDocuments` went ahead; after a refusal it just shows the same list
    // again.
    view_->Refill();
    pages->setCurrentIndex(0);
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  const auto update = [this, apply, lacking] {
    // An empty list is reported before any missing setting, so one reason is shown at a time.
    const QString missing = list_.Empty() ? Tr("Ajoutez les documents à signer.") : grid_->Settings().Lacking();
    apply->setEnabled(missing.isEmpty());
    lacking->setText(missing);
  };
  view_->OnRefilled(update);
  grid_->OnChanged(update);
  // The grid was filled before the handlers were set, so the button and the label need this first
  // call.
  update();
  resize(760, 520);
}

}  // namespace veldomark::app
