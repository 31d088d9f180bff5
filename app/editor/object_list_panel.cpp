#include "app/editor/object_list_panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "app/editor/editor_surface.h"
#include "app/editor/object_icons.h"
#include "app/model/translation.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

constexpr int kKindColumn = 0, kTitleColumn = 1;
constexpr int kKindWidth = 42, kTitleWidth = 225;
constexpr int kIdRole = Qt::UserRole, kPositionRole = Qt::UserRole + 1;

/// The kind's word, with the subtype of those that have several.
QString KindHint(const PageObject& object) {
  const auto with_subtype = [&](const QString& word) { return QString(" %1 (%2)").arg(word, SubTypeText(object)); };
  switch (object.kind) {
    case ObjectKind::kText:
      return " " + Tr("Texte");
    case ObjectKind::kField:
      return with_subtype(Tr("Formulaire"));
    case ObjectKind::kAnnotation:
      return with_subtype(Tr("Annotation"));
    case ObjectKind::kImage:
      return " " + Tr("Image");
    case ObjectKind::kVector:
      return with_subtype(Tr("Vecteur"));
    case ObjectKind::kBookmark:
    case ObjectKind::kArea:
      break;
  }
  return {};
}

}  // namespace

ObjectListPanel::ObjectListPanel(EditorSurface& surface, QWidget* parent)
    : QFrame(parent), surface_(&surface), caption_(new QLabel(this)), tree_(new QTreeWidget(this)) {
  AddObjectIcons();
  setObjectName("PanelListObjects");
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  caption_->setObjectName("PanelToolbarObjects");
  layout->addWidget(caption_);
  tree_->setObjectName("TreeObjects");
  tree_->setColumnCount(2);
  tree_->setHeaderLabels({Tr("Type"), Tr("Titre")});
  tree_->setRootIsDecorated(false);
  tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree_->header()->resizeSection(kKindColumn, kKindWidth);
  tree_->header()->resizeSection(kTitleColumn, kTitleWidth);
  tree_->viewport()->installEventFilter(this);
  layout->addWidget(tree_);
  connect(tree_, &QTreeWidget::itemChanged, this, [this] {
    if (!filling_) TakeChecks();
  });
  connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!filling_) TakeSelection();
  });
  // Once the change that the list itself may have started is over.
  connect(&surface, &EditorSurface::SelectionChanged, this, &ObjectListPanel::Refill, Qt::QueuedConnection);
  Refill();
}

void ObjectListPanel::Refill() {
  filling_ = true;
  tree_->clear();
  if (surface_ && surface_->Edited()) {
    const std::vector<std::string>& selection = surface_->Selection();
    const std::set<std::string> selected(selection.begin(), selection.end());
    const std::vector<PageObject>& objects = surface_->Edited()->objects.Objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const PageObject& object = objects[i];
      auto* item = new QTreeWidgetItem(tree_);
      item->setIcon(kKindColumn, LoadIcon(KindIcon(object.kind)));
      item->setToolTip(kKindColumn, KindHint(object));
      item->setIcon(kTitleColumn, LoadIcon(ObjectIcon(object)));
      item->setText(kTitleColumn, object.title);
      item->setToolTip(kTitleColumn, object.title);
      item->setData(kKindColumn, kIdRole, QString::fromStdString(object.id));
      item->setData(kKindColumn, kPositionRole, static_cast<int>(i));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(kKindColumn, surface_->Selected().Excluded(object) ? Qt::Unchecked : Qt::Checked);
      item->setSelected(!object.id.empty() && selected.contains(object.id));
    }
  }
  UpdateCaption();
  filling_ = false;
}

bool ObjectListPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched != tree_->viewport() || event->type() != QEvent::MouseButtonPress) return false;
  if (tree_->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) return false;
  filling_ = true;
  tree_->setCurrentItem(nullptr);
  tree_->clearSelection();
  filling_ = false;
  if (surface_) {
    surface_->CancelInsert();
    surface_->Selected().ClearSelection();
  }
  return true;
}

void ObjectListPanel::UpdateCaption() {
  int checked = 0;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i)
    checked += tree_->topLevelItem(i)->checkState(kKindColumn) == Qt::Checked;
  caption_->setText(Tr("Objets de la page (%d/%d)", qint64{checked}, qint64{tree_->topLevelItemCount()}));
}

void ObjectListPanel::TakeChecks() {
  if (!surface_) return;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = tree_->topLevelItem(i);
    surface_->Selected().SetExcluded(item->data(kKindColumn, kIdRole).toString().toStdString(),
                                     item->checkState(kKindColumn) != Qt::Checked);
  }
  UpdateCaption();
}

void ObjectListPanel::TakeSelection() {
  if (!surface_) return;
  std::vector<int> chosen;
  for (const QTreeWidgetItem* item : tree_->selectedItems()) {
    // An object kept out of the selections is not selected from the list either.
    if (item->checkState(kKindColumn) == Qt::Checked) chosen.push_back(item->data(kKindColumn, kPositionRole).toInt());
  }
  surface_->Selected().SelectObjects(chosen);
}

}  // namespace veldomark::app
