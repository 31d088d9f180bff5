#include "app/editor/content_read_ahead.h"

#include <utility>

namespace veldomark::app {

void ContentReadAhead::Start(const TDocItem& document, int page, std::size_t through) {
  Drop();
  started_ = true;
  through_ = through;
  if (!reader_) return;
  reading_ = reader_(document, page, through, [this](ContentTree tree) {
    reading_.reset();
    tree_ = std::move(tree);
  });
}

void ContentReadAhead::Drop() {
  if (reading_) std::exchange(reading_, std::nullopt)->withdraw();
  tree_.reset();
  started_ = false;
}

std::optional<ContentTree> ContentReadAhead::Take() {
  // A reading that began before the write ends sooner than one that the write would begin.
  if (reading_) {
    const std::function<void()> wait = reading_->wait;
    wait();
    reading_.reset();
  }
  return std::exchange(tree_, std::nullopt);
}

}  // namespace veldomark::app
