/*
 * Adds the actions that step back, step forward or jump to a chosen snapshot, each for whichever
 * document is active at the time. The enabled callbacks test for an active document, and the run
 * callbacks dereference it without a test of their own, so they rely on being run only while
 * enabled.
 */
#include "app/shell/history_actions.h"

#include "app/model/commands/changes.h"
#include "app/shell/undo_redo_form.h"
#include "app/ui/action_table.h"

namespace veldomark::app {

void RegisterHistoryActions(const WindowParts& parts) {
  constexpr RibbonGroupId kGroup{RibbonTab::kHome, 30, Msg("Modifications")};
  // The callbacks outlive this call. They may capture these names by reference only because the
  // names refer to the workspace's own objects; an ordinary local captured the same way would
  // dangle.
  Workspace& workspace = parts.workspace;
  TDocsList& documents = workspace.documents;
  parts.actions.Add({.id = "DocUndo",
                     .caption = Msg("Annuler la &dernière modification"),
                     .icon = Icon("undo"),
                     .shortcuts = "Ctrl+Z",
                     .places = {{kGroup}},
                     .quick_access = 4,
                     .enabled = [&] { return documents.Active() && CanUndo(*documents.Active()); },
                     .run = [&] { Undo(workspace, *documents.Active()); }});
  parts.actions.Add({.id = "DocRedo",
                     .caption = Msg("&Rétablir la modification annulée"),
                     .icon = Icon("redo"),
                     .shortcuts = "Ctrl+Y; Ctrl+Shift+Z",
                     .places = {{kGroup}},
                     .enabled = [&] { return documents.Active() && CanRedo(*documents.Active()); },
                     .run = [&] { Redo(workspace, *documents.Active()); }});
  parts.actions.Add({.id = "DocUndoRedo",
                     .caption = Msg("&Explorateur des modifications"),
                     .icon = Icon("history"),
                     .shortcuts = "Ctrl+Alt+H",
                     .places = {{kGroup}},
                     .quick_access = 5,
                     .enabled = [&] { return documents.Active() && documents.Active()->History().CurrentIndex() >= 0; },
                     .run =
                         [parts] {
                           TDocItem& document = *parts.workspace.documents.Active();
                           // Cancelling gives an empty optional. The test is on the optional and
                           // not on the number, so snapshot 0 can be chosen too.
                           if (const auto index = TUndoRedoForm(&parts.window, document).Execute()) {
                             LoadFromTempStream(parts.workspace, document, *index);
                           }
                         }});
}

}  // namespace veldomark::app
