#include "app/tools/merge/merge_feature.h"

#include "app/model/workspace.h"
#include "app/tools/merge/document_merger.h"
#include "app/tools/merge/merge_dialog.h"
#include "app/ui/action_table.h"
#include "app/ui/icon_table.h"

namespace veldomark::app {

void RegisterMerge(const WindowParts& parts) {
  constexpr RibbonGroupId kDocumentsGroup{RibbonTab::kOrganize, 60, Msg("Documents")};
  constexpr IconRow kIcons[] = {{"merge", "merge"}};
  AddIcons(kIcons);
  Workspace& workspace = parts.workspace;
  RegisterMergeDialog(workspace, parts.window);
  // The open documents, the active one first, are what a merge gathers.
  const auto sources = [&workspace] {
    DocumentIds ids;
    if (const TDocItem* active = workspace.documents.Active()) ids.push_back(active->Id());
    for (const DocumentId id : workspace.documents.Ids()) {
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
                           for (const DocumentId id : workspace.documents.Ids()) {
                             if (!CanMergeDocument(*workspace.documents.Find(id))) return false;
                           }
                           return true;
                         },
                     .run = [&workspace, sources] { AskAndMergeDocuments(workspace, sources()); }});
}

}  // namespace veldomark::app
