/*
 * Moves a window of bytes along a feed, so that a lexer can work through content that is never
 * held whole; content without a feed stays as it is.
 */
#include "engine/render/interpreter/content_window.h"

namespace veldomark {

void ContentWindow::Slide(size_t keep, size_t ahead) {
  if (!feed_) return;
  keep = std::min(keep, held_.size());
  held_.erase(0, keep);
  origin_ += keep;
  if (held_.size() < ahead && !feed_->Ended()) {
    const size_t start = held_.size();
    held_.resize(ahead);
    // Read may give fewer bytes than were asked for, so the string is cut back to those that came.
    held_.resize(start + feed_->Read({held_.data() + start, ahead - start}));
  }
}

double ContentWindow::Progress(size_t position) const {
  if (feed_) return feed_->Progress();
  return whole_.empty() ? 1 : static_cast<double>(position) / static_cast<double>(whole_.size());
}

}  // namespace veldomark
