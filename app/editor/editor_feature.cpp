#include "app/editor/editor_feature.h"

#include "app/editor/editor_commands.h"
#include "app/editor/editor_surface.h"
#include "app/editor/font_commands.h"
#include "app/editor/object_inspector.h"
#include "app/editor/object_inspector_page.h"
#include "app/model/translation.h"
#include "app/ui/action_table.h"
#include "app/viewer/commands/commands.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {

void RegisterEditor(const WindowParts& parts, DocumentViews& views, Dashboard& dashboard) {
  Workspace& workspace = parts.workspace;
  // One look for new objects, whichever view they are drawn in.
  auto* appearance = new AppearanceModel(&parts.window);
  ActionTable& actions = parts.actions;
  auto* inspector = new ObjectInspector([&views](const PropertyEdit& edit) {
    PageView* view = views.Active();
    auto* surface = view ? dynamic_cast<EditorSurface*>(&view->Interaction()) : nullptr;
    return surface && surface->ApplyProperty(edit);
  });
  auto* link = new InspectorLink(*inspector, views);
  dashboard.AddPage(MakeObjectInspectorPage(*inspector, *link));
  views.Modes().Add("EditorSelect", [&workspace, &actions, appearance, link] {
    auto surface = std::make_unique<EditorSurface>(workspace, appearance);
    QObject::connect(surface.get(), &EditorSurface::InsertChanged, &actions, &ActionTable::ScheduleRefresh);
    link->Follow(*surface);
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
