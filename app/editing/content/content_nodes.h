// Finds in a content tree the nodes of the operators that the page's objects are bound to, by their listed bytes.
#pragma once

#include <span>
#include <vector>

namespace veldomark::app {

class ContentTree;
struct LineOperators;
struct PageObject;

/// The nodes of a text's line in a content tree.
struct LineNodes {
  /// The operator that places the line: a positioning operator, or a quote operator that also shows.
  int anchor = -1;
  /// The positioning operators after the anchor that only go on along the line, in reading order.
  std::vector<int> continuations;
  /// Its text-showing operators, in reading order.
  std::vector<int> shows;
};

/// The nodes of the line that `anchor` places, whose other operators are `line`'s, found by their listed bytes: an
/// operator that the tree reads otherwise is none of them.
LineNodes LineNodesOf(const ContentTree& tree, int anchor, const LineOperators& line);

/// Brings the bytes of the line operators of `object` and of its copies from `from` to `to`, a tree of the same nodes
/// whose operands were written again: each range becomes that of its node there.
void CarryLineOperators(PageObject& object, const ContentTree& from, const ContentTree& to);

/// Finds in `tree` the node of each object of its content that is bound by its listed bytes and not yet to a node,
/// and of its copies, and gives the nodes the objects' identifiers. An object whose bytes the tree reads otherwise,
/// or of a tree that failed to load, is no longer editable.
void ResolveContentNodes(std::vector<PageObject>& objects, ContentTree& tree);

/// Gives the nodes of `tree` that the objects of its content are bound to by their listed bytes, and those of their
/// copies, the objects' identifiers, as ResolveContentNodes does, and leaves the objects as they are.
void MarkContentNodes(std::span<const PageObject> objects, ContentTree& tree);

}  // namespace veldomark::app
