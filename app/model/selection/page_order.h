// What became of the pages of a document during a change.
#pragma once

#include <vector>

#include "app/model/util/integer_list.h"

namespace veldomark::app {

/// For each page of the result, the number that it had before, or 0 for a new page.
class PageOrder {
 public:
  explicit PageOrder(int page_count);

  int Count() const { return static_cast<int>(order_.size()); }
  /// As the engine's: moves page `from` to position `to`, both from 1.
  void Move(int from, int to);
  /// Adds new pages at the end.
  void Append(int count);
  void Erase(int page);

  /// The present numbers of the pages that had these numbers (ascending), ascending; pages that are gone are dropped.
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
