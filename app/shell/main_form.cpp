/*
 * Owns the workspace, the action table and the feature objects, and wires them together in a fixed
 * order. The features come first, because the layout takes widgets from them and the home page
 * looks up their actions. From then on, document and settings signals meet in one callback that
 * renews the caption and schedules a refresh of the actions. Closing asks for confirmation,
 * records the window placement and then shuts the workspace down; the destructor takes the widgets
 * apart before the members they refer to.
 */
#include "app/shell/main_form.h"

#include <QCloseEvent>
#include <QMimeData>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/editor/editor_feature.h"
#include "app/model/commands/close.h"
#include "app/model/commands/open.h"
#include "app/model/product.h"
#include "app/shell/document_actions.h"
#include "app/shell/document_tabs.h"
#include "app/shell/file_menu/file_menu.h"
#include "app/shell/history_actions.h"
#include "app/shell/home_page.h"
#include "app/shell/window_placement.h"
#include "app/tools/annotations/annot_rows.h"
#include "app/tools/attachments/attachment_feature.h"
#include "app/tools/barcodes/barcode_feature.h"
#include "app/tools/bookmarks/bookmark_feature.h"
#include "app/tools/export/export_dialog.h"
#include "app/tools/export/export_rows.h"
#include "app/tools/import/import_dialog.h"
#include "app/tools/layout/layout_feature.h"
#include "app/tools/manager/page_manager.h"
#include "app/tools/merge/merge_feature.h"
#include "app/tools/pages/page_rows.h"
#include "app/tools/print/print_feature.h"
#include "app/tools/projects/project_rows.h"
#include "app/tools/protect/protect_feature.h"
#include "app/tools/search/search_feature.h"
#include "app/tools/split/split_feature.h"
#include "app/tools/web/web_rows.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/inactive_veil.h"
#include "app/ui/widgets/parts.h"
#include "app/viewer/viewer.h"

namespace veldomark::app {
namespace {

// Addresses that are not local files are dropped, so a drag made up only of web links gives an
// empty list and is not accepted.
QStringList LocalPaths(const QMimeData& data) {
  QStringList paths;
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) paths += url.toLocalFile();
  }
  return paths;
}

}  // namespace

// Members are initialised in the order of their declaration, whatever this list says. The parts
// are declared after the workspace and the actions because they take references to both.
TMainForm::TMainForm(AppPaths paths)
    : workspace_(std::move(paths), prompts_, progress_, desktop_),
      parts_{workspace_, actions_, *new Ribbon(actions_), *new TMenuFileForm, *this} {
  InstallFeatures();
  BuildLayout();
  veil_ = new InactiveVeil(*this);
  // The prompts are built before the workspace, so they get its settings here, through a callback
  // that reads the current values at each call.
  prompts_.SetDimming([this]() -> const InterfaceSettings& { return workspace_.settings->ui; });
  setAcceptDrops(true);
  RestorePlacement(*this, workspace_.settings->window);

  TDocsList& documents = workspace_.documents;
  const auto state_changed = [this] {
    UpdateCaption();
    actions_.ScheduleRefresh();
  };
  // The action table is the context object of these connections. It is declared after the
  // workspace and so is destroyed before it, which cuts the connections before the senders go.
  connect(&documents, &TDocsList::ActiveChanged, &actions_, state_changed);
  connect(&documents, &TDocsList::StateChanged, &actions_, state_changed);
  connect(&documents, &TDocsList::ContentChanged, &actions_, state_changed);
  connect(&workspace_.settings, &SettingsStore::Changed, &actions_, state_changed);
  OnRetranslate(&actions_, state_changed);
  parts_.ribbon.SetCurrentTab(RibbonTab::kHome);
  actions_.Refresh();
}

TMainForm::~TMainForm() {
  // The widgets refer to the members, which would otherwise go first.
  workspace_.documents.SetActive({});
  // The reverse of the order of creation: the search was given the page manager and the views, and
  // the page manager was given the views.
  search_.reset();
  page_manager_.reset();
  viewer_.reset();
  delete statusBar();
  delete centralWidget();
}

// The order carries dependencies. The viewer must exist before its views are handed to the page
// manager, and the page manager before the features that take it; moving such a call up would
// dereference an empty pointer.
void TMainForm::InstallFeatures() {
  RegisterDocumentActions(parts_);
  RegisterHistoryActions(parts_);
  RegisterFileMenu(parts_);
  RegisterBookmarks(parts_);
  RegisterProtection(parts_);
  RegisterAttachments(parts_);
  RegisterBarcodes(parts_);
  viewer_ = std::make_unique<Viewer>(parts_);
  page_manager_ = std::make_unique<PageManager>(parts_, viewer_->Views());
  RegisterPageCommands(parts_, *page_manager_);
  RegisterPrinting(parts_, *page_manager_);
  RegisterEditor(parts_, viewer_->Views(), viewer_->SideDashboard());
  search_ = std::make_unique<SearchFeature>(parts_, viewer_->Views(), *page_manager_);
  RegisterProjectCommands(parts_);
  RegisterExportCommands(parts_, *page_manager_);
  RegisterAnnotCommands(parts_, *page_manager_);
  RegisterFieldCommands(parts_, *page_manager_);
  RegisterWebServices(parts_);
  RegisterSplit(parts_, *page_manager_);
  RegisterMerge(parts_, viewer_->Views());
  RegisterLayout(parts_, *page_manager_);
  RegisterExportDialog(workspace_.options, *this);
  RegisterImportDialog(workspace_, *this);
}

