/*
 * Edits a document's page list through the index of its page tree. An editing function first
 * repairs the counts and tests its page numbers against them, then prepares the page dictionaries,
 * and leaves it to Index() to change the Kids arrays and Counts. What has to be read by page
 * number is read before Remove, because later pages move down. PagesRenumbered comes last and
 * receives the page number to select. Rebuilding the tree works differently: it replaces the root
 * and then drops the index.
 */
#include "engine/document/pages/page_editing.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/core/inheritance.h"
#include "engine/core/structure.h"
#include "engine/core/tree_balancer.h"
#include "engine/document/document.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/document/pages/page_tree.h"
#include "engine/document/pages/unshared_resources.h"

namespace veldomark {
namespace {

// Limit on the copies one call may make, tested before the first is made. The product is taken in
// 64 bits: 100,000 pages times 30,000 repeats would overflow an int.
constexpr int64_t kMostClones = 1'000'000;

/// Whether these pages exist. A tree whose counts are wrong is repaired first.
bool HasPages(TPDFPageTree& tree, int first_page, int last_page) {
  tree.Index().RepairCounts();
  return first_page >= 1 && first_page <= last_page && last_page <= tree.PageCount();
}

// The copy will hang under another parent, so inherited attributes are written into it before it
// moves. Contents and Annots become arrays of its own: a stream or annotation added to the copy
// then leaves the original's list alone, though the items already listed are shared.
TPDFDictionary* ClonePage(TPDFStructure& store, const TPDFDictionary& original) {
  TPDFDictionary* copy = store.MakeIndirect(store.Clone(&original));
  MakeInheritedAttributesExplicit(*copy);
  if (const std::vector<TPDFObject*> contents = ContentItems(copy); !contents.empty()) {
    copy->Add("Contents", store.NewArray({contents.front()}));
  }
  if (const auto* annotations = copy->Find<TPDFArray>("Annots")) copy->Add("Annots", store.Clone(annotations));
  return copy;
}

// Compares by object identity with the page in the array's first place. A destination given by
// name is no array, so it counts as leading elsewhere.
bool LeadsToOneOf(TPDFObject* destination, const std::unordered_set<const TPDFObject*>& pages) {
  const auto* array = As<TPDFArray>(destination);
  return array && pages.contains(array->At(0));
}

void ClearOutlineDestinations(TPDFDictionary& catalog, const std::unordered_set<const TPDFObject*>& pages) {
  VisitedSet visited;
  std::vector<TPDFDictionary*> pending{catalog.FindPath<TPDFDictionary>({"Outlines", "First"})};
  while (!pending.empty()) {
    TPDFDictionary* item = pending.back();
    pending.pop_back();
    // Stops loops of Next and First links. It is also what has to turn down null, since missing
    // links are pushed unchecked.
    if (!visited.Add(item)) continue;
    if (LeadsToOneOf(item->Find("Dest"), pages)) item->PurgeKey("Dest");
    // Other kinds of action stay, and so does the bookmark itself, with its title and its place in
    // the outline.
    if (NameOf(item->FindPath({"A", "S"})) == "GoTo" && LeadsToOneOf(item->FindPath({"A", "D"}), pages)) {
      item->PurgeKey("A");
    }
    pending.push_back(item->Find<TPDFDictionary>("Next"));
    pending.push_back(item->Find<TPDFDictionary>("First"));
  }
}

}  // namespace

bool NewPages(TPDFPageTree& tree, int position, int count, double width, double height) {
  tree.Index().RepairCounts();
  // One past the last page is allowed and appends: with 5 pages, position 6 is accepted and 7
  // refused.
  if (!tree.Document().PagesDict() || count < 1 || position < 1 || position > tree.PageCount() + 1) return false;
  TPDFStructure& store = tree.Document().Structure();
  std::vector<TPDFDictionary*> pages(count);
  for (TPDFDictionary*& page : pages) {
    page = store.MakeIndirect(NewBlankPage(store, width, height));
    page->Add("Resources", NewDefaultResources(store));
    page->Add("Contents", store.NewArray({NewOwnLayer(store)}));
  }
  tree.Index().Insert(position, pages);
  tree.PagesRenumbered(position);
  return true;
}

bool ClonePages(TPDFPageTree& tree, int first_page, int last_page, int repeat_count) {
  if (!HasPages(tree, first_page, last_page)) return false;
  // A repeat count of zero or less passes this test, makes no copies and ends in success below.
  if (int64_t{last_page - first_page + 1} * repeat_count > kMostClones) return false;
  std::vector<TPDFDictionary*> copies;
  for (int repeat = 0; repeat < repeat_count; ++repeat) {
    for (int page = first_page; page <= last_page; ++page) {
      if (tree.GetPage(page)) copies.push_back(ClonePage(tree.Document().Structure(), *tree.GetPage(page)));
    }
  }
  if (copies.empty()) return true;

  const int first_copy = tree.PageCount() + 1;
  tree.Index().Insert(first_copy, copies);
  // The copies now use their originals' streams, so what was known about sharing no longer holds.
  tree.Sharing().Forget();
  // NewLayer works on the selected page, hence the SetPage. Without a layer of its own, a copy
  // would be drawn on in the stream it shares with its original.
  for (int page = first_copy; page <= tree.PageCount(); ++page) {
    tree.SetPage(page);
    tree.Layers().NewLayer();
  }
  tree.PagesRenumbered(first_copy);
  return true;
}

bool DeletePages(TPDFPageTree& tree, int first_page, int count) {
  if (count < 1 || !HasPages(tree, first_page, first_page) || count > tree.PageCount() - first_page + 1) return false;
  tree.SetPage(first_page);  // Ends any drawing that is under way.
  // This and the loop below find the pages by number, so both must run before Remove.
  RemoveUnsharedResources(tree, first_page, count);
  std::unordered_set<const TPDFObject*> deleted;
  for (int number = first_page; number < first_page + count; ++number) {
    const TPDFDictionary* page = tree.GetPage(number);
    if (page) deleted.insert(page);
    for (TPDFObject* item : ContentItems(page)) {
      if (auto* stream = Resolve<TPDFStream>(item)) tree.Sharing().Release(*stream);
    }
  }
  tree.Index().Remove(first_page, count);
  ClearOutlineDestinations(tree.Document().RootDict(), deleted);
  tree.PagesRenumbered(1);
  return true;
}

bool MovePage(TPDFPageTree& tree, int old_position, int new_position) {
  if (!HasPages(tree, old_position, old_position) || !tree.GetPage(old_position)) return false;
  TPDFDictionary* page = tree.GetPage(old_position);
  // The position counts after the page has been taken out: moving page 2 of 5 to 4 gives 1, 3, 4,
  // 2, 5.
  new_position = std::clamp(new_position, 1, tree.PageCount());
  CloneResources(page, false);  // With defaults too, or it might inherit a rotation or a crop box in its new place.
  tree.Index().Remove(old_position, 1);
  tree.Index().Insert(new_position, {&page, 1});
  tree.PagesRenumbered(tree.Page());
  return true;
}

bool HidePage(TPDFPageTree& tree) {
  if (!HasPages(tree, tree.Page(), tree.Page())) return false;
  tree.Index().Remove(tree.Page(), 1);
  tree.PagesRenumbered(tree.Page());
  return true;
}

void BalancePageTree(TPDFPageTree& tree) {
  tree.Index().RepairCounts();
  std::vector<TPDFIndRef*> pages;
  for (int page = 1; page <= tree.PageCount(); ++page) pages.push_back(tree.GetPageRef(page));
  if (pages.empty()) return;
  tree.Document().RootDict().Add("Pages", BalancePageTree(tree.Document().Structure(), pages));
  // The index still describes the nodes under the old root.
  tree.ForgetPages();
}

void FixPageResources(TPDFPageTree& tree) {
  for (int page = 1; page <= tree.PageCount(); ++page) CloneResources(tree.GetPage(page), false);
}

}  // namespace veldomark
