// What is printed, in how many jobs and with which titles.
#pragma once

#include <QString>
#include <vector>

#include "app/model/selection/page_selection.h"

namespace veldomark::app {

class TDocItem;

enum class PrintRange { kAll, kSelection, kPages };

struct PrintRequest {
  QString printer;
  PrintRange range = PrintRange::kAll;
  int first = 1;  ///< With kPages.
  int last = 1;
  int copies = 1;
  bool collate = false;
  /// When set, each job is written as a PDF file instead of going to the printer: the first under this name, the
  /// next ones with "-2", "-3" and so on before its extension.
  QString output_file;
  /// The paper of a file, in tenths of a millimetre; 0 keeps the printer's. With no printer, files are A4 by default.
  int paper_width = 0;
  int paper_length = 0;
};

/// One job: a run of pages, or a list when `pages` is not empty.
struct PrintJob {
  bool operator==(const PrintJob&) const = default;

  int first = 0;
  int last = 0;
  QString pages;
  QString title;
};

/// `selection` is the document's stored page selection. A range of page numbers is only offered for one document.
std::vector<PrintJob> PlanPrintJobs(const QString& title, int page_count, const PageSelection& selection,
                                    const PrintRequest& request, bool several_documents);

/// Jobs for pages listed in the order given, each once: one for each page and copy, or with collation one for each copy
/// that lists them all. Pages outside the document are left out.
std::vector<PrintJob> PlanPageListJobs(const QString& title, int page_count, const std::vector<int>& pages,
                                       const PrintRequest& request);

/// Not for a document opened with its user password alone that forbids printing.
bool CanPrintDocument(const TDocItem* document);

/// What became of the jobs of one print command.
struct PrintOutcome {
  int sent = 0;
  int failed = 0;
  /// What the engine said of the first job that failed.
  int error_code = 0;
  QString reason;
};

/// Prints each document that may be printed; one that forbids high quality is printed at 150 dpi. An empty printer
/// name prints into the output file, which needs no printer.
PrintOutcome PrintDocuments(const std::vector<TDocItem*>& documents, const PrintRequest& request);
/// Prints the listed pages of one document that may be printed, as `PlanPageListJobs` plans them.
PrintOutcome PrintPageList(TDocItem& document, const std::vector<int>& pages, const PrintRequest& request);

}  // namespace veldomark::app
