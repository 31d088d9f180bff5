#include "app/editing/content/content_nodes.h"

#include "app/editing/content/content_write.h"
#include "app/editing/content/page_object.h"

namespace veldomark::app {
namespace {

/// The tree's node of exactly the listed bytes; kNoNode when the tree reads them otherwise.
int NodeOf(const ContentTree& tree, const ByteRange& range) {
  const int node = tree.NodeAt(range.start);
  return node != kNoNode && tree.Node(node).bytes == range ? node : kNoNode;
}

}  // namespace

void ResolveContentNodes(std::vector<PageObject>& objects, ContentTree& tree) {
  const int stream = tree.StreamObject();
  for (PageObject& object : objects) {
    if (object.stream_object != stream || object.content_node != kNoNode || object.content_bytes.Empty()) continue;
    const int node = NodeOf(tree, object.content_bytes);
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
      if (copy.content_node != kNoNode || copy.bytes.Empty()) continue;
      copy.content_node = NodeOf(tree, copy.bytes);
      if (copy.content_node != kNoNode) tree.SetObjectId(copy.content_node, copy.id);
    }
  }
}

void MarkContentNodes(std::span<const PageObject> objects, ContentTree& tree) {
  const int stream = tree.StreamObject();
  for (const PageObject& object : objects) {
    if (object.stream_object != stream || object.content_bytes.Empty()) continue;
    if (const int node = NodeOf(tree, object.content_bytes); node != kNoNode) tree.SetObjectId(node, object.id);
    for (const TextCopy& copy : object.copies) {
      if (copy.bytes.Empty()) continue;
      if (const int node = NodeOf(tree, copy.bytes); node != kNoNode) tree.SetObjectId(node, copy.id);
    }
  }
}

}  // namespace veldomark::app
