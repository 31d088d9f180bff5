// The link pages of the bookmark dialog: the page preview with its tools, and the memos of the other links.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <unordered_set>

#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "app/model/util/units.h"
#include "app/tools/bookmarks/bookmark_form.h"
#include "app/tools/bookmarks/bookmark_generator.h"
#include "app/tools/bookmarks/generation_page.h"
#include "app/tools/bookmarks/ruled_preview_area.h"
#include "app/tools/bookmarks/tool_folders.h"
#include "app/ui/icons.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

// Builds the link side of the bookmark dialog: one tab for each kind of link, with memos for a
// file, an address or a script, and a page preview with its own page and zoom tools. ConfirmLink
// turns the current tab into a BookmarkLink and hands it to the editor for the selected bookmarks.
// The area drawn on the preview is derived from margins_ and the box of the page shown, so a page
// is loaded before its area is set. A point picked on the preview goes to PickText, which renames
// the selection or feeds the generation page.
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

// The addTab calls follow the order of the LinkPage values, since ConfirmLink compares the current
// index with them. A tab inserted before the file page without a matching enumerator would have a
// file path saved as a web address.
QWidget* TBookmarkForm::BuildLinkPages() {
  links_ = new QTabWidget;
  // Takes the member pointer by reference, so that file_, url_ and script_ are set by the call.
  // Each edit then refreshes the state of the dialog.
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
  // The file memo's own menu and Ctrl+O choose the file, as the button does.
  auto* choose_file = new QAction(Tr("Sélectionner un &fichier"), file_page);
  choose_file->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  // The shortcut answers while the focus is in the file page or its children, and for that the
  // action has to be added to the page itself.
  choose_file->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  file_page->addAction(choose_file);
  connect(choose_file, &QAction::triggered, this, [this] {
    const QFileInfo current(file_->toPlainText());
    // The dialog opens in the folder of the path already typed if that folder exists, otherwise in
    // the current directory. The empty path is tested apart because it names no folder of its own.
    const QString folder =
        !current.filePath().isEmpty() && current.dir().exists() ? current.absolutePath() : QDir::currentPath();
    const QStringList chosen = workspace_.prompts.AskFilesToOpen({.title = Tr("Lier un fichier à la sélection"),
                                                                  .filter = Tr("Tous les fichiers (*.*)") + "|*.*",
                                                                  .folder = folder});
    // An empty list means that nothing was chosen, and the memo keeps its text. Of several files
    // the first is taken.
    if (!chosen.isEmpty()) file_->setPlainText(chosen.front());
  });
  file_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(file_, &QWidget::customContextMenuRequested, this, [this, choose_file](QPoint at) {
    // createStandardContextMenu leaves the menu to the caller, hence the unique_ptr. The
    // choose_file action stays owned by the page and survives the menu.
    const std::unique_ptr<QMenu> menu(file_->createStandardContextMenu(at));
    menu->addSeparator();
    menu->addAction(choose_file);
    menu->exec(file_->viewport()->mapToGlobal(at));
  });
  auto* choose = new QPushButton(choose_file->text());
  connect(choose, &QPushButton::clicked, choose_file, &QAction::trigger);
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
    // Without an engine the count is 0 and the list stays empty, so the go function below refuses
    // every page.
    const EngineScope engine(editor_.Document());
    const int count = engine ? engine->PageCount() : 0;
    for (int page_number = 1; page_number <= count; ++page_number) pages_->addItem(QString::number(page_number));
  }
  // The one range check for page changes: the buttons and keys may ask for page 0 or one past the
  // end, and nothing happens.
  const auto go = [this](int page) {
    if (page >= 1 && page <= pages_->count()) ShowPreviewPage(page);
  };
  // preview_ is still null at this point. AddAction only stores these lambdas, so none of the
  // rules may be evaluated before the preview is created further down.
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
        // Picking and the destination area exclude each other: the area comes back when picking
        // ends, provided a bookmark is focused.
        preview_->SetPicking(pick_->isChecked());
        preview_->SetAreaVisible(!pick_->isChecked() && Focused());
      },
      [this] { return left_->currentIndex() == kGenerationPage || !Selection().empty(); });
  pick_->setCheckable(true);
  // Combo indexes start at 0 and pages at 1, so index 0 shows page 1.
  connect(pages_, &QComboBox::activated, this, [go](int index) { go(index + 1); });

  preview_ = new DestinationPreview;
  layout->addWidget(new RuledPreviewArea(preview_, UserUnitToPoints(1, unit_)), 1);
  connect(preview_, &DestinationPreview::AreaChanged, this, &TBookmarkForm::AreaMoved);
  connect(preview_, &DestinationPreview::PointPicked, this, &TBookmarkForm::PickText);
  connect(preview_, &DestinationPreview::PickingAsked, this, [this] {
    if (pick_->isEnabled()) pick_->trigger();
  });
  connect(preview_, &DestinationPreview::PageKeyPressed, this, [this, go](int key) {
    const int page = preview_->Page();
    // Apart from the two special values, key is an offset added to the page shown: -1 on page 5
    // goes to page 4, and on page 1 gives 0, which go ignores.
    go(key == DestinationPreview::kFirstPage ? 1 : key == DestinationPreview::kLastPage ? pages_->count() : page + key);
  });

  auto* zoom_bar = new QToolBar;
  // Index 2 puts the zoom bar after the label and the page bar, above the preview. It is built
  // after the preview because the grid action connects to preview_ directly.
  layout->insertWidget(2, zoom_bar);
  fit_ = AddAction(*zoom_bar, Tr("Ajuster le &zoom au contenu"), "zoom-fit-page",
                   [this] { SetZoom(fit_->isChecked() ? 0 : preview_->ShownZoom()); });
  fit_->setCheckable(true);
  // setChecked emits toggled but not triggered, so SetZoom does not run here, while zoom_edit_ is
  // still null.
  fit_->setChecked(true);
  const int step = workspace_.settings->viewer.zoom_step;
  const auto zoomed = [this] { return !fit_->isChecked(); };
  AddAction(
      *zoom_bar, Tr("Réduire le zoom"), "zoom-out",
      [this, step] {
        // The zoom must stay above 0, as 0 means fitting the page. With a step of 25, a zoom of 30
        // becomes 5, while 25 stays as it is.
        if (preview_->ShownZoom() > step) SetZoom(preview_->ShownZoom() - step);
      },
      zoomed);
  zoom_edit_ = new QLineEdit;
  zoom_edit_->setToolTip(Tr("Zoom personnalisé (Validez avec la touche \"Entrée\")"));
  zoom_edit_->setMaximumWidth(60);
  zoom_bar->addWidget(zoom_edit_);
  connect(zoom_edit_, &QLineEdit::returnPressed, this, [this] {
    bool number = false;
    // Accepts the form that SetZoom writes: "150 %" loses its space and percent sign and is read
    // as 150. Zero, negative numbers and other text undo the edit instead.
    const int zoom = QString(zoom_edit_->text()).remove(' ').remove('%').toInt(&number);
    if (number && zoom > 0) {
      SetZoom(zoom);
    } else {
      zoom_edit_->undo();
    }
  });
  AddAction(
      *zoom_bar, Tr("Augmenter le zoom"), "zoom-in", [this, step] { SetZoom(preview_->ShownZoom() + step); }, zoomed);
  // The command itself is empty because the work hangs on toggled, which passes the new state
  // straight to the preview.
  QAction* grid = AddAction(*zoom_bar, Tr("&Aligner la destination sur la grille"), "bookmark-grid", [] {});
  grid->setCheckable(true);
  connect(grid, &QAction::toggled, preview_, &DestinationPreview::SetSnap);
  return page;
}

