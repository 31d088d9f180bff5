/*
 * Switches the viewer between its page view and a grid of page cards, and keeps that grid in step
 * with the active document. A change of mode goes through the views: SetManagerMode asks them to
 * show the cards, and their signal then brings FollowMode to settle the flag, the tab and the
 * status controls. Changes to documents start a timer, and its Rebuild hands the cards a document
 * with the page shapes of its view. In the other direction, the reference card sets the document's
 * current page, both while cards are selected and when the mode is left.
 */
#include "app/tools/manager/page_manager.h"

#include <QMenu>

#include "app/model/commands/page_commands.h"
#include "app/model/settings/settings_store.h"
#include "app/model/workspace.h"
#include "app/tools/manager/page_cards.h"
#include "app/ui/action_table.h"
#include "app/ui/icon_table.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/viewer/commands/commands.h"
#include "app/viewer/document_views.h"

namespace veldomark::app {
namespace {

constexpr IconRow kIcons[] = {{"manager", "view-grid"}};

}  // namespace

PageManager::PageManager(const WindowParts& parts, DocumentViews& views)
    : parts_(parts), views_(views), cards_(new PageCards(parts.workspace.page_clipboard)) {
  rebuild_timer_.setSingleShot(true);
  // With a single shot and an interval of 0, the rebuild waits for the event loop. Each start
  // while it is pending only restarts it, so three signals in a row end in one Rebuild.
  rebuild_timer_.setInterval(0);
  connect(&rebuild_timer_, &QTimer::timeout, this, &PageManager::Rebuild);

  // The test for an active document comes first because the second half dereferences it.
  cards_->can_drop = [this] { return Active() && CanAssemblePages(*Active()); };
  cards_->drop_pages = [this](const TIntegerList& pages, int page) {
    TDocItem* document = Active();
    return document && DropPages(parts_.workspace, *document, pages, page);
  };
  // The dashboard and the page number follow the current card.
  connect(cards_, &PageCards::SelectionStored, this, [this] {
    // ReferencePage is 0 when no card is selected; the document then keeps its current page. With
    // cards 3 and 7 selected and 7 the current card, the current page becomes 7.
    if (TDocItem* document = cards_->Document(); document && cards_->ReferencePage() > 0)
      document->SetCurrentPage(cards_->ReferencePage());
    parts_.actions.ScheduleRefresh();
  });
  connect(&views_, &DocumentViews::InsteadChanged, this, &PageManager::FollowMode);
  connect(cards_, &PageCards::ContextMenuRequested, this, &PageManager::ShowContextMenu);
  const ViewerSettings& viewer = parts_.workspace.settings->viewer;
  cards_->SetGrid(viewer.cards_cols, viewer.cards_rows);

  TDocsList& documents = parts_.workspace.documents;
  // Outside the manager the cards may keep an earlier document; entering the mode rebuilds them.
  connect(&documents, &TDocsList::ActiveChanged, this, [this] {
    if (manager_mode_) ScheduleRebuild();
  });
  // Tested against the document in the cards, not against the mode, so that cards kept out of
  // sight are renewed too.
  connect(&documents, &TDocsList::ContentChanged, this, [this](TDocItem& document) {
    if (&document == cards_->Document()) ScheduleRebuild();
  });
  connect(&documents, &TDocsList::RenderingChanged, this, [this](TDocItem& document) {
    if (&document == cards_->Document()) ScheduleRebuild();
  });
  // Done at once and not by the timer: the cards hold a plain pointer to the document, which must
  // not stay behind once the document is removed.
  connect(&documents, &TDocsList::Removed, this, [this](TDocItem& document) {
    if (&document == cards_->Document()) cards_->ShowDocument(nullptr, {});
  });

  AddIcons(kIcons);
  RegisterMode();
  RegisterSelection();
  RegisterLayout();
  // The mode starts switched off, and FollowMode runs only on a change, so the tab's first state
  // is set here.
  parts_.ribbon.SetTabAvailable(RibbonTab::kManager, false);
}

// The views must let go of the cards before the widget is deleted.
PageManager::~PageManager() {
  views_.ShowInstead(nullptr);
  delete cards_;
}

TDocItem* PageManager::Active() const { return parts_.workspace.documents.Active(); }

// Until a pending Rebuild has run, the cards may still show the document that was active before.
// The result is then empty, since page numbers selected in one document must not be applied to
// another.
TIntegerList PageManager::Targets() const {
  const TDocItem* document = Active();
  if (!document || !views_.Active()) return {};
  if (manager_mode_) return cards_->Document() == document ? cards_->SelectedPages() : TIntegerList();
  return {document->CurrentPage()};
}

// 0 stands for no page: no active document or, in the manager, no selected card.
int PageManager::ReferencePage() const {
  const TDocItem* document = Active();
  if (!document) return 0;
  return manager_mode_ ? cards_->ReferencePage() : document->CurrentPage();
}

void PageManager::UpdateMarks() const { cards_->UpdateMarks(); }

// The flag is set before Rebuild, which otherwise returns early when the cards hold another
// document. Switching off leaves the flag alone, because FollowMode needs its old value to notice
// that the mode is being left.
void PageManager::SetManagerMode(bool on) {
  if (on && !manager_mode_) {
    manager_mode_ = true;
    Rebuild();
  }
  views_.ShowInstead(on ? cards_ : nullptr);
}

// Null and the widget of another mode both count as leaving the cards.
void PageManager::FollowMode(QWidget* instead) {
  const bool on = instead == cards_;
  if (!on && manager_mode_) {
    // The page view takes up at the current card.
    if (TDocItem* document = Active(); document && cards_->Document() == document && cards_->ReferencePage() > 0)
      document->SetCurrentPage(cards_->ReferencePage());
  }
  manager_mode_ = on;
  status_->setVisible(on);
  // The cards' tab has nothing to do without them. The page view's stays, with the modes that lead back, so that the
  // tabs after it do not move from under the pointer; it comes after the others, as the editor's do.
  parts_.ribbon.SetTabAvailable(RibbonTab::kManager, on, RibbonTab::kView);
  parts_.actions.ScheduleRefresh();
}

void PageManager::Rebuild() {
  TDocItem* document = Active();
  const PageView* view = views_.Active();
  // Outside the manager, only the document already in the cards is renewed.
  if (!manager_mode_ && document != cards_->Document()) return;
  // Document and shapes both depend on the view: without one the cards are emptied, even if a
  // document is active.
  cards_->ShowDocument(document && view ? document : nullptr, view ? view->Pages() : std::vector<PageShape>());
  parts_.actions.ScheduleRefresh();
}

void PageManager::RegisterMode() {
  // The id given here and the one in the row below must stay the same, as they join the action to
  // the cards.
  views_.Modes().AddInstead("ModeManager", cards_, [this] { SetManagerMode(true); });
  parts_.actions.Add(views_.Modes().Row({.id = "ModeManager",
                                         .caption = Msg("Gestionnaire de pages"),
                                         .hint = Msg("Sélectionner, éditer et organiser des pages"),
                                         .icon = Icon("manager"),
                                         .shortcuts = "Ctrl+Alt+M",
                                         .places = {{kModesGroup}}}));
}

void PageManager::ShowContextMenu(QPoint position) const {
  QMenu menu(&parts_.window);
  parts_.actions.FillMenu(menu, {"PagesCopy",
                                 "PagesCut",
                                 "PagesPaste",
                                 kMenuSeparator,
                                 "PagesAddBlank",
                                 "PagesAddImport",
                                 "PagesClone",
                                 "PagesDelete",
                                 kMenuSeparator,
                                 "PagesMoveFirst",
                                 "PagesMovePrev",
                                 "PagesMoveNext",
                                 "PagesMoveLast",
                                 kMenuSeparator,
                                 "PagesRotateRight",
                                 "PagesRotateLeft",
                                 kMenuSeparator,
                                 "ManagerSelectAll",
                                 "ManagerSelectEven",
                                 "ManagerSelectOdd",
                                 "ManagerSelectPortrait",
                                 "ManagerSelectLandscape",
                                 "ManagerSelectFormFields",
                                 "ManagerSelectAnnotations",
                                 "ManagerSelectBlank",
                                 "ManagerSelectReverse",
                                 "ManagerSelectNone",
                                 kMenuSeparator,
                                 "ManagerColAdd",
                                 "ManagerColRemove",
                                 "ManagerRowAdd",
                                 "ManagerRowRemove",
                                 "ManagerVertical",
                                 "ManagerHorizontal",
                                 "ManagerResetLayout",
                                 kMenuSeparator,
                                 "DocPrint"});
  // exec takes screen coordinates, which is what the cards' signal delivers, and returns once the
  // menu has closed.
  menu.exec(position);
}

}  // namespace veldomark::app
