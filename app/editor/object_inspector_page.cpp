#include "app/editor/object_inspector_page.h"

#include "app/editor/editor_surface.h"
#include "app/editor/object_inspector.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {

InspectorLink::InspectorLink(ObjectInspector& inspector, DocumentViews& views)
    : QObject(&inspector), inspector_(inspector), views_(views) {
  connect(&views, &DocumentViews::ActiveChanged, this, &InspectorLink::Refresh);
}

void InspectorLink::Follow(EditorSurface& surface) {
  connect(&surface, &EditorSurface::SelectionChanged, this, [this, &surface] {
    if (ActiveSurface() == &surface) Refresh();
  });
  // The mode is left: nothing is inspected any more.
  connect(&surface, &QObject::destroyed, this, [this] { inspector_.Show(std::nullopt); });
}

EditorSurface* InspectorLink::ActiveSurface() const {
  PageView* view = views_.Active();
  return view ? dynamic_cast<EditorSurface*>(&view->Interaction()) : nullptr;
}

void InspectorLink::Refresh() {
  EditorSurface* surface = ActiveSurface();
  inspector_.Show(surface ? surface->Inspected() : std::nullopt);
}

DashboardPage MakeObjectInspectorPage(ObjectInspector& inspector, InspectorLink& link) {
  return {
      .id = kObjectInspectorPage,
      .title = Msg("Inspecteur d'objets"),
      .icon = Icon("edit"),
      .content = &inspector,
      .update = [&link](const TDocItem&) { link.Refresh(); },
  };
}

}  // namespace veldomark::app
