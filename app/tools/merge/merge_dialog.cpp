#include "app/tools/merge/merge_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/model/summaries/pages.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "app/tools/merge/merge_request.h"
#include "app/viewer/page_rendering.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr QSize kTileSize(120, 160);

class MergeForm : public QDialog {
 public:
  MergeForm(QWidget* parent, Workspace& workspace, const MergeRequest& request) : QDialog(parent) {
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
        Tr("Faites glisser une vignette au-dessus d'une autre vignette pour la déplacer, ou retirez-la avec la touche "
           "Suppr."));
    help->setWordWrap(true);
    order_layout->addWidget(help);
    tiles_ = new QListWidget;
    tiles_->setViewMode(QListView::IconMode);
    tiles_->setFlow(QListView::LeftToRight);
    tiles_->setWrapping(false);
    tiles_->setMovement(QListView::Snap);
    tiles_->setDragDropMode(QAbstractItemView::InternalMove);
    tiles_->setDefaultDropAction(Qt::MoveAction);
    tiles_->setIconSize(kTileSize);
    tiles_->setAccessibleName(Tr("Ordre d'assemblage"));
    for (const DocumentId id : request.order) {
      const TDocItem* document = workspace.documents.Find(id);
      if (!document) continue;
      auto* tile = new QListWidgetItem(QIcon(QPixmap::fromImage(FirstPage(*document))), {});
      tile->setData(Qt::UserRole, static_cast<qlonglong>(id));
      tile->setToolTip(document->Title());
      tile->setData(Qt::UserRole + 1, document->Title());
      tiles_->addItem(tile);
    }
    Number();
    connect(tiles_->model(), &QAbstractItemModel::rowsMoved, this, [this] { Number(); });
    // A tile can be taken out of the merge, as long as two are left.
    auto* remove = new QShortcut(QKeySequence::Delete, tiles_);
    connect(remove, &QShortcut::activated, this, [this] {
      if (tiles_->count() > 2 && tiles_->currentItem()) delete tiles_->takeItem(tiles_->currentRow());
      Number();
    });
    order_layout->addWidget(tiles_, 1);
    pages->addTab(order, Tr("Ordre"));

    auto* buttons = new QDialogButtonBox;
    QPushButton* merge = buttons->addButton(Tr("&Assembler"), QDialogButtonBox::AcceptRole);
    merge->setDefault(true);
    buttons->addButton(Tr("A&nnuler"), QDialogButtonBox::RejectRole);
    connect(name_, &QLineEdit::textChanged, merge,
            [merge](const QString& text) { merge->setEnabled(!text.isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
      if (!name_->text().isEmpty()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 360);
  }

  void Collect(MergeRequest& request) const {
    request.order.clear();
    for (int row = 0; row < tiles_->count(); ++row)
      request.order.push_back(static_cast<DocumentId>(tiles_->item(row)->data(Qt::UserRole).toLongLong()));
    request.name = name_->text();
    request.settings.delete_original = delete_original_->isChecked();
  }

 private:
  static QImage FirstPage(const TDocItem& document) {
    PageShape shape;
    {
      const EngineScope engine(document);
      if (!engine) return {};
      engine->SelectPage(1);
      shape = ReadPageShape(*engine, document.Rendering().box);
    }
    return RenderPagePicture(document, 1, shape, kTileSize);
  }

  /// Each tile shows its place in the order.
  void Number() {
    for (int row = 0; row < tiles_->count(); ++row) {
      QListWidgetItem* tile = tiles_->item(row);
      tile->setText(QStringLiteral("%1. %2").arg(row + 1).arg(tile->data(Qt::UserRole + 1).toString()));
    }
  }

  QLineEdit* name_;
  QCheckBox* delete_original_;
  QListWidget* tiles_;
};

}  // namespace

void RegisterMergeDialog(Workspace& workspace, QWidget& parent) {
  workspace.options.Register<MergeRequest>([&workspace, &parent](MergeRequest& request) {
    MergeForm form(&parent, workspace, request);
    if (form.exec() != QDialog::Accepted) return false;
    form.Collect(request);
    return true;
  });
}

}  // namespace veldomark::app
