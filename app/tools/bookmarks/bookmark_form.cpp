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

QIcon LinkIcon(LinkKind kind) {
  switch (kind) {
    case LinkKind::kNone:
      return LoadIcon(Icon("close"));
    case LinkKind::kFile:
      return LoadIcon(Icon("open"));
    case LinkKind::kWeb:
      return LoadIcon(Icon("web"));
    case LinkKind::kPage:
      return LoadIcon(Icon("page"));
    case LinkKind::kScript:
      return LoadIcon(Icon("script"));
  }
  return {};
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

  connect(left_, &QTabWidget::currentChanged, this, &TBookmarkForm::LeftPageChanged);
  connect(links_, &QTabWidget::currentChanged, this, &TBookmarkForm::RefreshState);
  connect(generation_, &GenerationPage::Generated, this, [this] {
    view_->expandAll();
    left_->setCurrentIndex(kTreePage);
    BookmarkNode* first_new = nullptr;
    tree_.ForEach([&](BookmarkNode& node) {
      if (!first_new && node.ToCreate()) first_new = &node;
    });
    Focus(first_new);
  });
  connect(&tree_, &QAbstractItemModel::rowsInserted, this, &TBookmarkForm::RefreshState);
  connect(&tree_, &QAbstractItemModel::rowsRemoved, this, &TBookmarkForm::RefreshState);
  connect(&tree_, &QAbstractItemModel::modelReset, this, &TBookmarkForm::RefreshState);
  connect(&tree_, &QAbstractItemModel::rowsMoved, this, &TBookmarkForm::RefreshState);

  ShowPreviewPage(std::clamp(editor_.Document().CurrentPage(), 1, std::max(pages_->count(), 1)));
  view_->expandAll();
  Focus(tree_.First());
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
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TBookmarkForm::RefreshState);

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

QWidget* TBookmarkForm::BuildLinkPages() {
  links_ = new QTabWidget;
  const auto memo_page = [&](const QString& caption, QPlainTextEdit*& memo) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(caption));
    memo = new QPlainTextEdit;
    layout->addWidget(memo, 1);
    connect(memo, &QPlainTextEdit::textChanged, this, &TBookmarkForm::RefreshState);
    return page;
  };
  auto* none = new QLabel;
  none->setPixmap(LinkIcon(LinkKind::kNone).pixmap(64));
  none->setAlignment(Qt::AlignCenter);
  links_->addTab(none, LinkIcon(LinkKind::kNone), Tr("Aucun lien"));
  links_->addTab(BuildPreviewPage(), LinkIcon(LinkKind::kPage), Tr("Page"));
  QWidget* file_page = memo_page(Tr("Le signet ouvre un fichier externe"), file_);
  auto* choose = new QPushButton(Tr("Sélectionner un &fichier"));
  connect(choose, &QPushButton::clicked, this, [this] {
    const QString current = file_->toPlainText();
    const QString folder = QFileInfo(current).dir().exists() && !current.isEmpty() ? QFileInfo(current).absolutePath()
                                                                                   : QDir::currentPath();
    const QString chosen =
        QFileDialog::getOpenFileName(this, Tr("Lier un fichier à la sélection"), folder, Tr("Tous les fichiers (*.*)"));
    if (!chosen.isEmpty()) file_->setPlainText(chosen);
  });
  file_page->layout()->addWidget(choose);
  links_->addTab(file_page, LinkIcon(LinkKind::kFile), Tr("Fichier"));
  links_->addTab(memo_page(Tr("Le signet ouvre une adresse internet (Web ou Messagerie)"), url_),
                 LinkIcon(LinkKind::kWeb), Tr("Url"));
  links_->addTab(memo_page(Tr("Le signet exécute un script Java"), script_), LinkIcon(LinkKind::kScript), Tr("Script"));
  return links_;
}

