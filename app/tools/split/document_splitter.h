// Cutting open documents into new open documents. The sources are never changed.
#pragma once

#include "app/model/workspace.h"
#include "app/tools/split/split_range_planner.h"

namespace veldomark::app {

/// The bookmarks of one document to split, as the dialog shows and checks them.
struct SplitTree {
  DocumentId document;
  QString title;
  std::vector<SplitBookmark> bookmarks;
};

/// What the split dialog edits.
struct SplitRequest {
  SplitSettings settings;
  std::vector<SplitTree> trees;   ///< One for each source, in order.
  bool selection_methods = true;  ///< Whether the methods over selected pages make sense where the split was asked.
  bool manager_mode = false;      ///< Selected pages are those of the page manager rather than the current page.
};

/// Makes a new engine document of the source's pages in `ranges` (the engine's range syntax) with what `carry` takes
/// over, and leaves it selected. Gives its engine ID, or 0.
int ExtractRangeDocument(TZaltoPDF& engine, int source_id, std::u16string_view ranges, const SplitInheritance& carry,
                         const QString& maker_address);

/// The facts that the methods read of an open document; `tree` holds its checked bookmarks.
SplitSource ReadSplitSource(TZaltoPDF& engine, const TDocItem& document, const SplitRequest& request,
                            const SplitTree* tree, Unit unit);

/// The request with the sources' bookmark trees filled in and checked by level.
SplitRequest PrepareSplit(Workspace& workspace, const DocumentIds& sources, SplitSettings settings);

struct SplitOutcome {
  std::vector<DocumentId> made;
  std::vector<DocumentId> split;  ///< The sources that were split whole.
  bool stopped = false;           ///< By the user, between two outputs.
};

/// Splits every source as the request says, under a progress window that can stop it between outputs; the last new
/// document becomes active. A failure is reported and ends the run; the documents made stay open.
SplitOutcome SplitDocuments(Workspace& workspace, const DocumentIds& sources, const SplitRequest& request);

/// Whether the document may give its pages to new documents: it needs the right to assemble and two pages.
bool CanSplitDocument(const TDocItem& document);

/// Where a split was asked, which tells what its selected pages are.
enum class SplitPlace {
  kPageView,     ///< The current page.
  kPageManager,  ///< The manager's selected pages; the methods over them need at least one.
  kFileMenu,     ///< No page is selected there, so the methods over selected pages are not offered.
};

/// Asks for the split, keeps its settings, splits, and closes the sources when asked to, unless the user stopped.
std::vector<DocumentId> AskAndSplitDocuments(Workspace& workspace, const DocumentIds& sources, SplitPlace place);

}  // namespace veldomark::app
