#include "engine/core/tree_balancer.h"

#include "engine/core/inheritance.h"
#include "engine/core/structure.h"

namespace veldomark {
namespace {

struct Subtree {
  TPDFIndRef* reference;
  int page_count;
};

Subtree NewNode(TPDFStructure& store, std::span<const Subtree> children) {
  TPDFDictionary* node = store.MakeIndirect(store.NewDictionary());
  TPDFArray* kids = node->AddArray("Kids");
  int page_count = 0;
  for (const Subtree& child : children) {
    kids->Add(child.reference);
    page_count += child.page_count;
    if (auto* kid = Resolve<TPDFDictionary>(child.reference)) {
      MakeInheritedAttributesExplicit(*kid);
      kid->Add("Parent", node);
    }
  }
  node->AddNumber("Count", page_count);
  node->AddName("Type", "Pages");
  return {store.NewObjRef(node), page_count};
}

}  // namespace

TPDFIndRef* BalancePageTree(TPDFStructure& store, std::span<TPDFIndRef* const> pages, int node_size) {
  if (pages.empty()) return nullptr;
  const size_t fan_out = std::max(node_size, 2);
  std::vector<Subtree> level;
  for (TPDFIndRef* page : pages) level.push_back({page, 1});
  do {
    std::vector<Subtree> parents;
    for (size_t first = 0; first < level.size(); first += fan_out) {
      parents.push_back(NewNode(store, std::span(level).subspan(first, std::min(fan_out, level.size() - first))));
    }
    level = std::move(parents);
  } while (level.size() > 1);
  return level.front().reference;
}

}  // namespace veldomark