QWidget* TBookmarkForm::BuildPreviewPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(Tr("Le signet affiche une aire d'une page")));
  auto* bar = new QToolBar;
  layout->addWidget(bar);
  pages_ = new QComboBox;
  pages_->setToolTip(Tr("Sélection d'une page"));
  {
    const EngineScope engine(editor_.Document());
    const int count = engine ? engine->PageCount() : 0;
    for (int page_number = 1; page_number <= count; ++page_number) pages_->addItem(QString::number(page_number));
  }
  const auto go = [this](int page) {
    if (page >= 1 && page <= pages_->count()) ShowPreviewPage(page);
  };
  AddAction(
      *bar, Tr("&Première page"), "page-first", [go] { go(1); }, [this] { return preview_->Page() > 1; });
  AddAction(
      *bar, Tr("Page p&récédente"), "page-prior", [this, go] { go(preview_->Page() - 1); },
      [this] { return preview_->Page() > 1; });
  bar->addWidget(pages_);
  AddAction(
      *bar, Tr("Page &suivante"), "page-next", [this, go] { go(preview_->Page() + 1); },
      [this] { return preview_->Page() < pages_->count(); });
  AddAction(
      *bar, Tr("&Dernière page"), "page-last", [this, go] { go(pages_->count()); },
      [this] { return preview_->Page() < pages_->count(); });
  bar->addSeparator();
  pick_ = AddAction(
      *bar, Tr("A&ffecter le texte pointé à la sélection"), "hand",
      [this] {
        preview_->SetPicking(pick_->isChecked());
        preview_->SetAreaVisible(!pick_->isChecked() && Focused());
      },
      [this] { return left_->currentIndex() == kGenerationPage || !Selection().empty(); });
  pick_->setCheckable(true);
  connect(pages_, &QComboBox::activated, this, [go](int index) { go(index + 1); });

  preview_ = new DestinationPreview;
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setAlignment(Qt::AlignCenter);
  scroll->setWidget(preview_);
  layout->addWidget(scroll, 1);
  connect(preview_, &DestinationPreview::AreaChanged, this, &TBookmarkForm::AreaMoved);
  connect(preview_, &DestinationPreview::PointPicked, this, &TBookmarkForm::PickText);
  connect(preview_, &DestinationPreview::PickingAsked, this, [this] {
    if (pick_->isEnabled()) pick_->trigger();
  });
  connect(preview_, &DestinationPreview::PageKeyPressed, this, [this, go](int key) {
    const int page = preview_->Page();
    go(key == DestinationPreview::kFirstPage ? 1 : key == DestinationPreview::kLastPage ? pages_->count() : page + key);
  });

  auto* zoom_bar = new QToolBar;
  layout->insertWidget(2, zoom_bar);
  fit_ = AddAction(*zoom_bar, Tr("Ajuster le &zoom au contenu"), "zoom-fit-page",
                   [this] { SetZoom(fit_->isChecked() ? 0 : preview_->ShownZoom()); });
  fit_->setCheckable(true);
  fit_->setChecked(true);
  const int step = workspace_.settings->viewer.zoom_step;
  const auto zoomed = [this] { return !fit_->isChecked(); };
  AddAction(
      *zoom_bar, Tr("Réduire le zoom"), "zoom-out",
      [this, step] {
        if (preview_->ShownZoom() > step) SetZoom(preview_->ShownZoom() - step);
      },
      zoomed);
  zoom_edit_ = new QLineEdit;
  zoom_edit_->setToolTip(Tr("Zoom personnalisé (Validez avec la touche \"Entrée\")"));
  zoom_edit_->setMaximumWidth(60);
  zoom_bar->addWidget(zoom_edit_);
  connect(zoom_edit_, &QLineEdit::returnPressed, this, [this] {
    bool number = false;
    const int zoom = QString(zoom_edit_->text()).remove(' ').remove('%').toInt(&number);
    if (number && zoom > 0) {
      SetZoom(zoom);
    } else {
      zoom_edit_->undo();
    }
  });
  AddAction(
      *zoom_bar, Tr("Augmenter le zoom"), "zoom-in", [this, step] { SetZoom(preview_->ShownZoom() + step); }, zoomed);
  QAction* grid = AddAction(*zoom_bar, Tr("&Aligner la destination sur la grille"), "bookmark-grid", [] {});
  grid->setCheckable(true);
  connect(grid, &QAction::toggled, preview_, &DestinationPreview::SetSnap);
  return page;
}

