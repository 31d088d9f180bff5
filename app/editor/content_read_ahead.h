// The edited page's own content, read into its tree by a listing worker once something is selected, so that a write
// on a page of millions of operators finds it read and does not read it on the window's thread.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "app/editing/content/content_tree.h"

namespace veldomark::app {

class TDocItem;

/// A reading under way.
struct ContentReading {
  /// Forgets it: its tree is then never handed over.
  std::function<void()> withdraw;
  /// Waits for it to end, handing its tree over if it read one.
  std::function<void()> wait;
};

/// Reads the content of page `page` (from 1) of the document's present state aside, as far as a write to what stands
/// before `through` needs (`ContentTree::LoadStretch`), and hands its tree to `done` on the window's thread; gives
/// nothing when it cannot read aside.
using ContentReader = std::function<std::optional<ContentReading>(
    const TDocItem& document, int page, std::size_t through, std::function<void(ContentTree)> done)>;

/// One tree, for the next write: the write takes it, since what it stores changes the content, which is then read
/// anew.
class ContentReadAhead {
 public:
  ContentReadAhead() = default;
  ContentReadAhead(const ContentReadAhead&) = delete;
  ContentReadAhead& operator=(const ContentReadAhead&) = delete;
  ~ContentReadAhead() { Drop(); }

  void ReadWith(ContentReader reader) { reader_ = std::move(reader); }
  /// Reads the page's content anew, as far as a write to what stands before `through` needs; what was read before,
  /// or is being read, is dropped.
  void Start(const TDocItem& document, int page, std::size_t through);
  /// Drops what was read, and what is being read.
  void Drop();
  /// Whether a reading was started since the last drop that serves a write to what stands before `through`: one
  /// reading serves one state of the page.
  bool Reaches(std::size_t through) const { return started_ && through <= through_; }
  /// The tree read, once, waiting for the reading under way; empty when none was started or it failed.
  std::optional<ContentTree> Take();

 private:
  ContentReader reader_;
  std::optional<ContentReading> reading_;
  std::optional<ContentTree> tree_;
  bool started_ = false;
  std::size_t through_ = 0;
};

}  // namespace veldomark::app
