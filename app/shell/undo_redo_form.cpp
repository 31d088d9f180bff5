/*
 * Shows a document's change history as a tree and gives back the index of the snapshot the user
 * picks. FillTree turns the flat list into branches by following each snapshot's link to its
 * predecessor and stores the index in the item, where FocusedIndex finds it again. Execute passes
 * that index on only when the dialog was accepted.
 */
#include "app/shell/undo_redo_form.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

enum : int { kDateColumn, kReasonColumn };

}  // namespace

TUndoRedoForm::TUndoRedoForm(QWidget* parent, const TDocItem& document)
    : PromptDialog(parent, {Icon("history"), Tr("Explorateur des modifications"),
                            Tr("Veuillez sélectionner une sauvegarde automatique du document \"%s\" à recharger.",
                               document.Title())}),
      tree_(new QTreeWidget) {
  tree_->setHeaderLabels({Tr("Date"), Tr("Type")});
  // The branches are drawn in the second column, so the dates in the first stay aligned at every
  // depth.
  tree_->setTreePosition(kReasonColumn);
  tree_->setIndentation(8);
  tree_->setUniformRowHeights(true);
  tree_->setAllColumnsShowFocus(true);
  tree_->setExpandsOnDoubleClick(false);
  tree_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  AddField({}, tree_, 1);
  QPushButton* restore = AddResultButton(Tr("&Restaurer"), Accepted);
  AddResultButton(Tr("&Annuler"), Rejected);

  const int current = document.History().CurrentIndex();
  // Connected before the tree is filled, because selecting the current snapshot there fires this
  // signal and so disables the button: restoring the state already shown would do nothing useful.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [=, this] { restore->setEnabled(FocusedIndex() != current); });
  // A double click goes through the button, and a disabled button ignores click(), so the current
  // snapshot cannot be restored this way either.
  connect(tree_, &QTreeWidget::itemDoubleClicked, restore, &QPushButton::click);
  FillTree(document.History());
  resize(620, 400);
}

void TUndoRedoForm::FillTree(const ChangeHistory& history) {
  const int current = history.CurrentIndex();
  const QIcon icons[] = {LoadIcon(Icon("snapshot-older")), LoadIcon(Icon("snapshot-current")),
                         LoadIcon(Icon("snapshot-newer"))};
  // Null for the snapshots dropped beyond the history's bound: their children stand at the top.
  std::vector<QTreeWidgetItem*> items;
  for (const Snapshot& snapshot : history.Snapshots()) {
    // Dropped snapshots take a place in the list too, so its size is the index of the snapshot at
    // hand and a link to a predecessor can be used directly as a position. A predecessor must come
    // before its successors.
    const int index = std::ssize(items);
    if (snapshot.dropped) {
      items.push_back(nullptr);
      continue;
    }
    QTreeWidgetItem* parent = snapshot.previous >= 0 ? items[snapshot.previous] : nullptr;
    auto* item = new QTreeWidgetItem(parent ? parent : tree_->invisibleRootItem(),
                                     {DateTimeText(snapshot.date), snapshot.reason});
    item->setData(kDateColumn, Qt::UserRole, index);
    // The two comparisons add up to the icon's position. With current at 3, index 2 gives 0
    // (older), index 3 gives 1 (current) and index 5 gives 2 (newer).
    item->setIcon(kReasonColumn, icons[(index >= current) + (index > current)]);
    item->setToolTip(kReasonColumn, snapshot.reason);
    items.push_back(item);
  }
  tree_->expandAll();
  // With -1 all rows are measured, not only the visible ones, so a wide entry further down is
  // counted as well.
  tree_->header()->setResizeContentsPrecision(-1);
  tree_->header()->resizeSections(QHeaderView::ResizeToContents);
  tree_->header()->setMinimumSectionSize(tree_->columnWidth(kDateColumn) + 12);
  // Nothing is selected when there is no current snapshot or when it was dropped and has no item.
  if (current < 0 || !items[current]) return;
  tree_->setCurrentItem(items[current], kReasonColumn);
  tree_->scrollToItem(items[current], QAbstractItemView::PositionAtCenter);
}

// Gives -1 when no item is selected, which is not the index of any snapshot.
int TUndoRedoForm::FocusedIndex() const {
  return tree_->currentItem() ? tree_->currentItem()->data(kDateColumn, Qt::UserRole).toInt() : -1;
}

std::optional<int> TUndoRedoForm::Execute() { return Ask() ? std::optional(FocusedIndex()) : std::nullopt; }

}  // namespace veldomark::app
