#include "app/editor/content_read_ahead.h"

#include <utility>

namespace veldomark::app {

void ContentReadAhead::Start(const TDocItem& document, int page) {
  Drop();
  started_ = true;
  if (!reader_) return;
  withdraw_ = reader_(document, page, [this](ContentTree tree) {
    withdraw_ = nullptr;
    tree_ = std::move(tree);
  });
}

void ContentReadAhead::Drop() {
  if (withdraw_) std::exchange(withdraw_, nullptr)();
  tree_.reset();
  started_ = false;
}

std::optional<ContentTree> ContentReadAhead::Take() { return std::exchange(tree_, std::nullopt); }

}  // namespace veldomark::app
