// The pages of a page tree in order, and the changes to its Kids arrays and counts.
#pragma once

#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/objects.h"
#include "engine/core/visited_set.h"

namespace veldomark {

class TPDFDocument;

/// Walks the tree once, and only as far as it is asked to: showing page 1 parses no other page, and visiting every page
/// takes linear time. Inner Count entries, often wrong in real files, play no part in finding a page. Pages are
/// numbered from 1.
class PageIndex {
 public:
  explicit PageIndex(TPDFDocument& document) : document_(document) {}

  /// What the root's Count says, unless the file cannot hold that many pages.
  int Count();
  /// The Kids entry of a page; null when there is no such page. An entry that leads nowhere becomes a blank page.
  TPDFIndRef* Reference(int page_number);
  /// The number of the page that is that indirect object; 0 when none is.
  int Find(int object_number);
  /// Starts afresh, for a tree that was changed by other means.
  void Forget();
  /// How many Kids entries that led nowhere the walk has made blank pages of, since the document was loaded.
  int StandIns() const { return stand_ins_; }

  /// Makes every Count true, which may change `Count()`. The edits below begin with this.
  void RepairCounts();
  /// Hangs indirect page dictionaries into the tree, the first as page `page_number`, which is at most one past the
  /// end.
  void Insert(int page_number, std::span<TPDFDictionary* const> pages);
  /// Takes a run of pages, which must exist, out of the tree.
  void Remove(int first_page, int count);

 private:
  static constexpr int kNoNode = -1;
  static constexpr int kRoot = 0;

  struct Node {
    TPDFDictionary* dictionary;
    int parent;
    int next_kid = 0;
    int page_count = 0;  ///< Complete once the walk has left the node.
  };
  struct Slot {
    TPDFIndRef* reference;
    int node;
  };

  /// Whether that many pages have been found.
  bool WalkTo(size_t page_count);
  void VisitKid(TPDFArray& kids, int index);
  void AdjustPageCounts(int node, int delta);

  TPDFDocument& document_;
  std::vector<Node> nodes_;
  std::vector<Slot> slots_;
  int walk_node_ = kNoNode;
  VisitedSet visited_;
  bool repaired_ = false;
  std::unordered_map<int, int> page_numbers_;  ///< By object number, for the first `numbered_` slots.
  size_t numbered_ = 0;
  int stand_ins_ = 0;  ///< Kept by Forget: a page made blank stays one, though the tree no longer tells it.
};

/// A page dictionary, not yet indirect, with both boxes of that size, no rotation and empty resources.
TPDFDictionary* NewBlankPage(TPDFStructure& store, double width, double height);

}  // namespace veldomark
