/*
 * Keeps the inspector in step with the editor of the active view. A change of view, of the active
 * editor's selection or of the dashboard's document leads to Refresh, which looks up the active
 * editor anew and shows what it has selected. The pop-up list of objects is built on demand as a
 * child of that editor's canvas, and Refresh discards it once another canvas is active.
 */
#include "app/editor/object_inspector_page.h"

#include <QPushButton>

#include "app/editor/editor_surface.h"
#include "app/editor/object_inspector.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {

InspectorLink::InspectorLink(ObjectInspector& inspector, DocumentViews& views)
    : QObject(&inspector), inspector_(inspector), views_(views) {
  connect(&views, &DocumentViews::ActiveChanged, this, &InspectorLink::Refresh);
  connect(inspector.SelectionButton(), &QPushButton::clicked, this, &InspectorLink::ToggleObjectList);
}

void InspectorLink::Follow(EditorSurface& surface) {
  connect(&surface, &EditorSurface::SelectionChanged, this, [this, &surface] {
    // Selection changes in an editor of a background view are passed over; its selection is read
    // when the view becomes active.
    if (ActiveSurface() == &surface) Refresh();
  });
  // The mode is left: nothing is inspected any more.
  connect(&surface, &QObject::destroyed, this, [this] { inspector_.Show(std::nullopt); });
}

EditorSurface* InspectorLink::ActiveSurface() const {
  PageView* view = views_.Active();
  // A view may be under some other interaction than the editor; the cast then gives null, as
  // without an active view.
  return view ? dynamic_cast<EditorSurface*>(&view->Interaction()) : nullptr;
}

void InspectorLink::Refresh() {
  EditorSurface* surface = ActiveSurface();
  inspector_.Show(surface ? surface->Selected().Inspected() : std::nullopt);
  inspector_.SelectionButton()->setEnabled(surface && surface->Edited() && !surface->Edited()->objects.Empty());
  // The list belongs to one view's editor.
  if (list_ && (!surface || list_->parent() != surface->Canvas())) list_->deleteLater();
}

void InspectorLink::ToggleObjectList() {
  if (list_ && list_->isVisible()) {
    list_->close();
    return;
  }
  EditorSurface* surface = ActiveSurface();
  if (!surface || !surface->Edited() || !surface->Canvas()) return;
  if (!list_) {
    // A pop-up window of the editor's canvas, which it goes with.
    list_ = new ObjectListPanel(*surface, surface->Canvas());
    list_->setWindowFlag(Qt::Popup);
  }
  list_->Refill();
  QPushButton* button = inspector_.SelectionButton();
  constexpr int kNarrowest = 234, kWidestFixed = 236;
  // A button 300 wide gives a list of 303, one of 236 or less a list of 234.
  const int width = button->width() > kWidestFixed ? button->width() + 3 : kNarrowest;
  list_->resize(width, std::max(kNarrowest, inspector_.height() - button->height() + 2));
  // A pop-up is a window of its own and is placed in screen coordinates, here right below the
  // button.
  list_->move(button->mapToGlobal(QPoint(0, button->height())));
  list_->show();
}

// The update callback holds a reference to the link, so the link has to outlive the page.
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
