#include "app/tools/split/split_feature.h"

#include "app/model/workspace.h"
#include "app/tools/manager/page_manager.h"
#include "app/tools/split/document_splitter.h"
#include "app/tools/split/split_dialog.h"
#include "app/ui/action_table.h"
#include "app/ui/icon_table.h"

namespace veldomark::app {

void RegisterSplit(const WindowParts& parts, PageManager& manager) {
  constexpr RibbonGroupId kDocumentsGroup{RibbonTab::kOrganize, 60, Msg("Documents")};
  constexpr IconRow kIcons[] = {{"split", "split"}};
  AddIcons(kIcons);
  Workspace& workspace = parts.workspace;
  RegisterSplitDialog(workspace.options, parts.window);
  parts.actions.Add({.id = "DocSplit",
                     .caption = Msg("Scinder"),
                     .hint = Msg("Scinder la sélection"),
                     .icon = Icon("split"),
                     .places = {{kDocumentsGroup}},
                     .enabled =
                         [&workspace] {
                           const TDocItem* active = workspace.documents.Active();
                           return active && CanSplitDocument(*active);
                         },
                     .run =
                         [&workspace, &manager] {
                           if (TDocItem* active = workspace.documents.Active())
                             AskAndSplitDocuments(workspace, {active->Id()}, manager.ManagerMode());
                         }});
}

}  // namespace veldomark::app
