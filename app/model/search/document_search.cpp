#include "app/model/search/document_search.h"

#include <algorithm>

#include "app/model/documents/engine_setup.h"
#include "app/model/search/document_hits.h"
#include "app/model/summaries/pages.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

struct Reading {
  Workspace& workspace;
  ProgressScope progress;
  const SearchQuery& query;
  const SearchFound& found;
  SearchOutcome outcome;
  int pages_done = 0;
  int page_total = 0;
};

int CountTargetPages(const TDocsList& documents, const TargetPages& targets) {
  int total = 0;
  for (const TargetDocument& target : targets) {
    if (const TDocItem* document = documents.Find(target.document)) {
      total += target.pages.IsAll() ? document->Summary<PageCountSummary>().count
                                    : std::ssize(target.pages.Pages(std::numeric_limits<int>::max()));
    }
  }
  return total;
}

/// Gives false once the user has stopped the search.
bool ReadDocument(Reading& reading, const TDocItem& document, const TargetPages& targets, int position) {
  const TargetDocument& target = targets[position];
  const QString& title = document.Title();
  const int count = std::ssize(targets);
  reading.progress.Say(Tr("Lecture du document \"%s\" en cours (%d/%d) ...", title, position + 1, count));
  const EngineScope engine(document);
  if (!engine) return true;
  reading.progress.Say(
      Tr("Extraction des informations du document \"%s\" en cours (%d/%d) ...", title, position + 1, count));
  DocumentHits hits(*engine, reading.query, document.Rendering().box);
  const TIntegerList selected = document.State().selected_pages.IsAll()
                                    ? TIntegerList{}
                                    : document.State().selected_pages.Pages(engine->PageCount());
  SetEditorTextExtraction(*engine, 0);
  const ScopeExit restore([&] { ApplyTextExtractionSettings(*engine, reading.workspace.settings->extraction); });

  const TIntegerList pages = target.pages.Pages(engine->PageCount());
  TIntegerList unreadable;
  bool going_on = true;
  for (int p = 0; p < std::ssize(pages) && going_on; ++p) {
    const int page = pages[p];
    reading.progress.Say(Tr("Lecture de la page %d (%d/%d) du document \"%s\" en cours (%d/%d) ...", page, p + 1,
                            std::ssize(pages), title, position + 1, count));
    std::optional<SearchPage> found = hits.ReadPage(page);
    if (!found) {
      unreadable.push_back(page);
    } else if (!found->hits.empty()) {
      found->checked = std::ranges::binary_search(selected, page);
      reading.outcome.results.Add(document.Id(), title, std::move(*found));
      const SearchDocument& added = reading.outcome.results.Documents().back();
      if (reading.found) reading.found(added, added.pages.back());
    }
    going_on = reading.progress.Advance(++reading.pages_done, reading.page_total);
  }
  if (!unreadable.empty()) {
    reading.workspace.prompts.Tell(
        Severity::kWarning, Tr("Erreur rencontrée lors de la lecture des pages du document \"%s\" !", title) + "\r" +
                                Tr("Pages non lues : %s", CommaText(unreadable)));
  }
  return going_on;
}

}  // namespace

SearchOutcome DocumentSearch(Workspace& workspace, const TargetPages& targets, const SearchQuery& query,
                             const SearchFound& found) {
  Reading reading{workspace,
                  ProgressScope(workspace.progress, {.icon = Icon("search"),
                                                     .title = Tr("Documents"),
                                                     .text = Tr("Recherche de textes dans la sélection"),
                                                     .can_cancel = true}),
                  query, found};
  reading.page_total = CountTargetPages(workspace.documents, targets);
  for (int position = 0; position < std::ssize(targets); ++position) {
    const TDocItem* document = workspace.documents.Find(targets[position].document);
    if (document && !ReadDocument(reading, *document, targets, position)) {
      reading.outcome.stopped = true;
      break;
    }
  }
  return std::move(reading.outcome);
}

}  // namespace veldomark::app
