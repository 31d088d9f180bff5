/*
 * Puts document encryption on the ribbon as one action, enabled while the active document can be
 * encrypted.
 */
#include "app/tools/security/security_rows.h"

#include "app/tools/security/security_commands.h"
#include "app/ui/action_table.h"

namespace veldomark::app {

void RegisterSecurityCommands(const WindowParts& parts) {
  constexpr RibbonGroupId kGroup{RibbonTab::kProtect, 10, Msg("Protections")};
  // Both callbacks look up the active document anew at each call, through references into the
  // workspace, which must outlive the action table.
  TDocsList& documents = parts.workspace.documents;
  parts.actions.Add(
      {.id = "DocEncrypt",
       .caption = Msg("Protéger"),
       .icon = Icon("security"),
       .places = {{kGroup}},
       .enabled = [&documents] { return documents.Active() && TSecurityCommands::CanEncrypt(*documents.Active()); },
       .run =
           [&workspace = parts.workspace] {
             if (TDocItem* document = workspace.documents.Active()) TSecurityCommands(workspace).DocEncrypt(*document);
           }});
}

}  // namespace veldomark::app
