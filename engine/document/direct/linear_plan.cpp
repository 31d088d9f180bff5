#include "engine/document/direct/linear_plan.h"

#include <algorithm>
#include <span>

#include "engine/core/inheritance.h"
#include "engine/core/visited_set.h"
#include "engine/document/document.h"
#include "engine/document/file/object_serializer.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {
namespace {

/// Hands each readable object to the first group that asks for it.
class ObjectClaims {
 public:
  explicit ObjectClaims(TPDFDocument& document) : numbers_(document.Objects().Numbers()) {
    std::ranges::sort(numbers_);
    ObjectSerializer serializer(document);
    for (const int number : numbers_) {
      TPDFObject* object = serializer.Peek(number);
      if (!object) continue;
      Node& node = nodes_[number];
      const auto* dictionary = As<TPDFDictionary>(object);
      node = {.available = true,
              .is_tree_node = dictionary && dictionary->DictType() == "Pages",
              .first_link = links_.size()};
      ForEachReference(object, [&](const TPDFIndRef& reference) { links_.push_back(reference.ObjNum()); });
      node.link_count = links_.size() - node.first_link;
    }
  }

  bool Claim(int number, std::vector<int>& group) {
    if (!nodes_.Get(number).available) return false;
    nodes_[number].available = false;
    group.push_back(number);
    return true;
  }

  /// Claims all that a value leads to, short of the page tree, through which everything leads to everything.
  void ClaimReachable(TPDFObject* value, std::vector<int>& group) {
    std::vector<int> pending;
    ForEachReference(value, [&](const TPDFIndRef& reference) { pending.push_back(reference.ObjNum()); });
    while (!pending.empty()) {
      const int number = pending.back();
      pending.pop_back();
      const Node& node = nodes_.Get(number);
      if (node.is_tree_node || !Claim(number, group)) continue;
      const auto links = std::span(links_).subspan(node.first_link, node.link_count);
      pending.insert(pending.end(), links.begin(), links.end());
    }
  }

  void ClaimTheRest(std::vector<int>& group) {
    for (const int number : numbers_) Claim(number, group);
  }

 private:
  struct Node {
    bool available = false;
    bool is_tree_node = false;
    size_t first_link = 0;
    size_t link_count = 0;
  };

  std::vector<int> numbers_;
  NumberMap<Node> nodes_;
  std::vector<int> links_;
};

std::vector<TPDFDictionary*> SelfContainedPages(TPDFDocument& document) {
  TPDFPageTree& tree = PageTree(document);
  std::vector<TPDFDictionary*> pages;
  while (TPDFDictionary* page = tree.GetPage(static_cast<int>(pages.size()) + 1)) {
    MakeInheritedAttributesExplicit(*page);
    pages.push_back(page);
  }
  VisitedSet visited;
  for (const TPDFDictionary* page : pages) {
    auto* node = page->Find<TPDFDictionary>("Parent");
    for (; visited.Add(node) && node->DictType() == "Pages"; node = node->Find<TPDFDictionary>("Parent")) {
      for (const std::string_view key : kInheritablePageKeys) node->PurgeKey(key);
    }
  }
  return pages;
}

void SortAfterFirst(std::vector<int>& group) {
  if (!group.empty()) std::sort(group.begin() + 1, group.end());
}

void AssignNumbers(LinearPlan& plan) {
  int last = 0;
  const auto number = [&](const std::vector<int>& group) {
    for (const int old_number : group) plan.new_numbers[old_number] = ++last;
  };
  number(plan.other_objects);
  plan.parameters_number = ++last;
  number(plan.document_objects);
  for (const LinearPlan::Page& page : plan.pages) number(page.objects);
  plan.hint_stream_number = ++last;
}

}  // namespace

LinearPlan PlanLinearization(TPDFDocument& document) {
  TPDFDictionary& catalog = *document.Structure().MakeIndirect(&document.RootDict());
  document.Trailer().Add("Root", &catalog);
  const std::vector<TPDFDictionary*> pages = SelfContainedPages(document);

  LinearPlan plan;
  ObjectClaims claims(document);
  claims.Claim(catalog.Id().number, plan.document_objects);
  for (const TPDFDictionary* page : pages) claims.Claim(page->Id().number, plan.pages.emplace_back().objects);

  for (const std::string_view key : {"ViewerPreferences", "PageMode", "OpenAction"}) {
    claims.ClaimReachable(catalog.FindRef(key), plan.document_objects);
  }
  if (const TPDFIndRef* form = catalog.FindRef("AcroForm")) claims.Claim(form->ObjNum(), plan.document_objects);
  claims.ClaimReachable(document.Trailer().FindRaw("Encrypt"), plan.document_objects);
  SortAfterFirst(plan.document_objects);

  for (size_t i = 0; i < pages.size(); ++i) {
    LinearPlan::Page& page = plan.pages[i];
    claims.ClaimReachable(pages[i]->FindRaw("Contents"), page.contents);
    page.objects.insert(page.objects.end(), page.contents.begin(), page.contents.end());
    claims.ClaimReachable(pages[i]->FindRaw("Resources"), page.objects);
    SortAfterFirst(page.objects);
  }
  claims.ClaimTheRest(plan.other_objects);
  AssignNumbers(plan);
  return plan;
}

}  // namespace veldomark