std::vector<BookmarkNode*> TBookmarkForm::Selection() const {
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

void TBookmarkForm::Focus(BookmarkNode* node, bool only_selected) {
  const QModelIndex index = tree_.IndexOf(node);
  if (only_selected) view_->selectionModel()->clearSelection();
  view_->selectionModel()->setCurrentIndex(
      index, node ? QItemSelectionModel::Select | QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
  if (node) view_->scrollTo(index, QAbstractItemView::PositionAtCenter);
  FocusChanged();
}

void TBookmarkForm::FocusChanged() {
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
  preview_->SetAreaVisible(node && node->data.link == LinkKind::kPage && !pick_->isChecked());
  --busy_;
  ShowMargins();
  RefreshState();
}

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
  left_->setTabEnabled(kDestinationPage, links_->currentIndex() == kPageLink);
  const int link = links_->currentIndex();
  const bool memo_filled = (link == kFileLink && !file_->toPlainText().isEmpty()) ||
                           (link == kUrlLink && !url_->toPlainText().isEmpty()) ||
                           (link == kScriptLink && !script_->toPlainText().isEmpty());
  link_button_->setEnabled(Focused() && left_->currentIndex() != kGenerationPage &&
                           (link == kNoLink || link == kPageLink || memo_filled));
  for (const auto& [action, rule] : rules_) action->setEnabled(!rule || rule());
}

void TBookmarkForm::ShowPreviewPage(int page) {
  preview_->ShowPage(editor_.Document(), page);
  const QSignalBlocker block(pages_);
  pages_->setCurrentIndex(page - 1);
  preview_->SetArea(AreaOf(margins_, preview_->Shape().box));
  RefreshState();
}

void TBookmarkForm::SetZoom(int percent) {
  preview_->SetZoom(percent);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  zoom_edit_->setText(QString::number(preview_->ShownZoom()) + " %");
  RefreshState();
}

void TBookmarkForm::ShowMargins() {
  ++busy_;
  const double values[] = {margins_.left, margins_.right, margins_.top, margins_.bottom};
  for (int side = 0; side < 4; ++side) spins_[side]->setValue(PointsToUserUnit(values[side], unit_));
  --busy_;
  preview_->SetArea(AreaOf(margins_, preview_->Shape().box));
}

void TBookmarkForm::MarginEdited(int side, double value) {
  if (busy_ > 0) return;
  double* margins[] = {&margins_.left, &margins_.right, &margins_.top, &margins_.bottom};
  *margins[side] = UserUnitToPoints(value, unit_);
  preview_->SetArea(AreaOf(margins_, preview_->Shape().box));
}

void TBookmarkForm::AreaMoved(const PageArea& area) {
  margins_ = MarginsOf(area, preview_->Shape().box);
  ShowMargins();
}

void TBookmarkForm::ConfirmLink() {
  BookmarkLink link;
  switch (links_->currentIndex()) {
    case kNoLink:
      link.kind = LinkKind::kNone;
      break;
    case kPageLink: {
      const PageArea area = AreaOf(margins_, preview_->Shape().box);
      link = {.kind = LinkKind::kPage,
              .area = {.page = preview_->Page(),
                       .left = area.left,
                       .top = area.top,
                       .right = area.right,
                       .bottom = area.bottom}};
      break;
    }
    case kFileLink:
      link = {.kind = LinkKind::kFile, .text = file_->toPlainText()};
      break;
    case kUrlLink:
      link = {.kind = LinkKind::kWeb, .text = url_->toPlainText()};
      break;
    case kScriptLink:
      link = {.kind = LinkKind::kScript, .text = script_->toPlainText()};
      break;
  }
  if (editor_.ApplyLink(Selection(), link)) FocusChanged();
}

void TBookmarkForm::PickText(QPointF point) {
  std::vector<TextBlock> blocks;
  {
    const EngineScope engine(editor_.Document());
    if (!engine || engine->SelectPage(preview_->Page()) != 1) return;
    blocks = ReadTextBlocks(*engine, workspace_.settings->extraction);
  }
  const auto hit = std::ranges::find_if(
      blocks, [&](const TextBlock& block) { return block.corners.containsPoint(point, Qt::OddEvenFill); });
  if (hit == blocks.end()) return;
  if (left_->currentIndex() == kGenerationPage) {
    generation_->TakeText(*hit);
  } else {
    for (BookmarkNode* node : Selection()) editor_.Rename(*node, hit->text);
  }
}

}  // namespace veldomark::app
