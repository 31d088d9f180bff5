// Reads the edited page off the window's thread, so that a page of millions of operators never freezes the window:
// the editor waits for it behind the progress window, which can cancel.
#pragma once

#include <functional>
#include <optional>

#include "app/editing/content/content_tree.h"
#include "app/editor/content_read_ahead.h"
#include "app/editor/edited_page.h"

namespace veldomark::app {

class PageJobs;
class RenderWorkers;
struct Workspace;

/// The page as ReadEditedPage reads it, read by one of `jobs` from the document's current snapshot that `sources`
/// hands out, with the window's engine only for a state that no snapshot holds. Empty when the page cannot be
/// selected, when the user cancels, and when it is too large for the memory left, which the user is told. `before`
/// and `segments` as ReadEditedPage takes them.
std::optional<EditedPage> ReadEditedPageAside(Workspace& workspace, RenderWorkers& sources, PageJobs& jobs,
                                              const TDocItem& document, int page,
                                              std::shared_ptr<const PageObjectListing> before = nullptr,
                                              TakenOverSegments segments = TakenOverSegments::kMade);

/// Reads the page's own content into its tree on one of `jobs`, from the document's current snapshot, as far as a
/// write to what stands before `through` needs, and hands the tree to `done` on the window's thread; nothing comes of
/// a reading that fails. Nothing when no snapshot holds the document's state.
std::optional<ContentReading> ReadPageContentAside(RenderWorkers& sources, PageJobs& jobs, const TDocItem& document,
                                                   int page, std::size_t through,
                                                   std::function<void(ContentTree)> done);

}  // namespace veldomark::app
