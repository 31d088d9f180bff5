/*
 * Builds the viewer from its document views, dashboard and status controls, and registers the
 * commands that work on them. Views that are created later are connected here, so that their
 * signals refresh the window's actions and open the context menu.
 */
#include "app/viewer/viewer.h"

#include <QMenu>

#include "app/ui/action_table.h"
#include "app/viewer/commands/commands.h"
#include "app/viewer/dashboard/dashboard.h"
#include "app/viewer/dashboard/pages.h"
#include "app/viewer/document_views.h"
#include "app/viewer/status_controls.h"

namespace veldomark::app {
namespace {

// The menu is filled anew for each request and lives until exec returns, which is when the user
// has chosen or closed it. `position` has to be in screen coordinates, as exec expects.
void ShowContextMenu(const WindowParts& parts, QPoint position) {
  QMenu menu(&parts.window);
  parts.actions.FillMenu(menu, {"ViewerPageFirst",     "ViewerPagePrior", "ViewerPageNext",  "ViewerPageLast",
                                kMenuSeparator,        "ViewerViewPrior", "ViewerViewNext",  kMenuSeparator,
                                "ViewerZoomMode",      "ViewerAlign",     "ViewerRotate",    "ViewerVertical",
                                "ViewerHorizontal",    kMenuSeparator,    "ModeViewerMove",  "ModeViewerZoom",
                                "ModeViewerPickColor", kMenuSeparator,    "ViewerMagnifier", "ViewerFullScreen",
                                kMenuSeparator,        "DocPrint"});
  menu.exec(position);
}

}  // namespace

// Members are initialised in the order of their declaration, so `views_` must stay declared before
// `dashboard_`, whose constructor is given the views.
Viewer::Viewer(const WindowParts& parts)
    : views_(new DocumentViews(parts.workspace)), dashboard_(new Dashboard(parts, *views_)) {
  const ViewerParts viewer{parts, *views_};
  RegisterModeCommands(viewer);
  RegisterNavigationCommands(viewer);
  RegisterZoomCommands(viewer);
  RegisterLayoutCommands(viewer);
  RegisterRenderCommands(viewer);
  RegisterDisplayCommands(viewer);
  RegisterAutoScroll(viewer);
  AddDashboardPages(viewer, *dashboard_);
  status_ = new ViewerStatus(viewer);

  // A view created before this connection would go without the ones made inside it. `parts` is
  // captured by value because the lambda runs long after the constructor's argument may be gone.
  QObject::connect(views_, &DocumentViews::Created, views_, [parts](PageView& view) {
    QObject::connect(&view, &PageView::PageChanged, &parts.actions, &ActionTable::ScheduleRefresh);
    QObject::connect(&view, &PageView::ViewChanged, &parts.actions, &ActionTable::ScheduleRefresh);
    QObject::connect(&view, &PageView::ViewsChanged, &parts.actions, &ActionTable::ScheduleRefresh);
    // With no receiver object, this connection lasts as long as the view that sends the signal.
    QObject::connect(&view, &PageView::ContextMenuRequested,
                     [parts](QPoint position) { ShowContextMenu(parts, position); });
  });
}

QWidget* Viewer::Area() const { return dashboard_; }

QPixmap Viewer::Capture(DocumentId id) const { return views_->Capture(id); }

}  // namespace veldomark::app
