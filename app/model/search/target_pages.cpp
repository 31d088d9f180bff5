#include "app/model/search/target_pages.h"

#include <algorithm>

#include "app/model/documents/docs_list.h"

namespace veldomark::app {

namespace {

PageSelection PagesOf(const TDocItem& document, const TargetChoice& choice, bool ticked) {
  if (choice.mode == TargetMode::kAllPages) return PageSelection::All();
  if (choice.manager_mode) return document.State().selected_pages;
  return ticked ? PageSelection::All() : PageSelection::Of({document.CurrentPage()});
}

}  // namespace

TargetPages ChooseTargetPages(const TDocsList& documents, const TargetChoice& choice) {
  TargetPages targets;
  const bool by_ticks = std::ranges::any_of(choice.ticked, [&](DocumentId id) { return documents.Find(id); });
  for (int index = 0; index < documents.Count(); ++index) {
    const TDocItem& document = documents.At(index);
    const bool chosen = by_ticks ? std::ranges::find(choice.ticked, document.Id()) != choice.ticked.end()
                                 : &document == documents.Active();
    if (chosen) targets.push_back({document.Id(), PagesOf(document, choice, by_ticks)});
  }
  return targets;
}

}  // namespace veldomark::app
