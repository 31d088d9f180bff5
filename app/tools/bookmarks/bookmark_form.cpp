/*
 * Shows the editor's tree beside pages for each kind of link, with a preview of the linked page.
 * The focused bookmark drives the right side: FocusChanged loads its link, shows its page and
 * derives the margins, which stay in points and are shown in the user's unit. Dragging the area
 * and typing a margin both update those same margins. RefreshState then works out what is enabled.
 * The form changes only the tree; accepting it merely closes it, and the document is written by
 * the caller.
 */
#include "app/tools/bookmarks/bookmark_form.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <unordered_set>

#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "app/tools/bookmarks/bookmark_generator.h"
#include "app/tools/bookmarks/generation_page.h"
#include "app/tools/bookmarks/tool_folders.h"
#include "app/ui/icons.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

struct SpinSetup {
  int decimals;
  double maximum;
};

/// Margins of 0 must be shown as they are, so every unit starts at 0.
SpinSetup SpinFor(Unit unit) {
  switch (unit) {
    case Unit::kMillimetres:
      return {0, 5000};
    case Unit::kInches:
      return {2, 200};
    case Unit::kPoints:
      break;
  }
  return {0, 14000};
}

}  // namespace

TBookmarkForm::TBookmarkForm(Workspace& workspace, BookmarkEditor& editor, QWidget* parent)
    : QDialog(parent),
      workspace_(workspace),
      editor_(editor),
      tree_(editor.Tree()),
      unit_(workspace.settings->ui.measures),
      export_folder_(ExistingFolder(workspace.settings.Of<ToolFolders>().exports)) {
  setWindowTitle(Tr("Gestionnaire de signets"));
  // The tree belongs to the editor and outlives the form, so the destructor takes this function
  // out again.
  tree_.SetIcons([](LinkKind kind) { return QVariant(LinkIcon(kind)); });

  auto* splitter = new QSplitter;
  left_ = new QTabWidget;
  left_->addTab(BuildTreePage(), Tr("Arborescence"));
  left_->addTab(BuildDestinationPage(), Tr("Destination"));
  generation_ = new GenerationPage(workspace_, editor_);
  left_->addTab(generation_, Tr("Génération"));
  splitter->addWidget(left_);
  splitter->addWidget(BuildLinkPages());
  splitter->setStretchFactor(1, 1);

  link_button_ = new QPushButton(Tr("&Modifier le lien"));
  connect(link_button_, &QPushButton::clicked, this, &TBookmarkForm::ConfirmLink);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(link_button_, QDialogButtonBox::ActionRole);
  buttons->addButton(Tr("&Appliquer"), QDialogButtonBox::AcceptRole);
  buttons->addButton(Tr("A&nnuler"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter, 1);
  layout->addWidget(buttons);
  resize(1240, 760);

  // Connected once the pages exist: a tab widget already signals a change when its first tab is
  // added, and LeftPageChanged uses widgets that are built later.
  connect(left_, &QTabWidget::currentChanged, this, &TBookmarkForm::LeftPageChanged);
  connect(links_, &QTabWidget::currentChanged, this, &TBookmarkForm::RefreshState);
  connect(generation_, &GenerationPage::Generated, this, [this] {
    view_->expandAll();
    left_->setCurrentIndex(kTreePage);
    BookmarkNode* first_new = nullptr;
    // ForEach visits the whole tree, so the test on first_new keeps the first bookmark still to be
    // created and ignores the others.
    tree_.ForEach([&](BookmarkNode& node) {
      if (!first_new && node.ToCreate()) first_new = &node;
    });
    Focus(first_new);
  });
  // A generation adds thousands of rows one by one; the state is worked out once they are in.
  refresh_.setSingleShot(true);
  connect(&refresh_, &QTimer::timeout, this, &TBookmarkForm::RefreshState);
  // Each start(0) restarts the same timer, so a burst of signals ends in one RefreshState, once
  // control is back in the event loop.
  const auto schedule = [this] { refresh_.start(0); };
  connect(&tree_, &QAbstractItemModel::rowsInserted, this, schedule);
  connect(&tree_, &QAbstractItemModel::rowsRemoved, this, schedule);
  connect(&tree_, &QAbstractItemModel::modelReset, this, schedule);
  connect(&tree_, &QAbstractItemModel::rowsMoved, this, schedule);

  // The inner max keeps the upper bound at 1 or more, since std::clamp needs a range that is not
  // reversed. Page 12 in a list of 10 gives page 10.
  ShowPreviewPage(std::clamp(editor_.Document().CurrentPage(), 1, std::max(pages_->count(), 1)));
  view_->expandAll();
  Focus(tree_.First());
  // Called by hand, because the first tab is already current and no signal will come; it also sets
  // the preview's picking mode.
  LeftPageChanged();
  // The zoom that fits is known once the preview has its size.
  QTimer::singleShot(0, this, [this] { zoom_edit_->setText(QString::number(preview_->ShownZoom()) + " %"); });
}

TBookmarkForm::~TBookmarkForm() { tree_.SetIcons({}); }

QWidget* TBookmarkForm::BuildTreePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  caption_ = new QLabel;
  layout->addWidget(caption_);
  auto* bar = new QToolBar;
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  layout->addWidget(bar);

  view_ = new BookmarkTreeView;
  view_->setModel(&tree_);
  view_->setUniformRowHeights(true);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  view_->setDragDropMode(QAbstractItemView::InternalMove);
  view_->setDefaultDropAction(Qt::MoveAction);
  view_->setContextMenuPolicy(Qt::ActionsContextMenu);
  layout->addWidget(view_, 1);
  connect(view_, &BookmarkTreeView::Dropped, this, &TBookmarkForm::Drop);
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &TBookmarkForm::FocusChanged);
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { refresh_.start(0); });

  // Follows the creation of the view and its selection model.
  AddTreeActions(*bar);
  auto* moves = new QToolBar;
  AddMoveActions(*moves);
  layout->addWidget(moves);
  return page;
}

