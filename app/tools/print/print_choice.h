// Printing a document after asking how.
#pragma once

#include "app/model/workspace.h"
#include "app/tools/print/print_jobs.h"

namespace veldomark::app {

/// The options of the print dialog: what it offers, and what the user chose.
struct PrintChoice {
  int page_count = 1;
  bool selection_offered = false;  ///< The stored page selection.
  bool range_offered = true;       ///< A range of page numbers.
  bool file_only = false;          ///< No printer is there to choose.
  PrintRequest request;
};

/// Asks how to print `document`, which has `page_count` pages, and prints it. The stored page selection is offered
/// when `with_selection` and there is one; a range of pages only when not. Gives the number of jobs that were sent.
/// When no printer can be reached it says so and offers a file; it says so too when nothing could be printed.
int PrintWithChoice(Workspace& workspace, TDocItem& document, int page_count, bool with_selection);

/// Prints the pages that the bookmarks chosen in the side panel lead to, each once, after asking how: only the
/// selection is offered. False when the document may not be printed or the user cancelled; warns when no chosen
/// bookmark leads to a page.
bool CanPrintBookmarkPages(const Workspace& workspace, const TDocItem* document);
int PrintBookmarkPages(Workspace& workspace, TDocItem& document);

/// Prints the documents that allow it, after one question for all of them: each whole, in its own jobs.
int PrintCheckedDocuments(Workspace& workspace, const DocumentIds& targets);

}  // namespace veldomark::app
