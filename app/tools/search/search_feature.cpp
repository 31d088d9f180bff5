/*
 * Ties the search to its result list, the page views and the page manager. SearchStart fills
 * model_ page by page; a row chosen in the list leads to Show, which activates the document, turns
 * to the page and marks the hit. Go moves the tree's current row and leaves the showing to that
 * same path. Changes to documents are passed on to model_, whose signals drop current_ and repaint
 * the marks.
 */
#include "app/tools/search/search_feature.h"

#include <QLineEdit>
#include <QTreeView>

#include "app/model/search/document_search.h"
#include "app/model/summaries/pages.h"
#include "app/model/workspace.h"
#include "app/tools/manager/page_cards.h"
#include "app/tools/manager/page_manager.h"
#include "app/tools/search/search_list.h"
#include "app/tools/search/search_marks.h"
#include "app/viewer/document_views.h"

namespace veldomark::app {
namespace {

/// An occurrence as the page view marks it, so that the marked object's menu and keys act on it.
MarkedObject MarkedOf(int page, const SearchHit& hit) {
  // A bookmark is marked by its corners alone; the other kinds get a PageObject built from the
  // hit.
  if (hit.kind == ObjectKind::kBookmark) return {page, ObjectKind::kBookmark, std::nullopt, hit.corners, {}};
  PageObject object{.kind = hit.kind,
                    .index = hit.index,
                    .page = page,
                    .title = hit.kind == ObjectKind::kText ? hit.text : hit.caption,
                    .angle = static_cast<double>(hit.angle),
                    .corners = {{hit.corners.top_left.x(), hit.corners.top_left.y()},
                                {hit.corners.top_right.x(), hit.corners.top_right.y()},
                                {hit.corners.bottom_right.x(), hit.corners.bottom_right.y()},
                                {hit.corners.bottom_left.x(), hit.corners.bottom_left.y()}}};
  if (hit.kind == ObjectKind::kAnnotation) object.annotation_subtype = hit.subtype.toStdString();
  return {page, object.kind, std::move(object), hit.corners, {}};
}

}  // namespace

SearchFeature::SearchFeature(const WindowParts& parts, DocumentViews& views, PageManager& manager)
    : parts_(parts), views_(views), manager_(manager) {
  RegisterListTools();
  list_ = new SearchList(model_, parts_.actions, &parts_.window);
  connect(list_, &SearchList::Chosen, this, &SearchFeature::Show);
  RegisterCommands();
  status_ = MakeStatusControls();
  FollowDocuments();

  // Views get their marks when they are announced, so the feature has to exist before the views
  // are created.
  connect(&views_, &DocumentViews::Created, this, [this](PageView& view) { MarkPages(view); });
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
    connect(&model_, signal, this, [this] { RepaintMarks(); });
  }
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
    current_.reset();
    RepaintMarks();
  });
  // Removing rows can shift the hits behind them, so a remembered position might name another hit.
  connect(&model_, &QAbstractItemModel::rowsRemoved, this, [this] { current_.reset(); });
}

SearchFeature::~SearchFeature() {
  // Each view lets go of its overlay before marks_ destroys it.
  for (const auto& [view, marks] : marks_) view->RemoveOverlay(*marks);
}

void SearchFeature::FollowDocuments() {
  TDocsList& documents = parts_.workspace.documents;
  connect(&documents, &TDocsList::Removed, this,
          [this](TDocItem& document) { model_.RemoveDocumentInSearch(document.Id()); });
  connect(&documents, &TDocsList::ContentChanged, this, [this](TDocItem& document, const DocumentChange& change) {
    // A new page order goes to the model with a count of 0; after an undo there is no order, and
    // the page count is given instead. Other changes leave the results as they are.
    if (change.order) {
      model_.Follow(document.Id(), &*change.order, 0);
    } else if (change.everything) {  // An undo: the pages keep their numbers, and those that are gone go.
      model_.Follow(document.Id(), nullptr, document.Summary<PageCountSummary>().count);
    }
  });
}

void SearchFeature::MarkPages(PageView& view) {
  auto& marks = marks_[&view];
  // The overlay lives on the heap, so the reference given to the view stays valid while marks_
  // gains or loses other entries.
  marks = std::make_unique<SearchMarks>(model_.Results(), view.Document().Id());
  view.AddOverlay(*marks);
  // QObject emits destroyed when the PageView part is already gone, so the pointer serves as a key
  // and is not used to call the view.
  connect(&view, &QObject::destroyed, this, [this, key = &view] { marks_.erase(key); });
  // A press on a page drops what is marked there, the occurrence shown included.
  connect(&view, &PageView::ItemMouseDown, this,
          [this, &view](const PagePointer& /*pointer*/, const QMouseEvent& event) {
            if (event.button() == Qt::LeftButton) ForgetChosen(view.Document().Id());
          });
}

void SearchFeature::ForgetChosen(DocumentId document) {
  QTreeView& tree = list_->Tree();
  const QModelIndex chosen = tree.currentIndex();
  // A document or page row, or a hit in another document, stays chosen.
  if (!chosen.isValid() || SearchResultsModel::LevelOf(chosen) != SearchResultsModel::Level::kHit ||
      model_.DocumentOf(chosen) != document) {
    return;
  }
  // clear() drops the current index as well; clearSelection() would leave it in place.
  tree.selectionModel()->clear();
}

