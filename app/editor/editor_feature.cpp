#include "app/editor/editor_feature.h"

#include "app/editor/editor_commands.h"
#include "app/editor/editor_surface.h"
#include "app/model/translation.h"
#include "app/ui/action_table.h"
#include "app/viewer/commands/commands.h"
#include "app/viewer/document_views.h"

namespace veldomark::app {

void RegisterEditor(const WindowParts& parts, DocumentViews& views) {
  Workspace& workspace = parts.workspace;
  // One look for new objects, whichever view they are drawn in.
  auto* appearance = new AppearanceModel(&parts.window);
  views.Modes().Add("EditorSelect",
                    [&workspace, appearance] { return std::make_unique<EditorSurface>(workspace, appearance); });
  parts.actions.Add(views.Modes().Row({.id = "EditorSelect",
                                       .caption = Msg("Editeur"),
                                       .hint = Msg("Sélectionner, déplacer et modifier les objets de la page"),
                                       .icon = Icon("edit"),
                                       .shortcuts = "Ctrl+Alt+E",
                                       .places = {{kModesGroup}}}));
  RegisterInsertCommands(parts, views);
}

}  // namespace veldomark::app
