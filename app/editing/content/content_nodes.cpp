#include "app/editing/content/content_nodes.h"

#include <algorithm>
#include <span>

#include "app/editing/content/content_write.h"
#include "app/editing/content/page_object.h"

namespace veldomark::app {
namespace {

/// Finds nodes by their bytes. Objects mostly come in the order of their operators (a page's segments, its texts),
/// so each search starts where the one before ended and gallops from there; anywhere else it searches the whole tree.
class NodeFinder {
 public:
  explicit NodeFinder(const ContentTree& tree) : tree_(tree), nodes_(tree.Nodes()) {}

  /// The tree's node of exactly the listed bytes; kNoNode when the tree reads them otherwise.
  int NodeOf(const ByteRange& range) {
    const int node = NodeAt(range.start);
    return node != kNoNode && tree_.Node(node).bytes == range ? node : kNoNode;
  }

 private:
  int NodeAt(std::size_t offset) {
    // The root covers nothing; the nodes after it start in order.
    if (hint_ < 1 || hint_ >= nodes_.size() || offset < nodes_[hint_].bytes.start) return Found(tree_.NodeAt(offset));
    std::size_t low = hint_, step = 1, high = hint_ + 1;
    while (high < nodes_.size() && nodes_[high].bytes.start <= offset) {
      low = high;
      step *= 2;
      high = std::min(nodes_.size(), low + step);
    }
    // The last node that starts at or before the offset lies in [low, high).
    const auto after = std::upper_bound(nodes_.begin() + static_cast<std::ptrdiff_t>(low) + 1,
                                        nodes_.begin() + static_cast<std::ptrdiff_t>(high), offset,
                                        [](std::size_t at, const ContentNode& node) { return at < node.bytes.start; });
    const std::size_t last = static_cast<std::size_t>(after - nodes_.begin()) - 1;
    hint_ = last;
    return offset < nodes_[last].bytes.end ? static_cast<int>(last) : kNoNode;
  }

  int Found(int node) {
    if (node != kNoNode) hint_ = static_cast<std::size_t>(node);
    return node;
  }

  const ContentTree& tree_;
  std::span<const ContentNode> nodes_;
  std::size_t hint_ = 0;
};

}  // namespace

void ResolveContentNodes(std::vector<PageObject>& objects, ContentTree& tree) {
  const int stream = tree.StreamObject();
  tree.ReserveObjectIds(objects.size());
  NodeFinder finder(tree);
  for (PageObject& object : objects) {
    if (object.stream_object != stream || object.content_node != kNoNode || object.content_bytes.Empty()) continue;
    // Past the stretch that the tree read, nothing is known of the bytes.
    if (object.content_bytes.end > tree.Reach()) continue;
    const int node = finder.NodeOf(object.content_bytes);
    object.content_node = node;
    if (node == kNoNode) {
      // The tree reads these bytes otherwise: nothing of its reading can be written for the object.
      object.editable = false;
      if (tree.OutOfMemory()) object.refusal = RefusalText(WriteRefusal::kOutOfMemory);
      continue;
    }
    tree.SetObjectId(node, object.id);
    object.editable = object.editable && !tree.LoadFailed();
    for (TextCopy& copy : object.copies) {
      if (copy.content_node != kNoNode || copy.bytes.Empty() || copy.bytes.end > tree.Reach()) continue;
      copy.content_node = finder.NodeOf(copy.bytes);
      if (copy.content_node != kNoNode) tree.SetObjectId(copy.content_node, copy.id);
    }
  }
}

void MarkContentNodes(std::span<const PageObject> objects, ContentTree& tree) {
  const int stream = tree.StreamObject();
  tree.ReserveObjectIds(objects.size());
  NodeFinder finder(tree);
  for (const PageObject& object : objects) {
    if (object.stream_object != stream || object.content_bytes.Empty() || object.content_bytes.end > tree.Reach())
      continue;
    if (const int node = finder.NodeOf(object.content_bytes); node != kNoNode) tree.SetObjectId(node, object.id);
    for (const TextCopy& copy : object.copies) {
      if (copy.bytes.Empty() || copy.bytes.end > tree.Reach()) continue;
      if (const int node = finder.NodeOf(copy.bytes); node != kNoNode) tree.SetObjectId(node, copy.id);
    }
  }
}

}  // namespace veldomark::app
