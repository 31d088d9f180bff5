#include "app/model/selection/page_order.h"

#include <algorithm>
#include <numeric>

namespace veldomark::app {

PageOrder::PageOrder(int page_count) : order_(std::max(page_count, 0)) { std::iota(order_.begin(), order_.end(), 1); }

void PageOrder::Move(int from, int to) {
  if (from < 1 || to < 1 || from > Count() || to > Count() || from == to) return;
  const auto first = order_.begin();
  if (from < to) {
    std::rotate(first + from - 1, first + from, first + to);
  } else {
    std::rotate(first + to - 1, first + from - 1, first + from);
  }
}

void PageOrder::Append(int count) { order_.insert(order_.end(), std::max(count, 0), 0); }

void PageOrder::Erase(int page) {
  if (page >= 1 && page <= Count()) order_.erase(order_.begin() + page - 1);
}

TIntegerList PageOrder::Follow(const TIntegerList& before) const {
  TIntegerList after;
  for (int index = 0; index < Count(); ++index) {
    if (order_[index] > 0 && std::ranges::binary_search(before, order_[index])) after.push_back(index + 1);
  }
  return after;
}

int PageOrder::Find(int before) const {
  const auto found = std::ranges::find(order_, before);
  return before > 0 && found != order_.end() ? static_cast<int>(found - order_.begin()) + 1 : 0;
}

TIntegerList PageOrder::Added() const {
  TIntegerList added;
  for (int index = 0; index < Count(); ++index) {
    if (order_[index] == 0) added.push_back(index + 1);
  }
  return added;
}

bool PageOrder::Unchanged() const {
  for (int index = 0; index < Count(); ++index) {
    if (order_[index] != index + 1) return false;
  }
  return true;
}

}  // namespace veldomark::app