QWidget* TBookmarkForm::BuildDestinationPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(Tr("Paramétrage de l'affichage de la page liée")));
  layout->addWidget(new QLabel(Tr("%s [%s]", Tr("Marges"), GetUserUnitLabel(unit_))));
  auto* form = new QFormLayout;
  const SpinSetup setup = SpinFor(unit_);
  // The order left, right, top, bottom is shared by spins_, ShowMargins and MarginEdited, which
  // pair the sides by index; change it in all of them together.
  const QString captions[] = {Tr("&Gauche :"), Tr("&Droite :"), Tr("&Haute :"), Tr("&Basse :")};
  for (int side = 0; side < 4; ++side) {
    auto* spin = new QDoubleSpinBox;
    spin->setDecimals(setup.decimals);
    spin->setRange(0, setup.maximum);
    spin->setSingleStep(setup.decimals ? 0.01 : 1);
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, side](double value) { MarginEdited(side, value); });
    form->addRow(captions[side], spin);
    spins_[side] = spin;
  }
  layout->addLayout(form);
  layout->addStretch();
  return page;
}

std::vector<BookmarkNode*> TBookmarkForm::Selection() const {
  // A set makes each lookup cheap during the walk over the whole tree. The result follows the
  // tree's order and not the order of the clicks, which the selection model would give.
  std::unordered_set<BookmarkNode*> chosen;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows()) chosen.insert(tree_.NodeAt(index));
  std::vector<BookmarkNode*> ordered;
  if (chosen.empty()) return ordered;
  tree_.ForEach([&](BookmarkNode& node) {
    if (chosen.contains(&node)) ordered.push_back(&node);
  });
  return ordered;
}

BookmarkNode* TBookmarkForm::Focused() const { return tree_.NodeAt(view_->currentIndex()); }

