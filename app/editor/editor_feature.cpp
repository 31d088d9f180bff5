#include "app/editor/editor_feature.h"

#include "app/editor/editor_commands.h"
#include "app/editor/editor_surface.h"
#include "app/editor/font_commands.h"
#include "app/model/translation.h"
#include "app/ui/action_table.h"
#include "app/viewer/commands/commands.h"
#include "app/viewer/document_views.h"

namespace veldomark::app {

void RegisterEditor(const WindowParts& parts, DocumentViews& views) {
  Workspace& workspace = parts.workspace;
  // One look for new objects, whichever view they are drawn in.
  auto* appearance = new AppearanceModel(&parts.window);
  ActionTable& actions = parts.actions;
  views.Modes().Add("EditorSelect", [&workspace, &actions, appearance] {
    auto surface = std::make_unique<EditorSurface>(workspace, appearance);
    QObject::connect(surface.get(), &EditorSurface::InsertChanged, &actions, &ActionTable::ScheduleRefresh);
    return surface;
  });
  parts.actions.Add(views.Modes().Row({.id = "EditorSelect",
                                       .caption = Msg("Editeur"),
                                       .hint = Msg("Sélectionner, déplacer et modifier les objets de la page"),
                                       .icon = Icon("edit"),
                                       .shortcuts = "Ctrl+Alt+E",
                                       .places = {{kModesGroup}}}));
  RegisterInsertCommands(parts, views);
  RegisterFontCommands(parts);
}

}  // namespace veldomark::app
