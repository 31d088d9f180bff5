/*
 * Answers lookups on a tree of content operators: which node holds a byte, which carries an object
 * identifier, which matrix is in force. Nodes hold only small indexes into shared tables, and
 * entry 0 of the state, matrix and point tables is the default that a node without its own falls
 * back on. Reset lays down those defaults and the root, which the lookups by offset and by parent
 * rely on. Identifiers are given afterwards through SetObjectId.
 */
#include "app/editing/content/content_tree.h"

#include <algorithm>
#include <cmath>

namespace veldomark::app {
namespace {

int Component(double value) { return static_cast<int>(std::nearbyint(std::clamp(value, 0.0, 1.0) * 255)) & 0xFF; }
// Red sits in the lowest byte: (1, 0.5, 0) gives 255 + 256 × 128 = 33023.
int Rgb(double r, double g, double b) { return Component(r) + 256 * Component(g) + 65536 * Component(b); }

}  // namespace

ComponentColor ColorOfComponents(std::span<const double> components) {
  switch (components.size()) {
    case 1:
      return {ColorKind::kGray, Component(components[0])};
    case 3:
      return {ColorKind::kRgb, Rgb(components[0], components[1], components[2])};
    case 4: {
      const double c = components[0], m = components[1], y = components[2], k = components[3];
      return {ColorKind::kCmyk, Rgb((1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k))};
    }
    default:
      return {};
  }
}

// The last node that starts at or before the offset is the only candidate. With nodes at [0, 5)
// and [8, 12), offset 6 finds the first, which ends at 5, so the answer is kNoNode.
int ContentTree::NodeAt(std::size_t offset) const {
  // Nodes follow each other in the content, so their starts are in order; the root covers nothing.
  const auto after = std::upper_bound(nodes_.begin() + 1, nodes_.end(), offset,
                                      [](std::size_t at, const ContentNode& node) { return at < node.bytes.start; });
  if (after == nodes_.begin() + 1) return kNoNode;
  const auto& node = *std::prev(after);
  return offset < node.bytes.end ? static_cast<int>(std::prev(after) - nodes_.begin()) : kNoNode;
}

int ContentTree::FindObject(std::string_view object_id) const {
  const int entry = EntryOf(object_id);
  return entry < 0 ? kNoNode : object_entries_[Entry(entry)].first_node;
}

int ContentTree::EntryOf(std::string_view object_id) const {
  // A hash that is absent here proves the identifier unknown, since the first identifier with a
  // given hash is entered here. Only on a collision does the map by name decide.
  if (const auto hashed = entry_of_hash_.find(IdHash()(object_id)); hashed != entry_of_hash_.end()) {
    if (object_entries_[Entry(hashed->second)].id == object_id) return hashed->second;
    if (const auto named = entry_of_id_.find(object_id); named != entry_of_id_.end()) return named->second;
  }
  return -1;
}

const MatrixOperands& ContentTree::Operands(const ContentNode& node) const {
  static const MatrixOperands kNone{};
  return node.operands_entry < 0 ? kNone : operands_[Entry(node.operands_entry)];
}

// The view borrows the entry's string, so it may dangle once a new identifier makes the table
// grow.
std::string_view ContentTree::ObjectId(const ContentNode& node) const {
  return node.object_entry < 0 ? std::string_view() : std::string_view(object_entries_[Entry(node.object_entry)].id);
}

void ContentTree::SetObjectId(int index, std::string_view object_id) {
  ContentNode& node = nodes_[static_cast<std::size_t>(index)];
  // Later nodes that still carry the old identifier are not searched for a new first one.
  if (node.object_entry >= 0) {
    if (ObjectEntry& old = object_entries_[Entry(node.object_entry)]; old.first_node == index) old.first_node = kNoNode;
  }
  if (object_id.empty()) {
    node.object_entry = -1;
    return;
  }
  int entry = EntryOf(object_id);
  if (entry < 0) {
    entry = static_cast<int>(object_entries_.size());
    object_entries_.push_back({std::string(object_id), kNoNode});
    if (!entry_of_hash_.try_emplace(IdHash()(object_id), entry).second) entry_of_id_.emplace(object_id, entry);
  }
  ObjectEntry& named = object_entries_[Entry(entry)];
  // Identifiers may be given in any order: node 7, then node 4, leaves 4 as the first.
  named.first_node = named.first_node == kNoNode ? index : std::min(named.first_node, index);
  node.object_entry = entry;
}

void ContentTree::ReserveObjectIds(std::size_t count) {
  object_entries_.reserve(count);
  entry_of_hash_.reserve(count);
}

QTransform ContentTree::CtmAt(int index) const {
  const int ctm = Node(index).ctm_node;
  return ctm == kNoNode ? QTransform() : Matrix(ctm);
}

void ContentTree::Reset(const QTransform& base) {
  // Swapping with an empty vector releases the memory, which clear would keep.
  std::vector<ContentNode>().swap(nodes_);
  std::vector<MatrixOperands>().swap(operands_);
  object_entries_.clear();
  entry_of_hash_.clear();
  entry_of_id_.clear();
  states_.assign(1, ContentState());
  matrices_.assign({veldomark::Matrix{0, 0, 0, 0, 0, 0},
                    veldomark::Matrix{base.m11(), base.m12(), base.m21(), base.m22(), base.dx(), base.dy()}});
  points_.assign(1, ContentNodePoints());
  ContentNode root;
  root.op = "q";
  root.matrix_entry = 1;
  nodes_.push_back(root);
}

std::vector<int> ContentTree::FollowingSiblings(int index) const {
  const int parent = Node(index).parent;
  const auto inside = [&](int node) {
    for (; node != kNoNode; node = Node(node).parent) {
      if (node == parent) return true;
    }
    return false;
  };
  std::vector<int> siblings;
  // Descendants of a parent are contiguous, so the first node outside it ends the walk; deeper
  // ones are passed over. The root has no siblings.
  for (int i = index + 1; i < NodeCount() && inside(Node(i).parent); ++i) {
    if (Node(i).parent == parent) siblings.push_back(i);
  }
  return siblings;
}

}  // namespace veldomark::app
