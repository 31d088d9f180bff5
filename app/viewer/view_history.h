// The views that the user has passed through.
#pragma once

#include <vector>

#include "app/model/documents/view_state.h"

namespace veldomark::app {

class TViewsItems {
 public:
  int Count() const { return std::ssize(views_); }
  /// -1 while there is none.
  int ViewIndex() const { return index_; }

  /// Inserts a view after the current one and makes it current, unless the two are the same.
  void Record(const TViewItem& view) {
    if (index_ < 0 || views_[index_] != view) views_.insert(views_.begin() + ++index_, view);
  }

  /// Appends a view and makes it current.
  void Add(const TViewItem& view) {
    index_ = Count();
    views_.push_back(view);
  }

  /// Makes a view current; null for an index outside the history.
  const TViewItem* Select(int index) { return index >= 0 && index < Count() ? &views_[index_ = index] : nullptr; }

  void Clear() { *this = {}; }

 private:
  std::vector<TViewItem> views_;
  int index_ = -1;
};

}  // namespace veldomark::app