void SearchFeature::RepaintMarks() const {
  // update() merely schedules a paint, so the many insertions of a running search do not each
  // paint the views.
  for (const auto& [view, marks] : marks_) view->viewport()->update();
}

bool SearchFeature::CanSearch() const {
  const SearchSettings& what = parts_.workspace.settings->search;
  // With all four kinds switched off there would be nothing to look in.
  return parts_.workspace.documents.Active() && (what.texts || what.bookmarks || what.form_fields || what.comments);
}

void SearchFeature::SearchStart() {
  Workspace& workspace = parts_.workspace;
  // Leaving here keeps the earlier results, because nothing has been cleared yet.
  if (!CanSearch() || box_->text().isEmpty()) return;
  workspace.settings.Save(SettingsGroup::kSearch);
  // The highlight belongs to the views, so emptying the model would not remove it.
  for (const auto& [view, marks] : marks_) view->ClearHighlight();
  model_.Clear();
  list_->SetCount(std::nullopt);
  const TargetPages targets =
      ChooseTargetPages(workspace.documents, {.mode = TargetMode::kAllPages, .manager_mode = manager_.ManagerMode()});
  int count = 0;
  const SearchOutcome outcome = DocumentSearch(workspace, targets, {box_->text(), workspace.settings->search},
                                               [&](const SearchDocument& document, const SearchPage& page) {
                                                 model_.Add(document.document, document.title, page);
                                                 // Pages with 2, 0 and 5 hits make the list show 2, 2
                                                 // and then 7.
                                                 count += std::ssize(page.hits);
                                                 list_->SetCount(count);
                                               });
  // If the callback was never called, the list still has no count; this makes it 0, which tells a
  // search without hits from no search.
  list_->SetCount(count);
  // Hits found before a stop are shown too.
  if (count > 0) ShowFromPageShown();
  // Tested before the count, so that a search stopped without hits is not reported as having no
  // match.
  if (outcome.stopped) {
    workspace.prompts.Tell(Severity::kWarning, Tr("La recherche de textes a été arrêtée !"));
  } else if (count == 0) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Aucun texte ne correspond à la recherche !"));
  }
  parts_.actions.ScheduleRefresh();
}

void SearchFeature::Show(const QModelIndex& index) {
  TDocsList& documents = parts_.workspace.documents;
  const TDocItem* document = documents.Find(model_.DocumentOf(index));
  if (!document) return;  // Closed since.
  // Has to come before views_.Active(), which is expected to give this document's view; the check
  // after it gives up if it does not.
  if (documents.Active() != document) documents.SetActive(document->Id());
  PageView* view = views_.Active();
  if (!view || &view->Document() != document) return;
  const int page = model_.PageOf(index);
  view->ClearHighlight();
  view->SetMarked(std::nullopt);
  if (page > 0) view->SetPage(page);
  // A row that is not a hit has no position: its page is shown without a mark, and current_ keeps
  // the last hit.
  if (const auto position = model_.PositionOf(index)) {
    current_ = position;
    const SearchHit& hit = model_.Results().At(*position);
    view->SetMarked(MarkedOf(page, hit));
    // Pages count from 1 in the results and from 0 in the highlight, so page 5 is passed as 4.
    view->SetHighlight(page - 1, hit.corners.Widened(1), true);
  }
  parts_.actions.ScheduleRefresh();
}

void SearchFeature::Go(const std::optional<HitPosition>& position) {
  if (!position) return;
  QTreeView& tree = list_->Tree();
  const QModelIndex index = model_.IndexOf(*position);
  tree.scrollTo(index);
  // Setting the index that is already current emits no change, so the hit has to be shown
  // directly, for instance after the user has paged away from it.
  if (tree.currentIndex() == index) {
    Show(index);
  } else {
    tree.setCurrentIndex(index);  // Which shows it.
  }
}

void SearchFeature::SearchFirst() {
  list_->Tree().expandAll();
  // Manager mode selects the pages that hold hits instead of moving to one hit.
  if (manager_.ManagerMode()) return ManagerSelectSearch();
  Go(model_.Results().First());
}

void SearchFeature::ShowFromPageShown() {
  list_->Tree().expandAll();
  if (manager_.ManagerMode()) return ManagerSelectSearch();
  const PageView* view = views_.Active();
  // Without an active view there is no page to start from, so the first of all results is taken.
  if (!view) return Go(model_.Results().First());
  Go(model_.Results().FirstFrom(view->Document().Id(), view->Page()));
}

void SearchFeature::ClearResults() {
  if (!parts_.workspace.prompts.Confirm(Tr("Veuillez confirmer l'initialisation de la recherche ..."))) return;
  for (const auto& [view, marks] : marks_) view->ClearHighlight();
  model_.Clear();
  list_->SetCount(std::nullopt);
}

void SearchFeature::ManagerSelectSearch() {
  Workspace& workspace = parts_.workspace;
  // Two cases are told apart: no results at all, and results that lie in documents other than the
  // manager's.
  if (model_.Results().Empty()) {
    workspace.prompts.Tell(Severity::kError, Tr("Veuillez d'abord effectuer une recherche de textes ..."));
    return;
  }
  const TDocItem* document = manager_.Active();
  if (!document) return;
  const TIntegerList pages = model_.Results().PagesOf(document->Id());
  if (pages.empty()) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Aucune page pour ce document dans la recherche de textes !"));
    return;
  }
  manager_.Cards().SelectPages(pages, false);
  manager_.Cards().scrollToTop();
}

}  // namespace veldomark::app
