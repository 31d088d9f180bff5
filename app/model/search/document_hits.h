// The occurrences of a search in one document, as the engine gives them.
#pragma once

#include <map>
#include <memory>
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

  /// Reads the pages of the same document from another engine, which may be on another thread: the two share only
  /// what neither changes.
  DocumentHits On(TZaltoPDF& engine) const;

  /// The occurrences of a page: texts, then bookmarks and form fields, then comments. None when its text could not be
  /// read.
  std::optional<SearchPage> ReadPage(int page);

 private:
  using Staged = std::map<int, std::vector<SearchHit>>;

  DocumentHits(TZaltoPDF& engine, const DocumentHits& other);

  bool Matches(const QString& text) const;
  void ReadBookmarks(Staged& staged);
  void ReadFormFields(Staged& staged);
  /// The texts whose middle lies in the box that is shown.
  void ReadTexts(SearchPage& page, int list, const QRectF& shown);
  void ReadComments(SearchPage& page);
  /// The box that is shown of a page, selecting it.
  QRectF ShownBox(int page);

  TZaltoPDF& engine_;
  const SearchQuery& query_;
  PageBox box_;
  /// The caption of a word, translated once.
  QString word_caption_;
  /// Bookmarks and fields by the page they lead to or lie on.
  std::shared_ptr<const Staged> staged_;
};

}  // namespace veldomark::app
