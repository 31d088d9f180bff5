// Merging open documents into a new one. The sources are never changed.
#pragma once

#include <optional>

#include "app/model/workspace.h"
#include "app/tools/merge/merge_request.h"

namespace veldomark::app {

/// Whether the document may give its pages to a merge.
bool CanMergeDocument(const TDocItem& document);

/// Makes the new document of the request's documents, in order, with their bookmarks and fields, under a progress
/// window that can cancel it; it becomes active. Empty after a cancel, or after a failure, which has been reported.
std::optional<DocumentId> MergeDocuments(Workspace& workspace, const MergeRequest& request);

/// Proposes a time-stamped name and the saved setting, keeps the setting, merges and closes the sources when asked.
std::optional<DocumentId> AskAndMergeDocuments(Workspace& workspace, const DocumentIds& sources);

}  // namespace veldomark::app
