// The pages that a page command works on, and the texts in which a document keeps them.
#pragma once

#include <QString>

#include "app/model/documents/document_id.h"
#include "app/model/util/integer_list.h"

namespace veldomark::app {

/// The page numbers of a stored selection: "-" for every page, or "1,3,4". Entries that name no page are dropped, so
/// a selection kept from before a change, or read from a project, can do no harm. Ascending, each once.
TIntegerList ParsePageSelection(const QString& text, int page_count);
/// "1,3,4"; empty for none.
QString PageSelectionText(const TIntegerList& pages);

/// Pages copied or cut for a later paste. It names pages by number, and every page command that moves pages of its
/// document makes it follow them, so that it keeps naming the same pages.
struct PageClipboard {
  bool Holds(DocumentId id) const { return document == id && !pages.empty(); }
  void Clear() { *this = {}; }

  DocumentId document{};
  TIntegerList pages;
  bool move = false;
};

/// What became of the pages of a document during a change: for each page of the result, the number that it had
/// before, or 0 for a new page.
class PageOrder {
 public:
  explicit PageOrder(int page_count);

  int Count() const { return static_cast<int>(order_.size()); }
  /// As the engine's: moves page `from` to position `to`, both from 1.
  void Move(int from, int to);
  /// Adds new pages at the end.
  void Append(int count);
  void Erase(int page);

  /// The present numbers of the pages that had these numbers, ascending; pages that are gone are dropped.
  TIntegerList Follow(const TIntegerList& before) const;
  /// The present number of the page that had this one, or 0.
  int Find(int before) const;
  /// The present numbers of the new pages.
  TIntegerList Added() const;
  bool Unchanged() const;

 private:
  std::vector<int> order_;
};

}  // namespace veldomark::app
