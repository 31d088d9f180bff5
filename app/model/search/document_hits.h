// The occurrences of a search in one document, as the engine gives them.
#pragma once

#include <map>
#include <optional>

#include "app/model/documents/view_state.h"
#include "app/model/search/search_results.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

struct SearchQuery;

/// Reads bookmarks and form fields once, when made, and each page's texts and comments when asked. The document must
/// stay current in the engine, in points from the bottom-left corner.
class DocumentHits {
 public:
  DocumentHits(TZaltoPDF& engine, const SearchQuery& query, PageBox box);

  /// The occurrences of a page: texts, then bookmarks and form fields, then comments. None when its text could not be
  /// read.
  std::optional<SearchPage> ReadPage(int page);

 private:
  bool Matches(const QString& text) const;
  void ReadBookmarks();
  void ReadFormFields();
  void ReadTexts(SearchPage& page, int list);
  void ReadComments(SearchPage& page);
  /// The box that is shown of a page, selecting it.
  QRectF ShownBox(int page);

  TZaltoPDF& engine_;
  const SearchQuery& query_;
  PageBox box_;
  /// Bookmarks and fields by the page they lead to or lie on.
  std::map<int, std::vector<SearchHit>> staged_;
};

}  // namespace veldomark::app