void TBookmarkForm::ShowPreviewPage(int page) {
  preview_->ShowPage(editor_.Document(), page);
  const QSignalBlocker block(pages_);
  pages_->setCurrentIndex(page - 1);
  // margins_ stays the same from page to page, and the area is worked out again from the box of
  // the new page. Set before ShowPage, it would be measured on the previous one.
  preview_->SetArea(AreaOf(margins_, preview_->Shape().box));
  RefreshState();
}

void TBookmarkForm::SetZoom(int percent) {
  preview_->SetZoom(percent);
  // Pending events are handled first, so that ShownZoom is read after they have taken effect; for
  // a percent of 0 it is the only source of the figure displayed. User input is held back, so no
  // other command starts in the middle.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  zoom_edit_->setText(QString::number(preview_->ShownZoom()) + " %");
  RefreshState();
}

void TBookmarkForm::ConfirmLink() {
  BookmarkLink link;
  switch (links_->currentIndex()) {
    case kNoLink:
      link.kind = LinkKind::kNone;
      break;
    case kPageLink: {
      // The area is computed afresh from the margins and the page shown, so the link holds page
      // coordinates and not the margins typed.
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
  // The dialog is reloaded from the focused bookmark only when ApplyLink reports success.
  if (editor_.ApplyLink(Selection(), link)) FocusChanged();
}

void TBookmarkForm::PickText(QPointF point) {
  std::vector<TextBlock> blocks;
  {
    const EngineScope engine(editor_.Document());
    // A page that can't be selected ends the pick silently. The engine scope closes before any
    // bookmark is renamed.
    if (!engine || engine->SelectPage(preview_->Page()) != 1) return;
    blocks = ReadTextBlocks(*engine, workspace_.settings->extraction);
  }
  // The point is compared directly with the block corners, so both must be in the same page
  // coordinates. Where blocks overlap, the first one extracted wins.
  const auto hit = std::ranges::find_if(
      blocks, [&](const TextBlock& block) { return block.corners.containsPoint(point, Qt::OddEvenFill); });
  if (hit == blocks.end()) return;
  if (left_->currentIndex() == kGenerationPage) {
    generation_->TakeText(*hit);
  } else {
    // Every selected bookmark receives the same title.
    for (BookmarkNode* node : Selection()) editor_.Rename(*node, hit->text);
  }
}

}  // namespace veldomark::app