void TMainForm::BuildLayout() {
  auto* pages = new QStackedWidget;
  auto* home = new HomePage(parts_);
  pages->addWidget(home);
  pages->addWidget(viewer_->Area());
  // The signal carries null when no document is active, and the home page is shown then. Focus
  // follows the page, so keys go to what is visible.
  connect(&workspace_.documents, &TDocsList::ActiveChanged, pages, [this, pages, home](const TDocItem* active) {
    pages->setCurrentWidget(active ? viewer_->Area() : home);
    pages->currentWidget()->setFocus();
  });

  auto* documents = new QWidget;
  auto* documents_layout = new QVBoxLayout(documents);
  documents_layout->setContentsMargins({});
  documents_layout->setSpacing(0);
  documents_layout->addWidget(new DocumentTabs(parts_, [this](DocumentId id) { return viewer_->Capture(id); }));
  documents_layout->addWidget(pages, 1);

  // The file menu stands in for the documents while the File tab is chosen.
  auto* content = new QStackedWidget;
  content->addWidget(documents);
  content->addWidget(&parts_.file_menu);
  connect(&parts_.ribbon, &Ribbon::CurrentTabChanged, content, [this, content, documents](RibbonTab tab) {
    if (tab != RibbonTab::kFile) return content->setCurrentWidget(documents);
    // The menu's data is brought up to date before the menu is shown, so it does not appear with
    // old content.
    parts_.file_menu.UpdateMenuData();
    content->setCurrentWidget(&parts_.file_menu);
    parts_.file_menu.setFocus();
  });
  connect(&actions_, &ActionTable::Refreshed, &parts_.file_menu, &TMenuFileForm::UpdatePagerItems);

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  layout->addWidget(&parts_.ribbon);
  layout->addWidget(content, 1);
  setCentralWidget(central);

  FillWith(statusBar(), kChromeRole);
  statusBar()->addPermanentWidget(page_manager_->StatusControls());
  statusBar()->addPermanentWidget(search_->StatusControls());
  statusBar()->addPermanentWidget(viewer_->StatusControls(), 1);
  // No change of the active document has been signalled yet, so the first focus has to be set by
  // hand.
  home->setFocus();
}

void TMainForm::UpdateCaption() {
  const TDocItem* active = workspace_.documents.Active();
  setWindowTitle(Format("%s (%s) - %s", kProductName, kFileVersion, active ? active->Title() : Tr("Accueil")));
}

void TMainForm::Open(const QStringList& paths) { OpenPaths(workspace_, paths); }

bool TMainForm::event(QEvent* event) {
  // Events can arrive while the constructor is still running. Until the veil exists, only the base
  // class handles them.
  const InterfaceSettings* ui = veil_ ? &workspace_.settings->ui : nullptr;
  if (ui && event->type() == QEvent::WindowBlocked && ui->inactive_form) {
    veil_->Cover(ui->inactive_form_blur, ui->inactive_form_color_alpha);
  }
  // Unlike covering, this does not ask the setting: if it is turned off while a dialog is open,
  // the veil must still come off.
  if (ui && event->type() == QEvent::WindowUnblocked) veil_->Uncover();
  // A maximised or full-screen window cannot be resized by its corner, so the grip is shown only
  // in the other states.
  if (ui && event->type() == QEvent::WindowStateChange)
    statusBar()->setSizeGripEnabled(!isMaximized() && !isFullScreen());
  return QMainWindow::event(event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // A refusal leaves the event ignored, which keeps the window open, and returns before anything
  // is stored.
  event->setAccepted(ConfirmQuit(workspace_));
  if (!event->isAccepted()) return;
  // The placement is put into the settings before the shutdown, while both the window and the
  // workspace are still in use.
  workspace_.settings.Change([this](Settings& settings) { settings.window = PlacementOf(*this); });
  ShutDown(workspace_);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  if (LocalPaths(*event->mimeData()).isEmpty()) return;
  // Copy is forced here and at the drop, since a source that sees a move may delete its files
  // afterwards.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

// The paths are read while the event is being handled and stored in the callback, because the mime
// data is not to be used after the drop.
void TMainForm::dropEvent(QDropEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
  raise();
  activateWindow();
  // The source waits for the drop to end, so no prompt may open inside it.
  QTimer::singleShot(0, this, [this, paths = LocalPaths(*event->mimeData())] { Open(paths); });
}

}  // namespace veldomark::app
