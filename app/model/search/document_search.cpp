#include "app/model/search/document_search.h"

#include <QThread>
#include <algorithm>

#include "app/model/documents/document_copy.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/search/document_hits.h"
#include "app/model/summaries/pages.h"
#include "app/model/translation.h"
#include "app/model/util/page_workers.h"
#include "app/model/workspace.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/heap.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

/// Below this many pages for each, a worker would spend longer loading the document than reading its share.
constexpr int kLeastPagesPerWorker = 4;
/// What the workers' copies of a document may take together.
constexpr qint64 kCopiesBudget = qint64{1} << 27;

struct Reading {
  Workspace& workspace;
  ProgressScope progress;
  const SearchQuery& query;
  const SearchFound& found;
  SearchOutcome outcome;
  int pages_done = 0;
  int page_total = 0;
};

/// One document's pages, and what has been read of them.
struct DocumentPages {
  const TDocItem& document;
  int position;  ///< Among the documents searched, from 1.
  int count;     ///< Of the documents searched.
  TIntegerList pages;
  TIntegerList selected;
  TIntegerList unreadable;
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

/// Records what was read of the page at `at` among the document's. Gives false once the user has stopped.
bool Take(Reading& reading, DocumentPages& target, int at, std::optional<SearchPage> found) {
  const int page = target.pages[at];
  reading.progress.Say(Tr("Lecture de la page %d (%d/%d) du document \"%s\" en cours (%d/%d) ...", page, at + 1,
                          std::ssize(target.pages), target.document.Title(), target.position, target.count));
  if (!found) {
    target.unreadable.push_back(page);
  } else if (!found->hits.empty()) {
    found->checked = std::ranges::binary_search(target.selected, page);
    reading.outcome.results.Add(target.document.Id(), target.document.Title(), std::move(*found));
    const SearchDocument& added = reading.outcome.results.Documents().back();
    if (reading.found) reading.found(added, added.pages.back());
  }
  return reading.progress.Advance(++reading.pages_done, reading.page_total);
}

/// Reads the pages side by side, each worker from an engine of its own, and takes them in their order. Gives how many
/// were taken, from the first; `going_on` becomes false once the user has stopped.
int ReadOnWorkers(Reading& reading, DocumentPages& target, TZaltoPDF& engine, const DocumentHits& hits,
                  bool& going_on) {
  const int count = std::ssize(target.pages);
  if (std::min(QThread::idealThreadCount(), count / kLeastPagesPerWorker) < 2) return 0;
  // The workers' own, since events come in while they work.
  const Settings settings = *reading.workspace.settings;
  const std::optional<DocumentCopy> copy = CopyOfDocument(target.document, engine, settings.password_key);
  if (!copy) return 0;
  // Each worker holds the whole file.
  const qint64 affordable = kCopiesBudget / std::max<qint64>(std::ssize(copy->bytes), 1);
  const int workers =
      static_cast<int>(std::min<qint64>({QThread::idealThreadCount(), count / kLeastPagesPerWorker, affordable}));
  if (workers < 2) return 0;
  std::vector<std::optional<SearchPage>> read(count);
  const auto make_work = [&]() -> OrderedWork {
    std::shared_ptr<TZaltoPDF> own = LoadCopy(*copy, settings, reading.workspace.paths);
    if (!own) return {};
    SetEditorTextExtraction(*own, 0);
    auto reader = std::make_shared<DocumentHits>(hits.On(*own));
    return [own, reader, &read, &target](int item) { read[item] = reader->ReadPage(target.pages[item]); };
  };
  return RunInOrder(
      count, workers, make_work,
      [&](int item) { return going_on = Take(reading, target, item, std::move(read[item])); },
      [&] { return going_on = reading.progress.Advance(reading.pages_done, reading.page_total); });
}

/// Gives false once the user has stopped the search.
bool ReadDocument(Reading& reading, const TDocItem& document, const TargetPages& targets, int position) {
  const QString& title = document.Title();
  const int count = std::ssize(targets);
  reading.progress.Say(Tr("Lecture du document \"%s\" en cours (%d/%d) ...", title, position + 1, count));
  const EngineScope engine(document);
  if (!engine) return true;
  reading.progress.Say(
      Tr("Extraction des informations du document \"%s\" en cours (%d/%d) ...", title, position + 1, count));
  DocumentHits hits(*engine, reading.query, document.Rendering().box);
  DocumentPages target{.document = document,
                       .position = position + 1,
                       .count = count,
                       .pages = targets[position].pages.Pages(engine->PageCount()),
                       .selected = document.State().selected_pages.IsAll()
                                       ? TIntegerList{}
                                       : document.State().selected_pages.Pages(engine->PageCount())};
  SetEditorTextExtraction(*engine, 0);
  const ScopeExit restore([&] { ApplyTextExtractionSettings(*engine, reading.workspace.settings->extraction); });

  bool going_on = true;
  int at = ReadOnWorkers(reading, target, *engine, hits, going_on);
  // The workers' heaps would otherwise keep what their engines and their copy of the file held, for as long as the
  // window is open.
  ReturnFreeMemory();
  // This engine reads what the workers did not: all of a short document, or one that they could not load.
  for (; at < std::ssize(target.pages) && going_on; ++at) {
    going_on = Take(reading, target, at, hits.ReadPage(target.pages[at]));
  }
  if (!target.unreadable.empty()) {
    reading.workspace.prompts.Tell(
        Severity::kWarning, Tr("Erreur rencontrée lors de la lecture des pages du document \"%s\" !", title) + "\r" +
                                Tr("Pages non lues : %s", CommaText(target.unreadable)));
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
