// The dialog that puts the documents of a merge in order and names the new one.
#pragma once

class QWidget;

namespace veldomark::app {

struct Workspace;

void RegisterMergeDialog(Workspace& workspace, QWidget& parent);

}  // namespace veldomark::app
