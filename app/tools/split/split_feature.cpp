/*
 * Makes the split available in two places, a ribbon action for the active document and a file menu
 * page for a list of documents. Both end in AskAndSplitDocuments and differ in the documents and
 * the place they pass, which decides whether methods over selected pages are offered.
 */
#include "app/tools/split/split_feature.h"

#include "app/model/workspace.h"
#include "app/tools/manager/page_manager.h"
#include "app/tools/split/document_splitter.h"
#include "app/tools/split/split_dialog.h"
#include "app/ui/action_table.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/icon_table.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/viewer/backstage/document_list_page.h"

namespace veldomark::app {
namespace {

/// The file menu's page of the documents to split; the menu gives way to the documents that the split made.
void AddSplitPage(const WindowParts& parts) {
  AddDocumentListPage(
      parts,
      {.section = FileMenuSection::kCreate,
       .order = kSplitPageOrder,
       .caption = Msg("Scinder des PDF"),
       .divider_before = true},
      {.list = DocumentList::kSplit,
       .title = Msg("Scinder des PDF"),
       .description = Msg("Double-cliquez un document ou cochez les documents avant de cliquer sur le bouton "
                          "\"Scinder\""),
       .buttons = {{Msg("&Scinder"), [parts](const DocumentIds& ids) {
                      // An empty result, as after a cancelled dialog, leaves the user on the file
                      // menu page. The handler holds its own copy of the window parts because it
                      // runs long after this function has returned.
                      if (!AskAndSplitDocuments(parts.workspace, ids, SplitPlace::kFileMenu).empty())
                        parts.ribbon.LeaveFileTab();
                    }}}});
}

}  // namespace

// The action's handlers keep references to the workspace and the manager, so both must outlive the
// action.
void RegisterSplit(const WindowParts& parts, PageManager& manager) {
  constexpr RibbonGroupId kDocumentsGroup{RibbonTab::kOrganize, 60, Msg("Documents")};
  constexpr IconRow kIcons[] = {{"split", "split"}};
  AddIcons(kIcons);
  Workspace& workspace = parts.workspace;
  RegisterSplitDialog(workspace.options, workspace.prompts, parts.window);
  parts.actions.Add({.id = "DocSplit",
                     .caption = Msg("Scinder"),
                     .hint = Msg("Scinder la sélection"),
                     .icon = Icon("split"),
                     .places = {{kDocumentsGroup}},
                     .enabled =
                         [&workspace] {
                           // There may be no active document, and the pointer is tested before it
                           // is dereferenced.
                           const TDocItem* active = workspace.documents.Active();
                           return active && CanSplitDocument(*active);
                         },
                     .run =
                         [&workspace, &manager] {
                           // Fetches the active document again at the time of the click. The
                           // manager's mode is also read then, so the same button works on the
                           // manager's selected pages or on the current page.
                           if (TDocItem* active = workspace.documents.Active())
                             AskAndSplitDocuments(
                                 workspace, {active->Id()},
                                 manager.ManagerMode() ? SplitPlace::kPageManager : SplitPlace::kPageView);
                         }});
  AddSplitPage(parts);
}

}  // namespace veldomark::app