// The node is added to the selection unless only_selected asks to clear it first. With null, the
// current index becomes invalid and the selection is left to that same flag.
void TBookmarkForm::Focus(BookmarkNode* node, bool only_selected) {
  const QModelIndex index = tree_.IndexOf(node);
  if (only_selected) view_->selectionModel()->clearSelection();
  view_->selectionModel()->setCurrentIndex(
      index, node ? QItemSelectionModel::Select | QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
  if (node) view_->scrollTo(index, QAbstractItemView::PositionAtCenter);
  // The selection model signals nothing when the index was already current, so the fields are
  // reloaded explicitly.
  FocusChanged();
}

void TBookmarkForm::FocusChanged() {
  // While busy_ is above 0, MarginEdited ignores the spin boxes. It is a counter and not a flag,
  // so that nested sections work.
  ++busy_;
  const BookmarkNode* node = Focused();
  file_->clear();
  url_->clear();
  script_->clear();
  margins_ = {};
  if (!node) {
    links_->setCurrentIndex(kNoLink);
  } else {
    const TBookmarkNodeData& data = node->data;
    switch (data.link) {
      case LinkKind::kNone:
        links_->setCurrentIndex(kNoLink);
        break;
      case LinkKind::kFile:
        file_->setPlainText(PDFPathToWinPath(data.target));
        links_->setCurrentIndex(kFileLink);
        break;
      case LinkKind::kWeb:
        url_->setPlainText(data.target);
        links_->setCurrentIndex(kUrlLink);
        break;
      case LinkKind::kScript:
        script_->setPlainText(data.target);
        links_->setCurrentIndex(kScriptLink);
        break;
      case LinkKind::kPage: {
        // A bookmark that leads to no page keeps the page shown before.
        const int page = data.target.toInt();
        // The page must be shown before the margins are worked out, as they are measured against
        // the box of the page in the preview.
        if (page >= 1 && page <= pages_->count()) ShowPreviewPage(page);
        links_->setCurrentIndex(kPageLink);
        const Destination& d = data.destination;
        margins_ = MarginsOf({d.left, d.top, d.right, d.bottom}, preview_->Shape().box);
        break;
      }
    }
    bold_->setChecked(data.bold);
    italic_->setChecked(data.italic);
  }
  // The rectangle is shown only for a page link, and not while a position is being picked.
  preview_->SetAreaVisible(node && node->data.link == LinkKind::kPage && !pick_->isChecked());
  --busy_;
  ShowMargins();
  RefreshState();
}

// Generating needs a page link and the picking mode, so the other link tabs are locked and the
// page tab is forced. Leaving that page ends picking and restores the link of the focused
// bookmark.
void TBookmarkForm::LeftPageChanged() {
  const bool generating = left_->currentIndex() == kGenerationPage;
  for (int page : {kNoLink, kFileLink, kUrlLink, kScriptLink}) links_->setTabEnabled(page, !generating);
  if (generating) {
    links_->setCurrentIndex(kPageLink);
    pick_->setChecked(true);
  } else {
    pick_->setChecked(false);
    FocusChanged();
  }
  preview_->SetPicking(pick_->isChecked());
  RefreshState();
}

void TBookmarkForm::RefreshState() {
  const auto selected = view_->selectionModel()->selectedRows().size();
  caption_->setText(Tr("Arborescence de signets [%d/%d]", selected, tree_.Count()));
  // Margins have a meaning only for a page link, so the tab follows the link page shown, even
  // before the link is applied to a bookmark.
  left_->setTabEnabled(kDestinationPage, links_->currentIndex() == kPageLink);
  const int link = links_->currentIndex();
  // File, address and script need some text before they can be applied; "no link" and a page link
  // are complete as they are.
  const bool memo_filled = (link == kFileLink && !file_->toPlainText().isEmpty()) ||
                           (link == kUrlLink && !url_->toPlainText().isEmpty()) ||
                           (link == kScriptLink && !script_->toPlainText().isEmpty());
  link_button_->setEnabled(Focused() && left_->currentIndex() != kGenerationPage &&
                           (link == kNoLink || link == kPageLink || memo_filled));
  // An action registered without a rule is always enabled.
  for (const auto& [action, rule] : rules_) action->setEnabled(!rule || rule());
}

void TBookmarkForm::ShowMargins() {
  // Without the guard, setValue would feed the rounded display back into the margins: 10 points
  // show as 4 mm, which would return as about 11.3 points.
  ++busy_;
  const double values[] = {margins_.left, margins_.right, margins_.top, margins_.bottom};
  for (int side = 0; side < 4; ++side) spins_[side]->setValue(PointsToUserUnit(values[side], unit_));
  --busy_;
  preview_->SetArea(AreaOf(margins_, preview_->Shape().box));
}

// Only the edited side is converted back to points; the other three keep their exact values,
// whatever rounding the boxes show.
void TBookmarkForm::MarginEdited(int side, double value) {
  if (busy_ > 0) return;
  double* margins[] = {&margins_.left, &margins_.right, &margins_.top, &margins_.bottom};
  *margins[side] = UserUnitToPoints(value, unit_);
  preview_->SetArea(AreaOf(margins_, preview_->Shape().box));
}

void TBookmarkForm::AreaMoved(const PageArea& area) {
  // The reverse of AreaOf: the dragged rectangle becomes margins against the page box, and
  // ShowMargins then brings the spin boxes in line.
  margins_ = MarginsOf(area, preview_->Shape().box);
  ShowMargins();
}

}  // namespace veldomark::app
