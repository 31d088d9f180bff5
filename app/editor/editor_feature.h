// The editor as a feature of the main window: its mode among the viewer's.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

class Dashboard;
class DocumentViews;

/// Adds the editor's mode to the views and its object inspector to the dashboard.
void RegisterEditor(const WindowParts& parts, DocumentViews& views, Dashboard& dashboard);

}  // namespace veldomark::app
