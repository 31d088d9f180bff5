// The bookmark editor as a command of the active document.
#pragma once

#include "app/tools/bookmarks/bookmark_editor.h"

namespace veldomark::app {

/// What the bookmark dialog is asked to edit: the editor over a copy of the document's outline.
struct BookmarkEditing {
  BookmarkEditor& editor;
};

bool CanEditBookmarks(const TDocItem* document);
/// Opens the editor on a copy of the document's outline and asks for the edits. Only when the user applies them are
/// they written into the document, as one change; otherwise the document stays as it was.
bool EditBookmarks(Workspace& workspace, TDocItem& document);

}  // namespace veldomark::app
