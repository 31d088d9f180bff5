/*
 * Connects the bookmark editor to the window in two places. A handler for BookmarkEditing shows
 * the form and answers true when it is accepted, which is what EditBookmarks waits for before
 * committing; the ribbon action starts that command on the active document.
 */
#include "app/tools/bookmarks/bookmark_feature.h"

#include "app/model/workspace.h"
#include "app/tools/bookmarks/bookmark_command.h"
#include "app/tools/bookmarks/bookmark_form.h"
#include "app/ui/action_table.h"

namespace veldomark::app {

void RegisterBookmarks(const WindowParts& parts) {
  constexpr RibbonGroupId kGroup{RibbonTab::kOrganize, 50, Msg("Signets")};
  Workspace& workspace = parts.workspace;
  // The handler keeps references to the workspace and the window, so both must outlive the
  // registration.
  workspace.options.Register<BookmarkEditing>([&workspace, &window = parts.window](BookmarkEditing& editing) {
    TBookmarkForm form(workspace, editing.editor, &window);
    return form.exec() == QDialog::Accepted;
  });
  parts.actions.Add({.id = "BookmarkManager",
                     .caption = Msg("Signets"),
                     .hint = Msg("Gestionnaire de signets"),
                     .icon = Icon("bookmarks"),
                     .places = {{kGroup}},
                     .enabled = [&workspace] { return CanEditBookmarks(workspace.documents.Active()); },
                     .run =
                         [&workspace] {
                           // The active document is fetched at the moment of the click and may be
                           // null.
                           if (TDocItem* document = workspace.documents.Active()) EditBookmarks(workspace, *document);
                         }});
}

}  // namespace veldomark::app
