/*
 * Rewrites the page tree to hold only the chosen pages, then walks the references from the trailer
 * to collect what is still reachable. The tree has to be rewritten first, because the walk finds
 * pages through it and needs the set of kept numbers to know where to stop. The document itself is
 * changed.
 */
#include "engine/document/direct/page_extractor.h"

#include <unordered_set>

#include "engine/core/inheritance.h"
#include "engine/document/document.h"
#include "engine/document/file/object_serializer.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {
namespace {

constexpr int kPercentAfterTree = 66;

/// Returns the object numbers of the pages.
std::unordered_set<int> KeepOnlyPages(TPDFDocument& document, std::span<const int> page_numbers) {
  TPDFStructure& structure = document.Structure();
  TPDFPageTree& tree = PageTree(document);
  TPDFDictionary* root =
      structure.MakeIndirect(document.PagesDict() ? document.PagesDict() : structure.NewDictionary());
  root->AddName("Type", "Pages");
  TPDFArray* kids = structure.NewArray();
  std::unordered_set<int> kept;
  for (const int number : page_numbers) {
    TPDFDictionary* page = tree.GetPage(number);
    if (!page) continue;
    // A page has one parent and one place in the tree, so a repeated one becomes a new object with
    // its own number, which joins the kept set.
    if (kept.contains(page->Id().number)) page = structure.MakeIndirect(structure.Clone(page));  // Listed again.
    // Must come before the new parent is set, after which the values of the old ancestors could no
    // longer be found.
    MakeInheritedAttributesExplicit(*page);
    page->Add("Parent", root);
    kids->Add(page);
    kept.insert(page->Id().number);
  }
  // Replaced after the loop, so that the lookups in it still see the old list.
  root->Add("Kids", kids);
  root->AddNumber("Count", kids->Count());
  document.RootDict().Add("Pages", root);
  tree.ForgetPages();
  return kept;
}

}  // namespace

std::vector<int> ExtractObjects(TPDFDocument& document, std::span<const int> page_numbers,
                                const ProgressHandler& on_progress) {
  const std::unordered_set<int> kept_pages = KeepOnlyPages(document, page_numbers);
  if (on_progress) on_progress(kPercentAfterTree);

  std::vector<int> pending;
  const auto schedule_references = [&](TPDFObject* object) {
    const size_t first = pending.size();
    ForEachReference(object, [&](const TPDFIndRef& reference) { pending.push_back(reference.ObjNum()); });
    // The vector is a stack, so each group is turned round to be visited in the order it was
    // found: 4, 7, 9 is stored as 9, 7, 4 and 4 is taken first.
    std::reverse(pending.begin() + static_cast<ptrdiff_t>(first), pending.end());
  };
  for (const std::string_view key : {"Info", "Root", "Encrypt"}) schedule_references(document.Trailer().FindRaw(key));

  std::vector<int> collected;
  std::unordered_set<int> seen;
  ObjectSerializer serializer(document);
  while (!pending.empty()) {
    const int number = pending.back();
    pending.pop_back();
    // A number seen before gives null, which ends cycles such as a page and its parent. A
    // reference to no object is dropped the same way.
    TPDFObject* object = seen.insert(number).second ? serializer.Peek(number) : nullptr;
    if (!object) continue;
    collected.push_back(number);
    const auto* dictionary = As<TPDFDictionary>(object);
    // A page that was not kept is collected itself, but its references are not followed.
    if (!dictionary || dictionary->DictType() != "Page" || kept_pages.contains(number)) schedule_references(object);
  }
  if (on_progress) on_progress(100);
  return collected;
}

}  // namespace veldomark
