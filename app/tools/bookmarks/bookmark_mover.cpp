/*
 * Relocates selected bookmarks within the outline, either by one of four move commands or by a
 * drop on a target. The selection is first cut down to its outermost nodes in display order, and
 * the tree then moves these one at a time with their subtrees. Each move changes the neighbours
 * the next one sees, so the direction of a loop decides the final order. The result carries the
 * node to show and the nodes that gained children.
 */
#include "app/tools/bookmarks/bookmark_mover.h"

#include <algorithm>
#include <unordered_set>

namespace veldomark::app {
namespace {

using Node = BookmarkNode;

bool Contains(const std::vector<Node*>& nodes, const Node* node) {
  return std::ranges::find(nodes, node) != nodes.end();
}

}  // namespace

bool BookmarkMover::CanMoveTowardsBeginning(const std::vector<Node*>& selection) const {
  const auto moved = OutermostInDisplayOrder(tree_, selection);
  return !moved.empty() && moved.front() != tree_.First();
}

bool BookmarkMover::CanMoveTowardsEnd(const std::vector<Node*>& selection) const {
  std::vector<Node*> in_order = OutermostInDisplayOrder(tree_, selection);
  if (in_order.empty()) return false;
  // The last selected node in display order, which may lie inside another selected one.
  const std::unordered_set<const Node*> chosen(selection.begin(), selection.end());
  const Node* last = nullptr;
  tree_.ForEach([&](Node& node) {
    if (chosen.contains(&node)) last = &node;
  });
  return last != tree_.Last();
}

MoveResult BookmarkMover::Move(MoveCommand command, const std::vector<Node*>& selection) {
  const std::vector<Node*> moved = OutermostInDisplayOrder(tree_, selection);
  MoveResult result;
  if (moved.empty()) return result;
  switch (command) {
    case MoveCommand::kFirst:
      // Going backwards, each node lands in front of the one placed just before, so the selection
      // keeps its order.
      for (auto it = moved.rbegin(); it != moved.rend(); ++it) tree_.MoveBefore(*it, tree_.First());
      break;
    case MoveCommand::kTowardsBeginning:
      TowardsBeginning(moved, result);
      break;
    case MoveCommand::kTowardsEnd:
      TowardsEnd(moved, result);
      break;
    case MoveCommand::kLast:
      for (Node* node : moved) {
        Node* last = tree_.Last();
        // A node whose subtree ends the tree cannot follow itself, so it goes after its parent,
        // one level up; at the top level it stays.
        if (BookmarkTree::IsInside(last, node)) last = node->parent;
        if (last != tree_.Root()) tree_.MoveAfter(node, last);
      }
      break;
  }
  const bool up = command == MoveCommand::kFirst || command == MoveCommand::kTowardsBeginning;
  result.shown = up ? moved.front() : moved.back();
  return result;
}

// With siblings A and B, moving B makes it the last child of A; a second call finds A shallower
// and puts B before it.
void BookmarkMover::TowardsBeginning(const std::vector<Node*>& moved, MoveResult& result) {
  for (Node* node : moved) {
    Node* previous = tree_.Previous(node);
    if (!previous) continue;
    if (BookmarkTree::Depth(previous) < BookmarkTree::Depth(node)) {
      tree_.MoveBefore(node, previous);
    } else if (Contains(moved, previous)) {
      // Selected neighbours stay siblings this way instead of nesting in each other.
      tree_.MoveAfter(node, previous);
    } else {
      tree_.Move(node, previous);
      result.expanded.push_back(previous);
    }
  }
}

// Runs backwards so that a later selected node has already moved when an earlier one looks for its
// next neighbour.
void BookmarkMover::TowardsEnd(const std::vector<Node*>& moved, MoveResult& result) {
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
    Node* node = *it;
    Node* next = tree_.NextAfterSubtree(node);
    if (!next) {
      if (node->parent != tree_.Root()) tree_.MoveAfter(node, node->parent);
    } else if (BookmarkTree::Depth(next) < BookmarkTree::Depth(node) || Contains(moved, next)) {
      tree_.MoveBefore(node, next);
    } else {
      tree_.Move(node, next, 0);
      result.expanded.push_back(next);
    }
  }
}

std::optional<MoveResult> BookmarkMover::Drop(const std::vector<Node*>& selection, Node* target, DropPlace place) {
  const std::vector<Node*> moved = OutermostInDisplayOrder(tree_, selection);
  MoveResult result;
  if (!target || moved.empty()) return result;
  // The whole selection is checked before the first move, so a refused drop changes nothing. A
  // node counts as inside itself, so a selected target is refused too.
  for (const Node* node : moved) {
    if (BookmarkTree::IsInside(target, node)) return std::nullopt;
  }
  switch (place) {
    case DropPlace::kAbove:
      for (Node* node : moved) tree_.MoveBefore(node, target);
      break;
    case DropPlace::kOn:
      for (Node* node : moved) tree_.Move(node, target);
      result.expanded.push_back(target);
      break;
    case DropPlace::kBelow:
      for (auto it = moved.rbegin(); it != moved.rend(); ++it) tree_.MoveAfter(*it, target);
      break;
  }
  result.shown = moved.front();
  return result;
}

}  // namespace veldomark::app
