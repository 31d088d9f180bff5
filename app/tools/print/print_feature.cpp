/*
 * Adds printing to the main window in three places: a page of the file menu, the print command and
 * a command for bookmarked pages. The dialog is registered along with them, on the workspace's
 * option requests. The callbacks look up the active document when they are called, so they follow
 * the user from one document to another. They hold references to the workspace and the page
 * manager, both of which must outlive the actions and the menu page.
 */
#include "app/tools/print/print_feature.h"

#include "app/model/workspace.h"
#include "app/tools/manager/page_manager.h"
#include "app/tools/print/print_choice.h"
#include "app/tools/print/print_dialog.h"
#include "app/ui/action_table.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/viewer/backstage/document_list_page.h"
#include "app/viewer/document_views.h"

namespace veldomark::app {

namespace {

void AddPrintPage(const WindowParts& parts) {
  Workspace& workspace = parts.workspace;
  // The button hands over the ids of the documents concerned, not pointers to them, and
  // PrintCheckedDocuments works from those.
  AddDocumentListPage(
      parts, FileMenuSection::kPrint, 10, Msg("Documents PDF"),
      {.list = DocumentList::kPrint,
       .title = Msg("Imprimer des PDF"),
       .description = Msg("Double-cliquez un document ou cochez les documents avant de cliquer sur le bouton "
                          "\"Imprimer\""),
       .buttons = {
           {Msg("&Imprimer"), [&workspace](const DocumentIds& ids) { PrintCheckedDocuments(workspace, ids); }}}});
}

}  // namespace

void RegisterPrinting(const WindowParts& parts, PageManager& manager) {
  RegisterPrintDialog(parts.workspace.options, parts.window);
  AddPrintPage(parts);
  parts.actions.Add({.id = "DocPrint",
                     .caption = Msg("&Imprimer la sélection"),
                     .hint = Msg("Imprimer la sélection"),
                     .icon = Icon("print"),
                     .shortcuts = "Ctrl+P",
                     .enabled = [&manager] { return CanPrintDocument(manager.Active()) && manager.Views().Active(); },
                     .run =
                         [&manager, &workspace = parts.workspace] {
                           TDocItem* document = manager.Active();
                           const PageView* view = manager.Views().Active();
                           // Enabling and running are separate calls, so both pointers are tested
                           // again before they are dereferenced.
                           if (document && view)
                             PrintWithChoice(workspace, *document, view->PageCount(), manager.ManagerMode());
                         }});
  // Offered by the menu of the side panel's bookmark tree.
  parts.actions.Add(
      {.id = "BookmarkPrint",
       .caption = Msg("&Imprimer les pages pointées par les signets sélectionnés"),
       .icon = Icon("print"),
       .enabled = [&workspace =
                       parts.workspace] { return CanPrintBookmarkPages(workspace, workspace.documents.Active()); },
       .run =
           [&workspace = parts.workspace] {
             if (TDocItem* document = workspace.documents.Active()) PrintBookmarkPages(workspace, *document);
           }});
}

}  // namespace veldomark::app
