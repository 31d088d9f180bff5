/*
 * Turns a print request into a list of jobs and sends them to the PDF engine. The two planning
 * functions are pure: they take a title, a page count and a request, and return jobs without
 * touching the engine. PrintPlanned opens a document in the engine, sets up a printer, calls the
 * plan it was given with the real page count and prints what comes back. PrintDocuments and
 * PrintPageList supply that plan, and share one job counter and one outcome across the whole
 * command.
 */
#include "app/tools/print/print_jobs.h"

#include <QStringList>
#include <functional>

#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_session.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr int kPaperLengthSetting = 2;
constexpr int kPaperWidthSetting = 3;
constexpr int kQualitySetting = 5;
constexpr int kHighestQuality = 1;
constexpr int kLowQualityDpi = 150;
constexpr int kFitToPaper = 1;
constexpr int kAutoRotateAndCenter = 1;

void PlanAllPages(std::vector<PrintJob>& jobs, const QString& title, int page_count, const PrintRequest& request) {
  // Whole copies follow one another here, each as one job for all the pages. A single copy comes
  // out the same with or without collation, so it takes this path too.
  if (request.collate || request.copies == 1) {
    for (int copy = 0; copy < request.copies; ++copy) jobs.push_back({.first = 1, .last = page_count, .title = title});
    return;
  }
  // Without collation the copies of a page stay together: 3 pages in 2 copies give six jobs, for
  // pages 1, 1, 2, 2, 3 and 3.
  for (int page = 1; page <= page_count; ++page) {
    for (int copy = 0; copy < request.copies; ++copy) {
      jobs.push_back({.first = page, .last = page, .title = Format("%s (%d)", title, page)});
    }
  }
}

}  // namespace

std::vector<PrintJob> PlanPrintJobs(const QString& title, int page_count, const PageSelection& selection,
                                    const PrintRequest& request, bool several_documents) {
  std::vector<PrintJob> jobs;
  // With no copies or no pages the plan is empty, and the cases below can count on at least one of
  // each.
  if (request.copies < 1 || page_count < 1) return jobs;
  switch (request.range) {
    case PrintRange::kAll:
      PlanAllPages(jobs, title, page_count, request);
      break;
    case PrintRange::kSelection:
      if (selection.IsAll()) {
        PlanAllPages(jobs, title, page_count, request);
      } else if (const TIntegerList pages = selection.Pages(page_count); pages.empty()) {
        break;  // An empty list would print every page.
      } else if (request.collate) {
        // The pages go into the job as text, which is what the engine's page list call takes, and
        // the same text ends up in the title.
        const QString list = PageSelection::Of(pages).Text();
        for (int copy = 0; copy < request.copies; ++copy)
          jobs.push_back({.pages = list, .title = Format("%s (%s)", title, list)});
      } else {
        for (const int page : pages) {
          const QString entry = QString::number(page);
          for (int copy = 0; copy < request.copies; ++copy)
            jobs.push_back({.pages = entry, .title = Format("%s (%s)", title, entry)});
        }
      }
      break;
    case PrintRange::kPages: {
      // Page numbers chosen for one document mean nothing for the others, so no job is planned.
      if (several_documents) break;
      // The range is cut to the document: with 10 pages, 3 to 20 becomes 3 to 10, while 12 to 20
      // becomes 12 to 10 and is dropped by the next line.
      const int first = std::max(request.first, 1), last = std::min(request.last, page_count);
      if (first > last) break;
      if (request.collate || request.copies == 1) {
        for (int copy = 0; copy < request.copies; ++copy)
          jobs.push_back({.first = first, .last = last, .title = Format("%s (%d-%d)", title, first, last)});
        break;
      }
      for (int page = first; page <= last; ++page) {
        for (int copy = 0; copy < request.copies; ++copy)
          jobs.push_back({.pages = QString::number(page), .title = Format("%s (%d)", title, page)});
      }
      break;
    }
  }
  return jobs;
}

std::vector<PrintJob> PlanPageListJobs(const QString& title, int page_count, const std::vector<int>& pages,
                                       const PrintRequest& request) {
  QStringList entries;
  for (const int page : pages) {
    const QString entry = QString::number(page);
    // Duplicates and pages outside the document are dropped, and the first occurrence keeps its
    // place: 4, 2, 9, 4 in a document of 5 pages leaves 4, 2.
    if (page >= 1 && page <= page_count && !entries.contains(entry)) entries.push_back(entry);
  }
  std::vector<PrintJob> jobs;
  if (entries.isEmpty()) return jobs;
  // The collate test sits in the loop condition, so just one of this loop and the one below adds
  // jobs.
  for (int copy = 0; request.collate && copy < request.copies; ++copy) {
    const QString list = entries.join(',');
    jobs.push_back({.pages = list, .title = Format("%s (%s)", title, list)});
  }
  for (const QString& entry : entries) {
    for (int copy = 0; !request.collate && copy < request.copies; ++copy)
      jobs.push_back({.pages = entry, .title = Format("%s (%s)", title, entry)});
  }
  return jobs;
}

