#include "app/editing/content/line_nodes.h"

#include <algorithm>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_object.h"

namespace veldomark::app {
namespace {

/// The tree's node of exactly the listed bytes; kNoNode when the tree reads them otherwise.
int NodeOf(const ContentTree& tree, const ByteRange& range) {
  const int node = tree.NodeAt(range.start);
  return node != kNoNode && tree.Node(node).bytes == range ? node : kNoNode;
}

/// The nodes of `ranges` that the tree reads as listed, in reading order.
std::vector<int> NodesOf(const ContentTree& tree, const std::vector<ByteRange>& ranges) {
  std::vector<int> nodes;
  nodes.reserve(ranges.size());
  for (const ByteRange& range : ranges) {
    if (const int node = NodeOf(tree, range); node != kNoNode) nodes.push_back(node);
  }
  std::ranges::sort(nodes);
  nodes.erase(std::ranges::unique(nodes).begin(), nodes.end());
  return nodes;
}

}  // namespace

LineNodes LineNodesOf(const ContentTree& tree, int anchor, const LineOperators& line) {
  if (anchor < 0 || anchor >= tree.NodeCount()) return {};
  LineNodes nodes{anchor, NodesOf(tree, line.placers), NodesOf(tree, line.shows)};
  std::erase_if(nodes.continuations, [&](int node) { return node <= anchor; });
  if (tree.Node(anchor).flags.is_text_show && !std::ranges::binary_search(nodes.shows, anchor)) {
    nodes.shows.insert(std::ranges::lower_bound(nodes.shows, anchor), anchor);  // ' and " place and show at once.
  }
  return nodes;
}

void CarryLineOperators(PageObject& object, const ContentTree& from, const ContentTree& to) {
  const auto carry = [&](LineOperators& line) {
    for (std::vector<ByteRange>* ranges : {&line.shows, &line.placers}) {
      for (ByteRange& range : *ranges) {
        const int node = NodeOf(from, range);
        if (node != kNoNode && node < to.NodeCount()) range = to.Node(node).bytes;
      }
    }
  };
  carry(object.line);
  for (TextCopy& copy : object.copies) carry(copy.line);
}

}  // namespace veldomark::app
