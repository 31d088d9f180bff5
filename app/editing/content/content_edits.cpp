/*
 * Rebuilds a content stream from its original bytes and a list of range edits in one pass, and
 * works out where an untouched range lands by adding up the length changes before it.
 */
#include "app/editing/content/content_edits.h"

#include <algorithm>
#include <numeric>

namespace veldomark::app {

std::optional<std::string> ContentEdits::ApplyTo(std::string_view original) const {
  std::vector<std::size_t> order(edits_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return edits_[a].start < edits_[b].start; });

  std::string result;
  result.reserve(original.size());
  std::size_t copied = 0;  // Everything of the original before this has been dealt with.
  for (const std::size_t index : order) {
    const ContentEdit& edit = edits_[index];
    // With the edits sorted by start, this one check finds overlaps: after [4, 9) is replaced, an
    // edit may start at 9 but not at 8.
    if (edit.start > edit.end || edit.end > original.size() || edit.start < copied) return std::nullopt;
    result.append(original.substr(copied, edit.start - copied));
    result.append(edit.text);
    copied = edit.end;
  }
  result.append(original.substr(copied));
  return result;
}

std::optional<std::pair<std::size_t, std::size_t>> ContentEdits::Mapped(std::size_t start, std::size_t end) const {
  std::ptrdiff_t shift = 0;
  for (const ContentEdit& edit : edits_) {
    if (edit.end <= start) {
      // Signed, since a removal shrinks the text: removing [0, 5) and inserting 2 bytes at 6
      // shifts by -3, so [8, 10) becomes [5, 7).
      shift += static_cast<std::ptrdiff_t>(edit.text.size()) - static_cast<std::ptrdiff_t>(edit.end - edit.start);
    } else if (edit.start < end) {
      return std::nullopt;
    }
  }
  return std::pair(start + shift, end + shift);
}

}  // namespace veldomark::app
