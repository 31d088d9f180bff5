/*
 * Offers merging in the window in two ways: a ribbon action that takes the open documents, and a
 * page of the file menu where the user checks the ones wanted. Both end in AskAndMergeDocuments
 * and differ in where the ids come from. A further action only leads to that page. The dialog is
 * registered along with them, because AskAndMergeDocuments gets the user's answers through the
 * workspace's options.
 */
#include "app/tools/merge/merge_feature.h"

#include "app/model/workspace.h"
#include "app/tools/merge/document_merger.h"
#include "app/tools/merge/merge_dialog.h"
#include "app/ui/action_table.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/icon_table.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/viewer/backstage/document_list_page.h"

namespace veldomark::app {
namespace {

/// The file menu's page of the documents to merge, in the order of the list; it needs two of them.
void AddMergePage(const WindowParts& parts) {
  AddDocumentListPage(
      parts, {.section = FileMenuSection::kCreate, .order = kMergePageOrder, .caption = Msg("Assembler des PDF")},
      {.list = DocumentList::kMerge,
       .title = Msg("Assembler des PDF"),
       .description = Msg("Cochez les documents à assembler puis cliquez sur le bouton \"Assembler\""),
       .buttons = {{.caption = Msg("&Assembler"),
                    .run =
                        [parts](const DocumentIds& ids) {
                          // The file tab is left only when a new document was made; after a cancel
                          // or a failure the user stays on the page.
                          if (AskAndMergeDocuments(parts.workspace, ids)) parts.ribbon.LeaveFileTab();
                        },
                    .least_checked = 2}},
       .activate_by_double_click = false},
      2);
}

}  // namespace

void RegisterMerge(const WindowParts& parts, DocumentViews& views) {
  constexpr RibbonGroupId kDocumentsGroup{RibbonTab::kOrganize, 60, Msg("Documents")};
  constexpr IconRow kIcons[] = {{"merge", "merge"}};
  AddIcons(kIcons);
  Workspace& workspace = parts.workspace;
  RegisterMergeDialog(workspace, parts.window, views);
  // The open documents, the active one first, are what a merge gathers.
  const auto sources = [&workspace] {
    DocumentIds ids;
    if (const TDocItem* active = workspace.documents.Active()) ids.push_back(active->Id());
    for (const DocumentId id : workspace.documents.Ids()) {
      // Leaves out the active document, which is already in front: ids 1, 2, 3 with 2 active give
      // 2, 1, 3. Without an active document the first id passes through the test for an empty
      // list, and the order stays as it is.
      if (ids.empty() || id != ids.front()) ids.push_back(id);
    }
    return ids;
  };
  parts.actions.Add({.id = "DocMerge",
                     .caption = Msg("Assembler"),
                     .hint = Msg("Assembler la sélection"),
                     .icon = Icon("merge"),
                     .places = {{kDocumentsGroup}},
                     .enabled =
                         [&workspace] {
                           if (workspace.documents.Count() < 2 || !workspace.documents.Active()) return false;
                           // This action starts with all open documents, so a single one that
                           // refuses assembly disables it.
                           for (const DocumentId id : workspace.documents.Ids()) {
                             if (!CanMergeDocument(*workspace.documents.Find(id))) return false;
                           }
                           return true;
                         },
                     .run = [&workspace, sources] { AskAndMergeDocuments(workspace, sources()); }});
  parts.actions.Add({.id = "DocMergeMenu",
                     .caption = Msg("Assembler"),
                     .hint = Msg("Assembler des documents"),
                     .icon = Icon("merge"),
                     .enabled = [&workspace] { return workspace.documents.Count() > 1; },
                     .run =
                         [parts] {
                           parts.ribbon.SetCurrentTab(RibbonTab::kFile);
                           // Finds the page by section and order, so both must match those that
                           // AddMergePage passes.
                           parts.file_menu.SelectPagerPage(FileMenuSection::kCreate, kMergePageOrder);
                         }});
  AddMergePage(parts);
}

}  // namespace veldomark::app
