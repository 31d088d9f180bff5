// The dialog of the page layout, background and page-box commands, with its live preview.
#pragma once

class QWidget;

namespace veldomark::app {

struct Workspace;

void RegisterLayoutDialog(Workspace& workspace, QWidget& parent);

}  // namespace veldomark::app
