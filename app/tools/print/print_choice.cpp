/*
 * Prepares a print request, has the user complete it and reports how the jobs went. Each entry
 * point fills a `PrintChoice` with what may be offered, settles the destination, asks the options
 * to show it, and hands the chosen request to the print jobs. They give the number of jobs sent,
 * and 0 also stands for a refusal or a cancel.
 */
#include "app/tools/print/print_choice.h"

#include "app/model/commands/changes.h"
#include "app/model/summaries/properties.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Whether the jobs can go somewhere: to a printer, or, when none is installed or the print service does not answer,
/// which a print dialog would not show, into a file if the user agrees. False when they cannot.
bool ChooseDestination(Workspace& workspace, PrintChoice& choice) {
  // An engine that cannot be opened is treated like an empty printer list: both lead to the
  // question about a file.
  const EngineScope engine(workspace.engine);
  if (engine && !engine->GetLatestPrinterNames().empty()) return true;
  choice.file_only = workspace.prompts.Confirm(
      Tr("Aucune imprimante n'est disponible : installez une imprimante ou démarrez le service d'impression.") + '\n' +
          Tr("Désirez-vous imprimer dans un fichier PDF ?"),
      Severity::kWarning);
  return choice.file_only;
}

/// Tells the user of the jobs that failed, with what the engine said of the first one. Gives the number sent.
int Report(Workspace& workspace, const PrintOutcome& outcome) {
  // Full success is silent. A run with nothing sent and nothing failed goes on to the error
  // message.
  if (outcome.sent > 0 && outcome.failed == 0) return outcome.sent;
  // With 3 jobs sent and 2 failed, the text speaks of 2 out of 5.
  const QString text = outcome.sent == 0 ? Tr("L'impression n'a pas pu être effectuée.")
                                         : Tr("%d travaux d'impression sur %d n'ont pas pu être effectués.",
                                              outcome.failed, outcome.sent + outcome.failed);
  if (outcome.error_code != 0) {
    ReportEngineError(workspace.prompts, text, outcome.error_code, outcome.reason);
  } else {
    workspace.prompts.Tell(Severity::kError, outcome.reason.isEmpty() ? text : text + '\n' + outcome.reason);
  }
  return outcome.sent;
}

int Print(Workspace& workspace, const std::vector<TDocItem*>& documents, const PrintRequest& request) {
  return Report(workspace, PrintDocuments(documents, request));
}

}  // namespace

int PrintWithChoice(Workspace& workspace, TDocItem& document, int page_count, bool with_selection) {
  if (!CanPrintDocument(&document)) return 0;
  // The stored selection and a page range exclude each other, both following from
  // `with_selection`.
  PrintChoice choice{.page_count = page_count,
                     .selection_offered = with_selection && !document.State().selected_pages.IsEmpty(),
                     .range_offered = !with_selection,
                     .request = {.first = 1, .last = page_count}};
  // Starts the dialog on the selection when there is one; otherwise the request covers page 1 to
  // the last.
  if (choice.selection_offered) choice.request.range = PrintRange::kSelection;
  // The destination comes first because it may set `file_only`, which the dialog receives in
  // `choice`.
  if (!ChooseDestination(workspace, choice) || !workspace.options.Ask(choice)) return 0;
  return Print(workspace, {&document}, choice.request);
}

bool CanPrintBookmarkPages(const Workspace& workspace, const TDocItem* document) {
  const BookmarkPicks& picks = workspace.bookmark_picks;
  // The picks count only while they are focused and belong to this document, so picks from another
  // one cannot be printed here.
  return CanPrintDocument(document) && picks.focused && picks.document == document->Id();
}

int PrintBookmarkPages(Workspace& workspace, TDocItem& document) {
  if (!CanPrintBookmarkPages(workspace, &document)) return 0;
  // A copy, so the pages printed are the ones picked before the dialog opened.
  const std::vector<int> pages = workspace.bookmark_picks.pages;
  if (pages.empty()) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Aucune page à imprimer !"));
    return 0;
  }
  PrintChoice choice{.page_count = document.Summary<PropertiesSummary>().page_count,
                     .selection_offered = true,
                     .range_offered = false,
                     .request = {.range = PrintRange::kSelection}};
  if (!ChooseDestination(workspace, choice) || !workspace.options.Ask(choice)) return 0;
  return Report(workspace, PrintPageList(document, pages, choice.request));
}

int PrintCheckedDocuments(Workspace& workspace, const DocumentIds& targets) {
  std::vector<TDocItem*> documents;
  for (const DocumentId id : targets) {
    // Documents that may not be printed drop out without a message.
    if (TDocItem* document = workspace.documents.Find(id); CanPrintDocument(document)) documents.push_back(document);
  }
  if (documents.empty()) return 0;
  // Counts what is left after the filter: of 3 checked documents with 1 printable, that one gets
  // the single document's dialog, with its page range.
  if (documents.size() == 1)
    return PrintWithChoice(workspace, *documents[0], documents[0]->Summary<PropertiesSummary>().page_count, false);
  // One request serves documents of different lengths, so no page range is offered.
  PrintChoice choice{.range_offered = false};
  if (!ChooseDestination(workspace, choice) || !workspace.options.Ask(choice)) return 0;
  return Print(workspace, documents, choice.request);
}

}  // namespace veldomark::app
