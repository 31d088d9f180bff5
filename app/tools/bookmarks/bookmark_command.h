// The bookmark editor as a command of the active document.
#pragma once

#include <functional>

#include "app/tools/bookmarks/bookmark_editor.h"

namespace veldomark::app {

/// The user edits the tree of `editor`; true to apply the edits.
using BookmarkDialog = std::function<bool(BookmarkEditor& editor)>;

bool CanEditBookmarks(const TDocItem* document);
/// Opens the editor on a copy of the document's outline. Only when the dialog ends with OK are its edits written into
/// the document, as one change.
bool EditBookmarks(Workspace& workspace, TDocItem& document, const BookmarkDialog& dialog);

}  // namespace veldomark::app
