// Finds in a content tree the nodes of a text's line: the operators that the engine's listing gave it, by their bytes.
#pragma once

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

}  // namespace veldomark::app
