// Moving the selected bookmarks with the four move commands, or by dropping them on another.
#pragma once

#include <vector>

#include "app/tools/bookmarks/bookmark_tree.h"

namespace veldomark::app {

enum class MoveCommand { kFirst = 1, kTowardsBeginning, kTowardsEnd, kLast };
enum class DropPlace { kAbove, kOn, kBelow };

struct MoveResult {
  BookmarkNode* shown = nullptr;        ///< To scroll into view.
  std::vector<BookmarkNode*> expanded;  ///< Nodes that received a child.
};

/// A node moves with its subtree; of the selection, only the outermost nodes are moved.
class BookmarkMover {
 public:
  explicit BookmarkMover(BookmarkTree& tree) : tree_(tree) {}

  bool CanMoveTowardsBeginning(const std::vector<BookmarkNode*>& selection) const;
  bool CanMoveTowardsEnd(const std::vector<BookmarkNode*>& selection) const;

  MoveResult Move(MoveCommand command, const std::vector<BookmarkNode*>& selection);
  /// Nothing moves, and the result is empty, when the target lies inside a moved node.
  std::optional<MoveResult> Drop(const std::vector<BookmarkNode*>& selection, BookmarkNode* target, DropPlace place);

 private:
  void TowardsBeginning(const std::vector<BookmarkNode*>& moved, MoveResult& result);
  void TowardsEnd(const std::vector<BookmarkNode*>& moved, MoveResult& result);

  BookmarkTree& tree_;
};

}  // namespace veldomark::app
