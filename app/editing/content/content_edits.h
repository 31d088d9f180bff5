// The changes that one edit makes to a content stream, collected as byte ranges of the original and applied at once, so
// that every byte outside the edited operators stays as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veldomark::app {

/// Replaces the original bytes [start, end) by `text`; start == end inserts.
struct ContentEdit {
  std::size_t start = 0;
  std::size_t end = 0;
  std::string text;
};

class ContentEdits {
 public:
  void Replace(std::size_t start, std::size_t end, std::string text) {
    edits_.push_back({start, end, std::move(text)});
  }
  void Insert(std::size_t at, std::string text) { Replace(at, at, std::move(text)); }
  void Remove(std::size_t start, std::size_t end) { Replace(start, end, {}); }

  bool Empty() const { return edits_.empty(); }
  const std::vector<ContentEdit>& Items() const { return edits_; }

  /// The original bytes with every edit applied. Insertions at one place keep the order in which they were made.
  /// Empty when an edit lies outside the bytes or two replaced ranges overlap: such a list is never half applied.
  std::optional<std::string> ApplyTo(std::string_view original) const;

  /// Where the original bytes [start, end) stand once the edits are applied, what is inserted at `start` coming
  /// before them; none when an edit replaces or inserts among them.
  std::optional<std::pair<std::size_t, std::size_t>> Mapped(std::size_t start, std::size_t end) const;

 private:
  std::vector<ContentEdit> edits_;
};

}  // namespace veldomark::app
