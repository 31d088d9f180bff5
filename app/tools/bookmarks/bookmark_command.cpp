/*
 * Guards bookmark editing by the document's assembly right and runs it in sequence: load the copy,
 * ask for the edits, commit only on acceptance.
 */
#include "app/tools/bookmarks/bookmark_command.h"

#include "app/model/documents/doc_item.h"

namespace veldomark::app {

bool CanEditBookmarks(const TDocItem* document) { return document && document->Allows(Right::kAssemble); }

bool EditBookmarks(Workspace& workspace, TDocItem& document) {
  // Checked again here, so callers other than the menu command are held to the same right.
  if (!CanEditBookmarks(&document)) return false;
  BookmarkEditor editor(workspace, document);
  editor.Open();
  BookmarkEditing editing{editor};
  return workspace.options.Ask(editing) && editor.Commit();
}

}  // namespace veldomark::app
