// The dialog that gathers and orders the image files that are to become pages, with a preview of the chosen one.
#pragma once

class QWidget;

namespace veldomark::app {

struct Workspace;

void RegisterImportDialog(Workspace& workspace, QWidget& parent);

}  // namespace veldomark::app
