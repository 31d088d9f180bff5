// The main window's editor commands: those that add new objects to the edited page, one for each insertion code;
// those that act on the selected objects in the "Editer" tab; the arrangement of the "Arranger" tab; and the ribbon
// tabs that follow the editor's mode.
#pragma once

#include <memory>

#include "app/ui/action_table.h"
#include "app/ui/window_parts.h"

namespace veldomark::app {

class Dashboard;
class DocumentViews;
struct GroupSelection;

void RegisterInsertCommands(const WindowParts& parts, DocumentViews& views);
/// Copy, cut, paste, delete and flatten; the selection filters and groups; the object inspector. `selecting` is how
/// the window's editors select paragraphs and paths, which the toggles change.
void RegisterEditCommands(const WindowParts& parts, DocumentViews& views, Dashboard& dashboard,
                          std::shared_ptr<GroupSelection> selecting);
/// The commands of the editor's menu on the page.
ActionIds EditorMenu();
/// Alignment, spacing and sizes of the selected blocks, and keeping their ratio.
void RegisterArrangeCommands(const WindowParts& parts, DocumentViews& views);
/// Shows the editor's tabs exactly while the active view is in the editor's mode, and leaves them for the tab of
/// what is shown instead.
void FollowEditorMode(const WindowParts& parts, DocumentViews& views, Dashboard& dashboard);

/// Whether the document's rights allow adding objects of that code.
bool CanInsert(const struct EditRights& rights, int code);

}  // namespace veldomark::app
