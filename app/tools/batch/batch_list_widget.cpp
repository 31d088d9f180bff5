#include "app/tools/batch/batch_list_widget.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <set>

#include "app/model/commands/open.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

Icon IconOf(RowState state) {
  switch (state) {
    case RowState::kPending:
      return Icon("batch-pending");
    case RowState::kSucceeded:
      return Icon("batch-done");
    case RowState::kFailed:
      return Icon("batch-failed");
  }
  return Icon("batch-pending");
}

}  // namespace

BatchListWidget::BatchListWidget(Workspace& workspace, BatchDocumentList& list, const QString& caption,
                                 const QString& add_hint, QWidget* parent)
    : QWidget(parent), workspace_(workspace), list_(list) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* box = new QGroupBox(caption);
  auto* inner = new QVBoxLayout(box);
  tools_ = new QToolBar;
  view_ = new QListWidget;
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setContextMenuPolicy(Qt::ActionsContextMenu);
  inner->addWidget(tools_);
  inner->addWidget(view_, 1);
  layout->addWidget(box, 1);
  selected_label_ = new QLabel;
  layout->addWidget(selected_label_);
  AddActions(add_hint);
  connect(view_, &QListWidget::itemSelectionChanged, this, [this] { UpdateLabel(); });
  Refill();
}

void BatchListWidget::AddActions(const QString& add_hint) {
  const auto add = [this](const QString& caption, const QString& hint, const char* icon, const char* shortcut, auto run,
                          auto enabled) {
    QAction* action = tools_->addAction(LoadIcon(Icon(icon)), caption);
    action->setToolTip(hint);
    if (*shortcut) action->setShortcut(QKeySequence(shortcut));
    view_->addAction(action);
    connect(action, &QAction::triggered, this, run);
    connect(view_, &QListWidget::itemSelectionChanged, action,
            [this, action, enabled] { action->setEnabled(enabled()); });
    connect(view_->model(), &QAbstractItemModel::modelReset, action,
            [this, action, enabled] { action->setEnabled(enabled()); });
    action->setEnabled(enabled());
  };
  const auto any_rows = [this] { return view_->count() > 0; };
  const auto any_selected = [this] { return !view_->selectedItems().isEmpty(); };
  add(
      Tr("&Ajouter des documents"), add_hint, "open", "Ctrl+O",
      [this] {
        if (list_.AskAndAdd()) Refill();
      },
      [] { return true; });
  add(
      Tr("&Retirer les documents sélectionnés"), Tr("Fermeture des documents sélectionnés"), "close", "Ctrl+W",
      [this] {
        if (workspace_.prompts.Confirm(Tr("Veuillez confirmer la fermeture des documents sélectionnés."))) {
          list_.Remove(SelectedRows());
          Refill();
        }
      },
      [any_rows, any_selected] { return any_rows() && any_selected(); });
  add(
      Tr("Retirer &tous les documents"), Tr("Fermeture de tous les documents"), "close-all", "",
      [this] {
        if (workspace_.prompts.Confirm(Tr("Veuillez confirmer la fermeture de tous les documents."))) {
          list_.Clear();
          Refill();
        }
      },
      any_rows);
  tools_->addSeparator();
  add(
      Tr("&Sélectionner tout"), Tr("Sélectionner tout"), "select-all", "Ctrl+A", [this] { view_->selectAll(); },
      [this] { return view_->count() > 0 && std::ssize(view_->selectedItems()) < view_->count(); });
  add(
      Tr("&Inverser la sélection"), Tr("Inverser la sélection"), "select-invert", "",
      [this] {
        for (int row = 0; row < view_->count(); ++row) view_->item(row)->setSelected(!view_->item(row)->isSelected());
      },
      any_rows);
  add(
      Tr("&Désélectionner tout"), Tr("Désélectionner tout"), "select-none", "", [this] { view_->clearSelection(); },
      any_selected);
  tools_->addSeparator();
  add(
      Tr("&Ouvrir les emplacements de la sélection"), Tr("Ouvrir les emplacements de la sélection"), "open-folder", "",
      [this] {
        std::set<QString> folders;
        for (const int row : SelectedRows()) {
          const QString folder = QFileInfo(list_.Rows()[row].path).absolutePath();
          if (folders.insert(folder).second) workspace_.desktop.OpenPath(folder);
        }
      },
      any_selected);
  add(
      Tr("Ouvrir la sélection dans l'inter&face principale"), Tr("Ouvrir la sélection dans l'interface principale"),
      "open", "",
      [this] {
        QStringList paths;
        for (const int row : SelectedRows()) paths += list_.Rows()[row].path;
        if (!paths.isEmpty()) OpenDocuments(workspace_, paths);
      },
      any_selected);
}

std::vector<int> BatchListWidget::SelectedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < view_->count(); ++row) {
    if (view_->item(row)->isSelected()) rows.push_back(row);
  }
  return rows;
}

void BatchListWidget::Refill() {
  view_->clear();
  for (const BatchRow& row : list_.Rows()) new QListWidgetItem(LoadIcon(IconOf(row.state)), row.path, view_);
  emit view_->itemSelectionChanged();
  if (on_refilled_) on_refilled_();
}

void BatchListWidget::UpdateLabel() {
  const std::vector<int> rows = SelectedRows();
  selected_label_->setText(list_.Describe(rows.empty() ? -1 : rows.front()));
}

}  // namespace veldomark::app
