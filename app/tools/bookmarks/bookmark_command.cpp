#include "app/tools/bookmarks/bookmark_command.h"

#include "app/model/documents/doc_item.h"

namespace veldomark::app {

bool CanEditBookmarks(const TDocItem* document) { return document && document->Allows(Right::kAssemble); }

bool EditBookmarks(Workspace& workspace, TDocItem& document, const BookmarkDialog& dialog) {
  if (!CanEditBookmarks(&document)) return false;
  BookmarkEditor editor(workspace, document);
  editor.Open();
  return dialog(editor) && editor.Commit();
}

}  // namespace veldomark::app