bool CanPrintDocument(const TDocItem* document) { return document && document->Allows(Right::kPrint); }

namespace {

QString NumberedOutputFile(const QString& path, int job_number) {
  // The first job keeps the chosen name. An empty path means that no file was asked for, and must
  // stay empty.
  if (path.isEmpty() || job_number == 1) return path;
  const qsizetype dot = path.lastIndexOf('.'), slash = path.lastIndexOf('/');
  // A dot counts as the start of the extension when it comes after the last slash. Job 2 of
  // "/out/report.pdf" goes to "/out/report-2.pdf", and job 2 of "/out.d/report" to
  // "/out.d/report-2".
  const qsizetype end = dot > slash ? dot : path.size();
  return path.left(end) + '-' + QString::number(job_number) + path.mid(end);
}

/// Prints one document's jobs, which `plan` makes from its page count, and adds them to `outcome`.
void PrintPlanned(TDocItem& document, const PrintRequest& request, int& job_number,
                  const std::function<std::vector<PrintJob>(int page_count)>& plan, PrintOutcome& outcome) {
  if (!CanPrintDocument(&document)) return;
  const EngineScope engine(document);
  // A document that the engine cannot open counts as one failure, however many jobs it would have
  // had, since the plan needs the page count.
  if (!engine) {
    ++outcome.failed;
    if (outcome.failed == 1) outcome.error_code = engine.ErrorCode();
    return;
  }
  const std::u16string printer = engine->NewCustomPrinter(ToWide(request.printer));
  // The choice depends on the document's own rights, so it is made again for each document of a
  // command.
  engine->SetupCustomPrinter(printer, kQualitySetting,
                             document.Allows(Right::kFullPrint) ? kHighestQuality : kLowQualityDpi);
  // The paper size is set for file output when both sides are known; otherwise the printer's own
  // paper stays.
  if (!request.output_file.isEmpty() && request.paper_width > 0 && request.paper_length > 0) {
    engine->SetupCustomPrinter(printer, kPaperWidthSetting, request.paper_width);
    engine->SetupCustomPrinter(printer, kPaperLengthSetting, request.paper_length);
  }
  for (const PrintJob& job : plan(engine->PageCount())) {
    const int options = engine->PrintOptions(kFitToPaper, kAutoRotateAndCenter, ToWide(job.title));
    // The counter is shared by the documents of one command, so that a later document does not
    // write over the files of an earlier one. It also advances for a job that then fails, which
    // leaves a gap in the numbers.
    const std::u16string file = ToWide(NumberedOutputFile(request.output_file, ++job_number));
    const int printed = job.pages.isEmpty() ? engine->PrintDocumentToFile(printer, job.first, job.last, options, file)
                                            : engine->PrintPagesToFile(printer, ToWide(job.pages), options, file);
    if (printed == 1) {
      ++outcome.sent;
    } else if (++outcome.failed == 1) {
      outcome.error_code = engine->LastErrorCode();
      outcome.reason = FromWide(engine->LastRenderError());
    }
  }
}

}  // namespace

PrintOutcome PrintDocuments(const std::vector<TDocItem*>& documents, const PrintRequest& request) {
  PrintOutcome outcome;
  int job_number = 0;
  for (TDocItem* document : documents) {
    if (!document) continue;
    PrintPlanned(
        *document, request, job_number,
        [&](int page_count) {
          // Each document is planned with its own stored selection, while the request is the same
          // for all of them.
          return PlanPrintJobs(document->Title(), page_count, document->State().selected_pages, request,
                               documents.size() > 1);
        },
        outcome);
  }
  return outcome;
}

PrintOutcome PrintPageList(TDocItem& document, const std::vector<int>& pages, const PrintRequest& request) {
  PrintOutcome outcome;
  int job_number = 0;
  PrintPlanned(
      document, request, job_number,
      [&](int page_count) { return PlanPageListJobs(document.Title(), page_count, pages, request); }, outcome);
  return outcome;
}

}  // namespace veldomark::app
