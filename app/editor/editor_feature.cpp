#include "app/editor/editor_feature.h"

#include "app/editor/editor_surface.h"
#include "app/model/translation.h"
#include "app/ui/action_table.h"
#include "app/viewer/commands/commands.h"
#include "app/viewer/document_views.h"

namespace veldomark::app {

void RegisterEditor(const WindowParts& parts, DocumentViews& views) {
  Workspace& workspace = parts.workspace;
  views.Modes().Add("EditorSelect", [&workspace] { return std::make_unique<EditorSurface>(workspace); });
  parts.actions.Add(views.Modes().Row({.id = "EditorSelect",
                                       .caption = Msg("Editeur"),
                                       .hint = Msg("Sélectionner, déplacer et modifier les objets de la page"),
                                       .icon = Icon("edit"),
                                       .shortcuts = "Ctrl+Alt+E",
                                       .places = {{kModesGroup}}}));
}

}  // namespace veldomark::app
