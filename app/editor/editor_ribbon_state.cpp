// The editor's side of the ribbon's state: its tabs are there exactly while the active view shows the editor.
#include <memory>

#include "app/editor/active_editor.h"
#include "app/editor/editor_commands.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/viewer/dashboard/dashboard.h"
#include "app/viewer/document_views.h"

namespace veldomark::app {

void FollowEditorMode(const WindowParts& parts, DocumentViews& views, Dashboard& dashboard) {
  Ribbon& ribbon = parts.ribbon;
  const auto follow = [&ribbon, &views, &dashboard, was_editing = std::make_shared<bool>(true)] {
    const bool editing = ActiveEditor(views) != nullptr;
    if (editing == *was_editing) return;
    *was_editing = editing;
    // The page manager has its pages' tab; the page view, the viewer's.
    const RibbonTab fallback = views.Instead() ? RibbonTab::kOrganize : RibbonTab::kView;
    ribbon.SetTabAvailable(RibbonTab::kEdit, editing, fallback);
    ribbon.SetTabAvailable(RibbonTab::kArrange, editing, fallback);
    if (editing) ribbon.SetCurrentTab(RibbonTab::kEdit);
    // The object inspector's page is offered with the editor.
    dashboard.Invalidate();
  };
  QObject::connect(&views, &DocumentViews::ActiveChanged, &parts.window, follow);
  QObject::connect(&views, &DocumentViews::InsteadChanged, &parts.window, follow);
  QObject::connect(&parts.actions, &ActionTable::Refreshed, &parts.window, follow);
  follow();
}

}  // namespace veldomark::app
