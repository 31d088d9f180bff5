/*
 * Shows the result tree as a popup beside an anchor widget and tells its owner which row the
 * reader picks. The tree draws from the shared SearchResultsModel; a move to another row or a
 * click on the current one goes out as the Chosen signal, and showing the page is left to the
 * receiver. The owner supplies the count in the caption, and the action table supplies the tools.
 */
#include "app/tools/search/search_list.h"

#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/model/translation.h"
#include "app/tools/search/search_results_model.h"
#include "app/ui/ribbon/ribbon_button.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

constexpr QSize kSize{320, 380};

}  // namespace

SearchList::SearchList(SearchResultsModel& model, ActionTable& actions, QWidget* parent)
    : QFrame(parent, Qt::Popup), caption_(MakeLabel()), tree_(new QTreeView) {
  setFrameShape(QFrame::StyledPanel);
  resize(kSize);
  // Comes before the connections below, because setModel gives the tree a new selection model.
  tree_->setModel(&model);
  tree_->setUniformRowHeights(true);
  tree_->setHeaderHidden(false);
  tree_->header()->setStretchLastSection(true);
  tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tree_->setTextElideMode(Qt::ElideRight);
  // Clearing the selection model also reports a change, with an invalid index, which must not
  // count as a choice.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit Chosen(index);
  });
  connect(tree_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
    if (index == tree_->currentIndex()) emit Chosen(index);  // A second click shows the row again.
  });

  QList<QWidget*> tools;
  for (const char* id : {"SearchExpand", "SearchCollapse", "SearchDeselect", "SearchClear"}) {
    // A row not yet in the table when the list is built gets no button.
    if (QAction* action = actions.Find(id)) tools.push_back(new RibbonButton(action, ButtonStyle::kIconOnly));
  }
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 2, 4, 2);
  bar->addWidget(caption_, 1);
  for (QWidget* tool : tools) bar->addWidget(tool);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  layout->addLayout(bar);
  layout->addWidget(tree_, 1);
  OnRetranslate(caption_, [this] { ShowCaption(); });
}

void SearchList::SetCount(std::optional<int> count) {
  count_ = count;
  ShowCaption();
}

// A count of 0 still shows as a number; only an unset count gives the bare word.
void SearchList::ShowCaption() { caption_->setText(count_ ? Tr("Occurences = %d", *count_) : Tr("Occurences")); }

void SearchList::DropDown(const QWidget& anchor) {
  const QRect screen = anchor.screen()->availableGeometry();
  const QPoint below = anchor.mapToGlobal(QPoint(0, anchor.height()));
  // With a height of 380 and a screen bottom at 1079, an anchor ending at y 900 gives 1280, so the
  // list goes above.
  QPoint at = below.y() + height() <= screen.bottom() ? below : anchor.mapToGlobal(QPoint(0, -height()));
  // The inner max keeps the upper bound from falling below the left edge, as std::clamp requires,
  // when the list is wider than the screen.
  at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - width())));
  move(at);
  show();
  tree_->setFocus();
}

}  // namespace veldomark::app
