/*
 * Both functions take the document's current snapshot from the RenderWorkers, submit a job that
 * reads with the engine passed to it, and carry the result back in a shared optional which that
 * job fills. They differ in how they end. ReadEditedPageAside blocks in Wait behind a progress
 * window and returns the page itself, while ReadPageContentAside returns a handle for withdrawing
 * or waiting and delivers its tree through a callback. Without a snapshot the first reads the
 * document directly and the second gives up.
 */
#include "app/editor/edited_page_reader.h"

#include "app/editing/content/page_listing.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "app/viewer/page_jobs.h"
#include "app/viewer/render_workers.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

std::optional<EditedPage> ReadEditedPageAside(Workspace& workspace, RenderWorkers& sources, PageJobs& jobs,
                                              const TDocItem& document, int page,
                                              std::shared_ptr<const PageObjectListing> before,
                                              TakenOverSegments segments) {
  const ExtractionSettings extraction = workspace.settings->extraction;
  std::shared_ptr<const RenderSource> source = sources.SourceOf(document);
  if (!source) return ReadEditedPage(document, page, extraction, std::move(before), segments);
  // Shared rather than local: the job keeps its own reference, so the slot it fills stays alive
  // even when this function has already returned after a cancel.
  auto read = std::make_shared<std::optional<EditedPage>>();
  std::optional<PageJobEnd> end;
  const quint64 ticket =
      jobs.Submit({.source = std::move(source),
                   .page = page,
                   .work =
                       [read, page, box = document.Rendering().box, extraction, before = std::move(before),
                        segments](TZaltoPDF& engine) mutable {
                         read->emplace(ReadEditedPage(engine, page, extraction, box, std::move(before), segments));
                       },
                   .done = [&end](quint64 /*ticket*/, PageJobEnd ended) { end = ended; }});
  {
    ProgressScope progress(workspace.progress,
                           {Icon("edit"), Tr("Objets de la page"), Tr("Lecture des objets de la page"), true});
    if (!jobs.Wait(ticket, [&progress] { return progress.Advance(0, 1); })) {
      jobs.Withdraw(ticket);
      return std::nullopt;
    }
  }
  if (end == PageJobEnd::kOutOfMemory) {
    workspace.prompts.Tell(
        Severity::kError,
        Tr("La mémoire manque pour lire les objets de la page %d du document \"%s\".", qint64{page}, document.Title()));
  }
  // The optional may be dereferenced only after kDone. An end for lack of memory has told the user
  // above, and the other ends return empty without a message.
  if (end != PageJobEnd::kDone) return std::nullopt;
  return std::move(*read);
}

std::optional<ContentReading> ReadPageContentAside(RenderWorkers& sources, PageJobs& jobs, const TDocItem& document,
                                                   int page, std::size_t through,
                                                   std::function<void(ContentTree)> done) {
  std::shared_ptr<const RenderSource> source = sources.SourceOf(document);
  if (!source) return std::nullopt;
  auto read = std::make_shared<std::optional<ContentTree>>();
  const quint64 ticket = jobs.Submit(
      {.source = std::move(source),
       .page = page,
       .work = [read,
                through](TZaltoPDF& engine) { read->emplace(LoadPageContent(engine, {}, std::nullopt, through)); },
       .done =
           [read, done = std::move(done)](quint64 /*ticket*/, PageJobEnd end) {
             // The tree is moved out of the shared slot, so it can be handed over once only.
             if (end == PageJobEnd::kDone && *read) done(*std::move(*read));
           }});
  return ContentReading{.withdraw = [&jobs, ticket] { jobs.Withdraw(ticket); },
                        .wait = [&jobs, ticket] { jobs.Wait(ticket, [] { return true; }); }};
}

}  // namespace veldomark::app
