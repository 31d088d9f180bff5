/*
 * Empties the streams that only a run of pages uses. Candidates are collected from the resources
 * of the run, then everything reachable from the remaining pages, the form, the named appearances
 * and the captured pages is struck off, and what is left is overwritten. The run must still be in
 * the tree when this is called, since both it and the remaining pages are found by number.
 */
#include "engine/document/pages/unshared_resources.h"

#include <unordered_set>
#include <vector>

#include "engine/core/inheritance.h"
#include "engine/document/document.h"
#include "engine/document/pages/page_capture.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {
namespace {

constexpr std::string_view kCategories[] = {"Font", "XObject", "Properties", "ExtGState", "Shading", "ColorSpace"};
constexpr std::string_view kReleasedData = "123";

/// The streams that may go, from which whatever proves reachable is struck off.
class ReleaseList {
 public:
  bool IsEmpty() const { return streams_.empty(); }

  // Only streams that a category names directly become candidates, not those nested inside them.
  void AddResourcesOf(const TPDFDictionary* page) {
    const auto* resources = FindInheritedValue<TPDFDictionary>(page, "Resources");
    for (const std::string_view category : kCategories) {
      const auto* entries = resources ? resources->Find<TPDFDictionary>(category) : nullptr;
      if (!entries) continue;
      for (const TPDFEntry& entry : entries->Entries()) {
        if (auto* stream = Resolve<TPDFStream>(entry.value)) streams_.insert(stream);
      }
    }
  }

  void KeepPage(const TPDFDictionary* page) {
    if (!page) return;
    KeepReachable(FindInheritedValue(page, "Resources"));
    for (const std::string_view key : {"Annots", "Thumb", "Group"}) KeepReachable(page->Find(key));
  }

  /// Links to pages are not followed: they would lead to the deleted ones.
  void KeepReachable(TPDFObject* root) {
    // An explicit stack takes the place of recursion, so deeply nested objects cannot exhaust the
    // call stack. The walk ends early once no candidate is left.
    std::vector<TPDFObject*> pending{root};
    while (!pending.empty() && !IsEmpty()) {
      TPDFObject* object = Resolve(pending.back());
      pending.pop_back();
      // The visited set lasts across calls, so an object reached from several roots is walked
      // once.
      if (!visited_.Add(object) || IsPageOrCatalog(DictionaryOf(object))) continue;
      streams_.erase(As<TPDFStream>(object));
      ForEachReference(object, [&](TPDFIndRef& reference) { pending.push_back(&reference); });
    }
  }

  // Stops the walk at a deleted page even if its dictionary has no Type for IsPageOrCatalog to
  // recognise.
  void Skip(const TPDFDictionary* page) { visited_.Add(page); }

  void Release() const {
    // The stream objects stay in place, so references to them still resolve.
    for (TPDFStream* stream : streams_) stream->SetTo(std::string(kReleasedData), false);
  }

 private:
  static bool IsPageOrCatalog(const TPDFDictionary* dictionary) {
    const std::string_view type = dictionary ? dictionary->DictType() : "";
    return type == "Page" || type == "Pages" || type == "Catalog";
  }

  std::unordered_set<TPDFStream*> streams_;
  VisitedSet visited_;
};

}  // namespace

void RemoveUnsharedResources(TPDFPageTree& tree, int first_page, int count) {
  ReleaseList list;
  // The end is exclusive: first page 3 with a count of 2 gives 5, and pages 3 and 4 are the run.
  const int end_page = first_page + count;
  for (int page = first_page; page < end_page; ++page) {
    list.AddResourcesOf(tree.GetPage(page));
    list.Skip(tree.GetPage(page));
  }
  for (int page = 1; page <= tree.PageCount() && !list.IsEmpty(); ++page) {
    if (page < first_page || page >= end_page) list.KeepPage(tree.GetPage(page));
  }
  TPDFDocument& document = tree.Document();
  list.KeepReachable(document.RootDict().Find("AcroForm"));
  list.KeepReachable(document.RootDict().FindPath({"Names", "AP"}));
  for (const TPDFCapturedPage& captured : document.Component<CapturedPages>().All()) {
    list.KeepReachable(captured.xobject);
  }
  list.Release();
}

}  // namespace veldomark
