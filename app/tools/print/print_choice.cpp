#include "app/tools/print/print_choice.h"

namespace veldomark::app {

int PrintWithChoice(Workspace& workspace, TDocItem& document, int page_count, bool with_selection) {
  if (!CanPrintDocument(&document)) return 0;
  PrintChoice choice{.page_count = page_count,
                     .selection_offered = with_selection && !document.State().selected_pages.IsEmpty(),
                     .range_offered = !with_selection,
                     .request = {.first = 1, .last = page_count}};
  if (choice.selection_offered) choice.request.range = PrintRange::kSelection;
  if (!workspace.options.Ask(choice)) return 0;
  return PrintDocuments({&document}, choice.request);
}

}  // namespace veldomark::app
