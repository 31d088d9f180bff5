/*
 * Lets the user arrange the documents to merge, name the result and choose whether the sources get
 * closed. The handler registered for MergeRequest fills a form from the request, runs it modally
 * and, once it is accepted, writes the entries back into the same request. A rejected dialog
 * leaves the request untouched and answers false.
 */
#include "app/tools/merge/merge_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "app/tools/merge/merge_request.h"
#include "app/viewer/document_tiles.h"

namespace veldomark::app {
namespace {

// The layouts and tabs make the form the owner of its widgets, so the pointers kept below need no
// deletion and are valid as long as the form is.
class MergeForm : public QDialog {
 public:
  MergeForm(QWidget* parent, Workspace& workspace, DocumentViews& views, const MergeRequest& request)
      : QDialog(parent) {
    setWindowTitle(Tr("Assembler la sélection"));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget;
    layout->addWidget(pages);

    auto* settings = new QWidget;
    auto* form = new QFormLayout(settings);
    name_ = new QLineEdit(request.name);
    form->addRow(Tr("&Nom du document à créer :"), name_);
    delete_original_ = new QCheckBox(Tr("Fermer les doc&uments sources (sans préavis de sauvegardes)"));
    delete_original_->setChecked(request.settings.delete_original);
    form->addRow(delete_original_);
    pages->addTab(settings, Tr("Paramètres"));

    auto* order = new QWidget;
    auto* order_layout = new QVBoxLayout(order);
    auto* help = new QLabel(
        Tr("Faites glisser une vignette au-dessus d'une autre vignette pour la déplacer, ou retirez-la par son X ou "
           "avec la touche Suppr."));
    help->setWordWrap(true);
    order_layout->addWidget(help);
    auto* header = new QLabel(Tr("Ordre d'assemblage"));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    order_layout->addWidget(header);
    tiles_ = new DocumentTiles(workspace, views, true);
    tiles_->setAccessibleName(header->text());
    tiles_->SetLeastCount(2);  // A merge needs two documents.
    // The tiles start in the order of the request; Collect reads back whatever order the user has
    // made of it.
    tiles_->FillDocTiles(request.order);
    order_layout->addWidget(tiles_, 1);
    pages->addTab(order, Tr("Ordre"));

    auto* buttons = new QDialogButtonBox;
    QPushButton* merge = buttons->addButton(Tr("&Assembler"), QDialogButtonBox::AcceptRole);
    merge->setDefault(true);
    buttons->addButton(Tr("A&nnuler"), QDialogButtonBox::RejectRole);
    // Reacts to edits only: the name set above was entered before this connection and does not
    // trigger it.
    connect(name_, &QLineEdit::textChanged, merge,
            [merge](const QString& text) { merge->setEnabled(!text.isEmpty()); });
    // Covers a name that was empty from the start, for which the button has not been disabled; the
    // dialog then stays open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
      if (!name_->text().isEmpty()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 360);
  }

  // Meant for an accepted form, whose name is not empty. The order may be shorter than the one
  // passed in, since tiles can be removed.
  void Collect(MergeRequest& request) const {
    request.order = tiles_->Documents();
    request.name = name_->text();
    request.settings.delete_original = delete_original_->isChecked();
  }

 private:
  QLineEdit* name_;
  QCheckBox* delete_original_;
  DocumentTiles* tiles_;
};

}  // namespace

// The handler keeps references to all three arguments, so they must live as long as it can be
// called.
void RegisterMergeDialog(Workspace& workspace, QWidget& parent, DocumentViews& views) {
  workspace.options.Register<MergeRequest>([&workspace, &parent, &views](MergeRequest& request) {
    // The form lives on the stack and is gone when the handler returns, so its entries are
    // collected before that.
    MergeForm form(&parent, workspace, views, request);
    if (form.exec() != QDialog::Accepted) return false;
    form.Collect(request);
    return true;
  });
}

}  // namespace veldomark::app
