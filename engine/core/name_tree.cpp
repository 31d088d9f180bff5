/*
 * Keeps a flattened view of a name tree beside the PDF objects and edits both together. Collect
 * walks the dictionaries once and records nodes and leaves; Entries lists the pairs and is rebuilt
 * after an edit, while values_ serves lookups by key. AddKey and DeleteKey change a leaf's Names
 * array, then values_, then drop the cached entries, and finally let UpdateLimits repair the
 * ranges above.
 */
#include "engine/core/name_tree.h"

#include <algorithm>

#include "engine/core/structure.h"
#include "engine/core/visited_set.h"

namespace veldomark {
namespace {

int PairCount(const TPDFArray& names) { return names.Count() / 2; }
TPDFString* KeyAt(const TPDFArray& names, int pair) { return names.At<TPDFString>(2 * pair); }
TPDFObject* ValueAt(const TPDFArray& names, int pair) { return names.GetItem(2 * pair + 1); }

/// The last pair whose key and value satisfy the predicate, or -1.
template <typename Predicate>
int FindLastPair(const TPDFArray& names, Predicate matches) {
  for (int pair = PairCount(names) - 1; pair >= 0; --pair) {
    const TPDFString* key = KeyAt(names, pair);
    if (key && matches(key->AsString(), ValueAt(names, pair))) return pair;
  }
  return -1;
}

/// The lowest and highest key that a node's own pairs, or the Limits of its kids, name.
std::optional<std::pair<TPDFString*, TPDFString*>> KeyRange(const TPDFDictionary& node) {
  TPDFString* low = nullptr;
  TPDFString* high = nullptr;
  if (const auto* kids = node.Find<TPDFArray>("Kids")) {
    for (TPDFObject* item : kids->Items()) {
      const auto* kid = Resolve<TPDFDictionary>(item);
      const auto* limits = kid ? kid->Find<TPDFArray>("Limits") : nullptr;
      if (!limits) continue;
      if (!low) low = limits->At<TPDFString>(0);
      high = limits->At<TPDFString>(1);
    }
  } else if (const auto* names = node.Find<TPDFArray>("Names")) {
    low = KeyAt(*names, 0);
    high = KeyAt(*names, PairCount(*names) - 1);
  }
  return low && high ? std::optional(std::pair(low, high)) : std::nullopt;
}

}  // namespace

TPDFNameTree::TPDFNameTree(TPDFDictionary& root) {
  VisitedSet visited;
  Collect(&root, nullptr, visited);
  for (const auto& [key, value] : Entries()) values_[std::string(key)].push_back(value);
}

void TPDFNameTree::Collect(TPDFDictionary* dictionary, Node* parent, VisitedSet& visited) {
  const auto level = visited.EnterOnce(dictionary);
  if (!level) return;
  // Each Node has its own allocation, so the pointers in leaves_ and parent stay valid while
  // nodes_ grows.
  Node* node = nodes_.emplace_back(std::make_unique<Node>(Node{dictionary, parent})).get();
  if (const auto* kids = dictionary->Find<TPDFArray>("Kids")) {
    for (TPDFObject* kid : kids->Items()) Collect(Resolve<TPDFDictionary>(kid), node, visited);
  } else if ((node->names = dictionary->Find<TPDFArray>("Names"))) {
    leaves_.push_back(node);
  }
}

// Pairs without a string key are left out, so a position here need not be the pair's index in its
// leaf.
const std::vector<TPDFNameTree::Entry>& TPDFNameTree::Entries() const {
  if (entries_) return *entries_;
  entries_.emplace();
  for (const Node* leaf : leaves_) {
    for (int pair = 0; pair < PairCount(*leaf->names); ++pair) {
      if (const TPDFString* key = KeyAt(*leaf->names, pair))
        entries_->push_back({key->AsString(), ValueAt(*leaf->names, pair)});
    }
  }
  return *entries_;
}

std::string_view TPDFNameTree::KeyName(int position) const {
  return position >= 1 && position <= KeyCount() ? Entries()[position - 1].key : std::string_view();
}

TPDFObject* TPDFNameTree::FindValue(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : found->second.back();
}

TPDFNameTree::Node& TPDFNameTree::LeafFor(std::string_view key) {
  if (leaves_.empty()) {
    Node& root = *nodes_.front();
    // Collect and KeyRange prefer Kids to Names, so a Kids entry left here would hide the new
    // pairs.
    root.dictionary->PurgeKey("Kids");
    root.names = root.dictionary->AddArray("Names");
    leaves_.push_back(&root);
  }
  // The first leaf whose last key is not below the new one takes it. With leaves ending in "f" and
  // "m", "g" goes to the second, and so does "z", as the last leaf.
  for (Node* leaf : leaves_) {
    const TPDFString* last = KeyAt(*leaf->names, PairCount(*leaf->names) - 1);
    if (last && key <= last->AsString()) return *leaf;
  }
  return *leaves_.back();
}

void TPDFNameTree::AddKey(std::string_view key, TPDFObject* value) {
  Node& leaf = LeafFor(key);
  // The new pair goes before equal keys, which keeps the old one last and therefore winning.
  // Adding "c" to a, c, c finds pair 0 as the last smaller key, so the new pair is 1, at array
  // indexes 2 and 3.
  const int pair =
      FindLastPair(*leaf.names, [&](std::string_view other, const TPDFObject*) { return other < key; }) + 1;
  leaf.names->Insert(2 * pair, leaf.names->Owner().NewString(key));
  leaf.names->Insert(2 * pair + 1, value);
  auto& values = values_[std::string(key)];
  // Read back from the array, because DeleteKey compares the stored pointers.
  values.insert(values.begin(), ValueAt(*leaf.names, pair));
  entries_.reset();
  UpdateLimits(&leaf);
}

bool TPDFNameTree::DeleteKey(std::string_view key, const TPDFObject* value) {
  const auto found = values_.find(key);
  if (found == values_.end()) return false;
  if (!value) value = found->second.back();
  // Searched from the back, since the last of several equal keys is the one that FindValue
  // returns.
  for (auto leaf = leaves_.rbegin(); leaf != leaves_.rend(); ++leaf) {
    Node& node = **leaf;
    const int pair = FindLastPair(
        *node.names, [&](std::string_view other, const TPDFObject* stored) { return other == key && stored == value; });
    if (pair < 0) continue;
    node.names->Delete(2 * pair);
    // The same index again: deleting the key moved the value into its place.
    node.names->Delete(2 * pair);
    found->second.erase(std::ranges::find(found->second, value));
    if (found->second.empty()) values_.erase(found);
    entries_.reset();
    // The only leaf stays even when empty, so that LeafFor can go on using it.
    if (node.names->IsEmpty() && leaves_.size() > 1) RemoveLeaf(node);
    UpdateLimits(&node);
    return true;
  }
  return false;
}

// Unhooks the leaf and then each ancestor whose Kids became empty, stopping at the root. The Node
// itself stays in nodes_, so DeleteKey can still start UpdateLimits from it.
void TPDFNameTree::RemoveLeaf(Node& leaf) {
  std::erase(leaves_, &leaf);
  for (Node* node = &leaf; node->parent; node = node->parent) {
    auto* kids = node->parent->dictionary->Find<TPDFArray>("Kids");
    kids->Delete(kids->IndexOf(node->dictionary));
    if (!kids->IsEmpty()) break;
  }
}

// Goes from the leaf upwards because a parent's range is read from the Limits of its kids. The
// root gets none.
void TPDFNameTree::UpdateLimits(Node* node) {
  for (; node->parent; node = node->parent) {
    TPDFStructure& store = node->dictionary->Owner();
    if (const auto range = KeyRange(*node->dictionary)) {
      node->dictionary->Add("Limits", store.NewArray({store.Copy(range->first), store.Copy(range->second)}));
    } else {
      node->dictionary->PurgeKey("Limits");
    }
  }
}

}  // namespace veldomark
