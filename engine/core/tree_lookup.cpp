#include "engine/core/tree_lookup.h"

#include "engine/core/structure.h"
#include "engine/core/visited_set.h"

namespace veldomark {
namespace {

const TPDFDictionary* FindKidHolding(const TPDFArray& kids, std::string_view key) {
  for (TPDFObject* item : kids.Items()) {
    const auto* kid = Resolve<TPDFDictionary>(item);
    const auto* limits = kid ? kid->Find<TPDFArray>("Limits") : nullptr;
    if (!limits || limits->Count() != 2) continue;
    const auto* least = limits->At<TPDFString>(0);
    const auto* greatest = limits->At<TPDFString>(1);
    if (least && greatest && least->AsString() <= key && key <= greatest->AsString()) return kid;
  }
  return nullptr;
}

TPDFObject* FindLastPair(const TPDFArray& names, std::string_view key) {
  for (int i = names.Count() / 2 * 2 - 2; i >= 0; i -= 2) {
    if (const auto* name = names.At<TPDFString>(i); name && name->AsString() == key) return names.GetItem(i + 1);
  }
  return nullptr;
}

void Collect(const TPDFDictionary* node, VisitedSet& visited, std::vector<TPDFNumTreeItem>& items) {
  const auto level = visited.EnterOnce(node);
  if (!level) return;
  if (const auto* kids = node->Find<TPDFArray>("Kids")) {
    for (TPDFObject* kid : kids->Items()) Collect(Resolve<TPDFDictionary>(kid), visited, items);
  } else if (const auto* pairs = node->Find<TPDFArray>("Nums")) {
    for (int i = 0; i + 1 < pairs->Count(); i += 2) {
      if (const auto* number = pairs->At<TPDFNumeric>(i)) items.push_back({number->AsInteger(), pairs->GetItem(i + 1)});
    }
  }
}

}  // namespace

TPDFObject* FindNameTreeValue(const TPDFDictionary* node, std::string_view key) {
  VisitedSet visited;
  while (visited.Add(node) && node->Has("Kids") != node->Has("Names")) {
    if (const auto* names = node->Find<TPDFArray>("Names")) return FindLastPair(*names, key);
    const auto* kids = node->Find<TPDFArray>("Kids");
    node = kids ? FindKidHolding(*kids, key) : nullptr;
  }
  return nullptr;
}

void SetNumberTreeValue(TPDFDictionary& node, int number, TPDFObject* value) {
  TPDFArray& pairs = *node.EnsureArray("Nums");
  int place = 0;
  while (place + 1 < pairs.Count() && pairs.IntAt(place) < number) place += 2;
  if (place + 1 < pairs.Count() && pairs.IntAt(place) == number) return pairs.Replace(place + 1, value);
  pairs.Insert(place, node.Owner().NewNumeric(number));
  pairs.Insert(place + 1, value);
}

std::vector<TPDFNumTreeItem> CollectNumberTree(const TPDFDictionary* root) {
  std::vector<TPDFNumTreeItem> items;
  VisitedSet visited;
  Collect(root, visited, items);
  return items;
}

}  // namespace veldomark
