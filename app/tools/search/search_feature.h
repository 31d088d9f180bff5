// Search as a feature of the main window: the status bar's search box, the drop-down of results, the commands that
// step through them, and the occurrences marked on the pages.
#pragma once

#include <QObject>
#include <map>
#include <memory>
#include <optional>

#include "app/tools/search/search_results_model.h"
#include "app/ui/window_parts.h"

class QLineEdit;
class QModelIndex;

namespace veldomark::app {

class DocumentViews;
class PageManager;
class PageView;
class SearchList;
class SearchMarks;

class SearchFeature : public QObject {
 public:
  SearchFeature(const WindowParts& parts, DocumentViews& views, PageManager& manager);
  ~SearchFeature() override;

  /// For the status bar, which the window owns from then on.
  QWidget* StatusControls() const { return status_; }
  const SearchResults& Results() const { return model_.Results(); }
  SearchList& List() const { return *list_; }
  /// The occurrence shown last.
  std::optional<HitPosition> Current() const { return current_; }

 private:
  void RegisterCommands();
  void RegisterListTools();
  QWidget* MakeStatusControls();
  void FollowDocuments();
  void MarkPages(PageView& view);
  /// Puts aside the occurrence of `document` that the list has chosen, so that choosing it again shows it again.
  void ForgetChosen(DocumentId document);
  void RepaintMarks() const;

  bool CanSearch() const;
  void SearchStart();
  /// Shows a row of the results: its document, its page, and the occurrence highlighted.
  void Show(const QModelIndex& index);
  void Go(const std::optional<HitPosition>& position);
  void SearchFirst();
  /// After a search: the first occurrence on the page shown or after it, so that the reader keeps their place.
  void ShowFromPageShown();
  void ClearResults();
  void ManagerSelectSearch();

  WindowParts parts_;
  DocumentViews& views_;
  PageManager& manager_;
  SearchResultsModel model_;
  SearchList* list_;
  QLineEdit* box_ = nullptr;
  QWidget* status_;
  std::optional<HitPosition> current_;
  std::map<PageView*, std::unique_ptr<SearchMarks>> marks_;
};

}  // namespace veldomark::app
