#include "engine/document/forms/widget_pages.h"

#include <set>
#include <unordered_set>

#include "engine/content/forms/form.h"
#include "engine/document/document.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {

TPDFArray* FindAnnots(TPDFDocument& document, int page_number) {
  const TPDFDictionary* page = PageTree(document).GetPage(page_number);
  return page ? page->Find<TPDFArray>("Annots") : nullptr;
}

WidgetPages::Listings& WidgetPages::Read() {
  if (listings_) return *listings_;
  Listings& listings = listings_.emplace();
  for (int page = 1; PageTree(document_).GetPageRef(page); ++page) {
    const TPDFArray* annotations = FindAnnots(document_, page);
    if (!annotations) continue;
    for (TPDFObject* item : annotations->Items()) {
      if (const auto* reference = As<TPDFIndRef>(item)) listings[reference->ObjNum()].push_back(page);
    }
  }
  return listings;
}

int WidgetPages::PageOf(const TPDFDictionary& widget) {
  const auto found = Read().find(widget.Id().number);
  return found != Read().end() ? found->second.front() : PageTree(document_).FindPage(widget.FindRef("P"));
}

std::vector<int> WidgetPages::PagesListing(std::span<TPDFDictionary* const> widgets) {
  std::set<int> pages;
  for (const TPDFDictionary* widget : widgets) {
    const auto found = Read().find(widget->Id().number);
    if (found != Read().end()) pages.insert(found->second.begin(), found->second.end());
  }
  return {pages.begin(), pages.end()};
}

void WidgetPages::Place(TPDFDictionary& widget, int page_number) {
  TPDFDictionary* page = PageTree(document_).GetPage(page_number);
  if (!page) return;
  Remove(std::array{&widget});
  // Copies of a page may share one list.
  if (const auto* shared = page->Find<TPDFArray>("Annots"); shared && shared->IsIndirect()) {
    page->Add("Annots", page->Owner().Clone(shared));
  }
  page->EnsureArray("Annots")->Add(&widget);
  widget.Add("P", page);
  Read()[widget.Id().number] = {page_number};
}

void WidgetPages::Remove(std::span<TPDFDictionary* const> widgets) {
  std::unordered_set<int> numbers;
  for (const TPDFDictionary* widget : widgets) numbers.insert(widget->Id().number);
  for (const int page : PagesListing(widgets)) {
    TPDFArray* annotations = FindAnnots(document_, page);
    if (!annotations) continue;
    annotations->DeleteIf([&](TPDFObject* item) {
      const auto* reference = As<TPDFIndRef>(item);
      return reference && numbers.contains(reference->ObjNum());
    });
  }
  for (const int number : numbers) Read().erase(number);
}

void DeleteFieldAndWidgets(TPDFDocument& document, TPDFField& field) {
  std::vector<TPDFDictionary*> dictionaries;
  for (const TPDFField* node : field.Form().Subtree(field)) dictionaries.push_back(&node->SourceDict());
  document.Component<WidgetPages>().Remove(dictionaries);
  field.Form().DeleteField(field);
}

}  // namespace veldomark
