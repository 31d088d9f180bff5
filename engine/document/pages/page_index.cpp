/*
 * Keeps a flat list of the pages in a page tree, built by a depth-first walk that goes no further
 * than a question needs and resumes where it stopped. nodes_ holds the inner nodes with their
 * parents and page counts, and slots_ holds the pages in reading order. Insert and Remove finish
 * the walk first through RepairCounts, then change the Kids arrays, the Counts and slots_ together
 * so that they keep agreeing. After any other change to the tree's structure, Forget must be
 * called, or the lists describe nodes that are no longer in use.
 */
#include "engine/document/pages/page_index.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "engine/core/structure.h"
#include "engine/document/document.h"
#include "engine/document/pages/page_geometry.h"

namespace veldomark {
namespace {

// A target that is not reached, so the walk runs to the end of the tree.
constexpr size_t kAllPages = std::numeric_limits<size_t>::max();

// Kids can outweigh a missing or odd Type, but not the type Page. A dictionary typed Pages that
// has Contents and no Kids is taken for a page.
bool IsPagesNode(const TPDFDictionary& dictionary) {
  return dictionary.DictType() == "Pages" ? !dictionary.Has("Contents") || dictionary.Has("Kids")
                                          : dictionary.DictType() != "Page" && dictionary.Has("Kids");
}

bool IsPage(const TPDFDictionary& dictionary) { return dictionary.DictType() == "Page" || dictionary.Has("Contents"); }

}  // namespace

// The page is not yet in any tree: its Parent stays null until it is inserted. It has its own
// boxes, rotation and resources, so it inherits none of these from its later parent.
TPDFDictionary* NewBlankPage(TPDFStructure& store, double width, double height) {
  TPDFDictionary* page = store.NewDictionary();
  page->AddName("Type", "Page");
  page->Add("Parent", store.NewNull());
  SetPageSize(page, width, height);
  page->AddNumber("Rotate", 0);
  page->AddDictionary("Resources");
  return page;
}

int PageIndex::Count() {
  const TPDFDictionary* root = document_.PagesDict();
  const int declared = root ? std::max(root->IntValue("Count"), 0) : 0;
  // A declared count above the number of objects is doubtful and has to be confirmed by walking.
  // If 5000 is declared among 40 objects and the walk finds 12 pages, the answer is 12.
  if (declared <= document_.Objects().ObjCount() || WalkTo(declared)) return declared;
  return static_cast<int>(slots_.size());
}

TPDFIndRef* PageIndex::Reference(int page_number) {
  if (page_number < 1 || page_number > Count() || !WalkTo(page_number)) return nullptr;
  return slots_[page_number - 1].reference;
}

int PageIndex::Find(int object_number) {
  // Numbers pages only until the object turns up, and numbered_ remembers how far that went. As
  // emplace keeps the first entry, a page listed twice answers with its lower number.
  for (const size_t count = Count(); !page_numbers_.contains(object_number); ++numbered_) {
    if (numbered_ >= count || !WalkTo(numbered_ + 1)) return 0;
    page_numbers_.emplace(slots_[numbered_].reference->ObjNum(), numbered_ + 1);
  }
  return page_numbers_[object_number];
}

void PageIndex::Forget() {
  nodes_.clear();
  slots_.clear();
  walk_node_ = kNoNode;
  // Without this the root would count as visited and the next walk could not start.
  visited_ = VisitedSet();
  repaired_ = false;
  page_numbers_.clear();
  numbered_ = 0;
}

bool PageIndex::WalkTo(size_t page_count) {
  if (nodes_.empty() && visited_.Add(document_.PagesDict())) {
    nodes_.push_back({document_.PagesDict(), kNoNode});
    walk_node_ = kRoot;
  }
  while (slots_.size() < page_count && walk_node_ != kNoNode) {
    Node& node = nodes_[walk_node_];
    if (auto* kids = node.dictionary->Find<TPDFArray>("Kids"); kids && node.next_kid < kids->Count()) {
      // next_kid moves on before the call, since VisitKid may grow nodes_ and leave `node`
      // dangling.
      VisitKid(*kids, node.next_kid++);
    } else if (walk_node_ = node.parent; walk_node_ != kNoNode) {
      // A node's pages are added to its parent when the walk leaves it, so page_count is final
      // only from then on.
      nodes_[walk_node_].page_count += node.page_count;
    }
  }
  return slots_.size() >= page_count;
}

void PageIndex::VisitKid(TPDFArray& kids, int index) {
  auto* kid = kids.At<TPDFDictionary>(index);
  // A reference that leads to no dictionary gets a blank page in its place, so the pages after it
  // keep their numbers. Other entries that are no dictionary are skipped.
  if (!kid && As<TPDFIndRef>(kids.GetItem(index))) {
    kid = NewBlankPage(document_.Structure(), kDefaultPageWidth, kDefaultPageHeight);
    kid->Add("Parent", nodes_[walk_node_].dictionary);
    ++stand_ins_;
  }
  if (!kid) return;
  // Slots hold references and Find goes by object number, so a direct page, or the blank one made
  // above, must become indirect.
  if (!kid->IsIndirect()) kids.Replace(index, document_.Structure().MakeIndirect(kid));

  if (!IsPagesNode(*kid)) {
    if (!IsPage(*kid)) return;
    slots_.push_back({As<TPDFIndRef>(kids.GetItem(index)), walk_node_});
    ++nodes_[walk_node_].page_count;
  } else if (visited_.Add(kid)) {
    nodes_.push_back({kid, walk_node_});
    walk_node_ = static_cast<int>(nodes_.size()) - 1;
  }
}

void PageIndex::RepairCounts() {
  if (std::exchange(repaired_, true)) return;
  WalkTo(kAllPages);
  for (const Node& node : nodes_) {
    // The default of -1 matches no real count, so a missing Count is written even for a node
    // without pages.
    if (node.dictionary->IntValue("Count", -1) != node.page_count) node.dictionary->AddNumber("Count", node.page_count);
  }
}

void PageIndex::AdjustPageCounts(int node, int delta) {
  for (; node != kNoNode; node = nodes_[node].parent) {
    nodes_[node].dictionary->AddNumber("Count", nodes_[node].page_count += delta);
  }
  // Pages behind the change have new numbers; Find builds the map again when asked.
  page_numbers_.clear();
  numbered_ = 0;
}

void PageIndex::Insert(int page_number, std::span<TPDFDictionary* const> pages) {
  RepairCounts();
  if (nodes_.empty()) return;
  // Pages at either end go under the root, others right after the page before them.
  const size_t position = page_number - 1;
  // With 10 pages, page number 11 gives position 10 and goes to the end of the root's kids, while
  // 4 gives position 3 and follows page 3 in that page's node.
  const bool at_an_end = position == 0 || position == slots_.size();
  const int node = at_an_end ? kRoot : slots_[position - 1].node;
  TPDFDictionary* parent = document_.Structure().MakeIndirect(nodes_[node].dictionary);
  TPDFArray* kids = parent->EnsureArray("Kids");
  int index = position == 0 ? 0 : kids->Count();
  if (!at_an_end) {
    index =
        static_cast<int>(std::ranges::find(kids->Items(), slots_[position - 1].reference) - kids->Items().begin()) + 1;
  }

  std::vector<Slot> slots;
  for (TPDFDictionary* page : pages) {
    page->Add("Parent", parent);
    slots.push_back({document_.Structure().NewObjRef(page), node});
    // The limit turns an index past the end into an append.
    kids->Insert(std::min(index++, kids->Count()), slots.back().reference);
  }
  slots_.insert(slots_.begin() + position, slots.begin(), slots.end());
  AdjustPageCounts(node, static_cast<int>(pages.size()));
}

void PageIndex::Remove(int first_page, int count) {
  RepairCounts();
  const auto first = slots_.begin() + first_page - 1;
  // The run may span several nodes, so it is grouped to filter each Kids array once. A node that
  // loses all its pages stays in the tree with a Count of 0.
  std::unordered_map<int, std::unordered_set<const TPDFObject*>> entries_by_node;
  for (const Slot& slot : std::span(first, count)) entries_by_node[slot.node].insert(slot.reference);
  for (const auto& [node, entries] : entries_by_node) {
    TPDFArray* kids = nodes_[node].dictionary->EnsureArray("Kids");
    AdjustPageCounts(node, -kids->DeleteIf([&](TPDFObject* entry) { return entries.contains(entry); }));
  }
  slots_.erase(first, first + count);
}

}  // namespace veldomark
