// The dialog that puts the documents of a merge in order and names the new one.
#pragma once

class QWidget;

namespace veldomark::app {

class DocumentViews;
struct Workspace;

/// The documents' tiles are those of the views.
void RegisterMergeDialog(Workspace& workspace, QWidget& parent, DocumentViews& views);

}  // namespace veldomark::app
