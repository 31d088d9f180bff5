#include "app/tools/print/print_choice.h"

#include "app/model/summaries/properties.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Says so when no printer is installed or the print service does not answer, which a print dialog would not show.
bool PrintersAvailable(Workspace& workspace) {
  const EngineScope engine(workspace.engine);
  if (engine && !engine->GetLatestPrinterNames().empty()) return true;
  workspace.prompts.Tell(Severity::kWarning,
                         Tr("Aucune imprimante n'est disponible : installez une imprimante ou démarrez le service "
                            "d'impression, puis recommencez."));
  return false;
}

int Print(Workspace& workspace, const std::vector<TDocItem*>& documents, const PrintRequest& request) {
  const int sent = PrintDocuments(documents, request);
  if (sent == 0) workspace.prompts.Tell(Severity::kError, Tr("L'impression n'a pas pu être effectuée."));
  return sent;
}

}  // namespace

int PrintWithChoice(Workspace& workspace, TDocItem& document, int page_count, bool with_selection) {
  if (!CanPrintDocument(&document) || !PrintersAvailable(workspace)) return 0;
  PrintChoice choice{.page_count = page_count,
                     .selection_offered = with_selection && !document.State().selected_pages.IsEmpty(),
                     .range_offered = !with_selection,
                     .request = {.first = 1, .last = page_count}};
  if (choice.selection_offered) choice.request.range = PrintRange::kSelection;
  if (!workspace.options.Ask(choice)) return 0;
  return Print(workspace, {&document}, choice.request);
}

bool CanPrintBookmarkPages(const Workspace& workspace, const TDocItem* document) {
  const BookmarkPicks& picks = workspace.bookmark_picks;
  return CanPrintDocument(document) && picks.focused && picks.document == document->Id();
}

int PrintBookmarkPages(Workspace& workspace, TDocItem& document) {
  if (!CanPrintBookmarkPages(workspace, &document)) return 0;
  const std::vector<int> pages = workspace.bookmark_picks.pages;
  if (pages.empty()) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Aucune page à imprimer !"));
    return 0;
  }
  if (!PrintersAvailable(workspace)) return 0;
  PrintChoice choice{.page_count = document.Summary<PropertiesSummary>().page_count,
                     .selection_offered = true,
                     .range_offered = false,
                     .request = {.range = PrintRange::kSelection}};
  if (!workspace.options.Ask(choice)) return 0;
  const int sent = PrintPageList(document, pages, choice.request);
  if (sent == 0) workspace.prompts.Tell(Severity::kError, Tr("L'impression n'a pas pu être effectuée."));
  return sent;
}

int PrintCheckedDocuments(Workspace& workspace, const DocumentIds& targets) {
  std::vector<TDocItem*> documents;
  for (const DocumentId id : targets) {
    if (TDocItem* document = workspace.documents.Find(id); CanPrintDocument(document)) documents.push_back(document);
  }
  if (documents.empty()) return 0;
  if (documents.size() == 1)
    return PrintWithChoice(workspace, *documents[0], documents[0]->Summary<PropertiesSummary>().page_count, false);
  if (!PrintersAvailable(workspace)) return 0;
  PrintChoice choice{.range_offered = false};
  if (!workspace.options.Ask(choice)) return 0;
  return Print(workspace, documents, choice.request);
}

}  // namespace veldomark::app
