#include "engine/document/navigation/outline_tree.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/visited_set.h"
#include "engine/document/document.h"

namespace veldomark {
namespace {

/// By OutlineLink.
constexpr std::string_view kLinkKeys[] = {"First", "Next", "Prev", "Parent"};

/// Only references are links.
TPDFDictionary* Linked(const TPDFDictionary* item, std::string_view key) {
  return item ? Resolve<TPDFDictionary>(item->FindRef(key)) : nullptr;
}

/// A null target removes the link.
void SetOutlineEntry(TPDFDictionary& item, std::string_view key, TPDFDictionary* target) {
  if (!target) {
    item.PurgeKey(key);
  } else if (Linked(&item, key) != target) {
    item.Add(key, target);
  }
}

/// Makes two children of `parent` neighbours; null stands for an end of the row.
void Join(TPDFDictionary& parent, TPDFDictionary* previous, TPDFDictionary* next) {
  SetOutlineEntry(previous ? *previous : parent, previous ? "Next" : "First", next);
  SetOutlineEntry(next ? *next : parent, next ? "Prev" : "Last", previous);
}

/// The item itself and the descendants that show.
double ShownEntries(const TPDFDictionary& item) { return 1.0 + std::max(item.IntValue("Count"), 0); }

/// Passes a change in the number of shown entries upwards, as far as the first closed item.
void AdjustCounts(TPDFDictionary* node, double change) {
  VisitedSet visited;
  for (; visited.Add(node); node = Linked(node, "Parent")) {
    const int count = node->IntValue("Count");
    if (count < 0) return node->AddNumber("Count", std::min(count - change, 0.0));
    node->AddNumber("Count", std::max(count + change, 0.0));
  }
}

void Unlink(TPDFDictionary& item) {
  if (TPDFDictionary* parent = Linked(&item, "Parent")) {
    Join(*parent, Linked(&item, "Prev"), Linked(&item, "Next"));
    AdjustCounts(parent, -ShownEntries(item));
  }
  for (const std::string_view key : {"Next", "Prev", "Parent"}) item.PurgeKey(key);
}

void Insert(TPDFDictionary& item, TPDFDictionary& parent, TPDFDictionary* previous, TPDFDictionary* next) {
  item.Add("Parent", &parent);
  Join(parent, previous, &item);
  Join(parent, &item, next);
  AdjustCounts(&parent, ShownEntries(item));
}

bool IsWithin(const TPDFDictionary* node, const TPDFDictionary& ancestor) {
  VisitedSet visited;
  while (node != &ancestor && visited.Add(node)) node = Linked(node, "Parent");
  return node == &ancestor;
}

}  // namespace

OutlineTree& Outlines(TPDFDocument& document) { return document.Component<OutlineTree>(); }

TPDFDictionary& OutlineTree::OutlineRoot() {
  TPDFDictionary& catalog = document_.RootDict();
  auto* root = catalog.Find<TPDFDictionary>("Outlines");
  if (root && root->DictType() == "Outline") root->AddName("Type", "Outlines");
  if (!root || (!root->DictType().empty() && root->DictType() != "Outlines"))
    root = document_.Structure().NewDictionary();
  if (!root->IsIndirect()) catalog.Add("Outlines", document_.Structure().NewObjRef(root));
  return *root;
}

TPDFDictionary* OutlineTree::FindOutlineRoot() const {
  auto* catalog = document_.Trailer().Find<TPDFDictionary>("Root");
  auto* root = catalog ? catalog->Find<TPDFDictionary>("Outlines") : nullptr;
  const std::string_view type = root ? root->DictType() : std::string_view();
  // An edit takes the misspelt type for the root, and puts another dictionary in the place of one of another type.
  return type.empty() || type == "Outlines" || type == "Outline" ? root : nullptr;
}

TPDFDictionary* OutlineTree::FirstOutline() {
  TPDFDictionary* root = FindOutlineRoot();
  return root ? Follow(*root, OutlineLink::kFirstChild) : nullptr;
}

const std::deque<OutlineTree::Row>& OutlineTree::Rows() {
  if (rows_) return *rows_;
  rows_.emplace();
  walked_.reset();
  bool misleading = false;
  TPDFDictionary* root = FindOutlineRoot();
  if (!root) {
    if (links_ == Links::kUnchecked) links_ = Links::kWalkable;
    return *rows_;
  }
  VisitedSet visited;
  visited.Add(root);
  std::vector<Row> pending{{Linked(root, "First"), root, nullptr, 0}};
  while (!pending.empty()) {
    const Row row = pending.back();
    pending.pop_back();
    if (!row.item) continue;
    // A link that strays into the page tree must not get that rewired as bookmarks.
    const std::string_view type = row.item->DictType();
    if (type == "Page" || type == "Pages" || type == "Catalog" || !visited.Add(row.item)) {
      misleading = true;
      continue;
    }
    misleading |= Linked(row.item, "Parent") != row.parent || Linked(row.item, "Prev") != row.previous;
    rows_->push_back(row);
    pending.push_back({Linked(row.item, "Next"), row.parent, row.item, row.depth});
    pending.push_back({Linked(row.item, "First"), row.item, nullptr, row.depth + 1});
  }
  if (links_ == Links::kUnchecked) links_ = misleading ? Links::kMisleading : Links::kWalkable;
  return *rows_;
}

TPDFDictionary* OutlineTree::GetOutlineFromIndex(int index) {
  const std::deque<Row>& rows = Rows();
  return index >= 1 && index <= std::ssize(rows) ? rows[index - 1].item : nullptr;
}

const OutlineTree::WalkedLinks* OutlineTree::FindWalked(const TPDFDictionary& item) {
  const std::deque<Row>& rows = Rows();
  if (!walked_) {
    walked_.emplace();
    for (const Row& row : rows) {
      WalkedLinks& links = (*walked_)[row.item];
      links.previous = row.previous;
      links.parent = row.parent;
      WalkedLinks& before = (*walked_)[row.previous ? row.previous : row.parent];
      (row.previous ? before.next : before.first) = row.item;
    }
  }
  const auto found = walked_->find(&item);
  return found == walked_->end() ? nullptr : &found->second;
}

TPDFDictionary* OutlineTree::Follow(const TPDFDictionary& item, OutlineLink link) {
  if (links_ == Links::kUnchecked) Rows();
  TPDFDictionary* target = Linked(&item, kLinkKeys[static_cast<int>(link)]);
  if (links_ == Links::kMisleading) {
    if (const WalkedLinks* walked = FindWalked(item)) {
      constexpr TPDFDictionary* WalkedLinks::*kWalkedLinks[] = {&WalkedLinks::first, &WalkedLinks::next,
                                                                &WalkedLinks::previous, &WalkedLinks::parent};
      target = walked->*kWalkedLinks[static_cast<int>(link)];
    }
  }
  return link == OutlineLink::kParent && target == FindOutlineRoot() ? nullptr : target;
}

void OutlineTree::Repair() {
  if (std::exchange(links_, Links::kRepaired) == Links::kRepaired) return;
  // First, so that the links written below lead to the root as an indirect object.
  TPDFDictionary& root = OutlineRoot();
  std::unordered_map<const TPDFDictionary*, TPDFDictionary*> last_children;
  for (const Row& row : Rows()) {
    SetOutlineEntry(*row.item, "Parent", row.parent);
    SetOutlineEntry(*row.item, "Prev", row.previous);
    last_children[row.parent] = row.item;
  }
  const auto close_off = [&](TPDFDictionary& node) { Join(node, last_children[&node], nullptr); };
  root.PurgeKey("Parent");
  close_off(root);
  for (const Row& row : Rows()) close_off(*row.item);
}

TPDFDictionary& OutlineTree::NewStaticOutline(TPDFDictionary* parent, std::u16string_view title) {
  Repair();
  if (!parent) parent = &OutlineRoot();
  TPDFDictionary& item = *document_.Structure().MakeIndirect(document_.Structure().NewDictionary());
  item.AddText("Title", title);
  Insert(item, *parent, Linked(parent, "Last"), nullptr);
  rows_.reset();
  return item;
}

void OutlineTree::RemoveOutline(TPDFDictionary& item) {
  Repair();
  Unlink(item);
  for (const std::string_view key : {"First", "Last", "Count"}) item.PurgeKey(key);
  ForgetSubtree(item);
}

/// Spares those who remove items by their index a walk for each.
void OutlineTree::ForgetSubtree(const TPDFDictionary& item) {
  if (!rows_) return;
  const auto first = std::ranges::find(*rows_, &item, &Row::item);
  if (first == rows_->end()) return;
  rows_->erase(first, std::find_if(first + 1, rows_->end(), [&](const Row& row) { return row.depth <= first->depth; }));
}

bool OutlineTree::MoveOutline(TPDFDictionary& item, TPDFDictionary& sibling, OutlineSide side) {
  Repair();
  if (IsWithin(&sibling, item) || !IsWithin(Linked(&sibling, "Parent"), OutlineRoot())) return false;
  Unlink(item);
  TPDFDictionary& parent = *Linked(&sibling, "Parent");
  if (side == OutlineSide::kBefore) {
    Insert(item, parent, Linked(&sibling, "Prev"), &sibling);
  } else {
    Insert(item, parent, &sibling, Linked(&sibling, "Next"));
  }
  rows_.reset();
  return true;
}

void OutlineTree::SetOpen(TPDFDictionary& item, bool open) {
  const double count = item.IntValue("Count");
  if (count == 0 || (count > 0) == open) return;
  Repair();
  item.AddNumber("Count", -count);
  AdjustCounts(Linked(&item, "Parent"), -count);
}

void OutlineTree::OnEvent(DocumentEvent event) {
  if (event != DocumentEvent::kObjectReplaced) return;
  rows_.reset();
  walked_.reset();
  links_ = Links::kUnchecked;
}

}  // namespace veldomark
