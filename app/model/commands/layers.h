// Showing and hiding the optional content of a document.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

/// `index` counts from 0 in the layers summary. This is a change of the document, though one that every reader may
/// make.
void SetLayerVisible(Workspace& workspace, TDocItem& document, int index, bool visible);
/// Shows or hides every layer, in one change.
void SetAllLayersVisible(Workspace& workspace, TDocItem& document, bool visible);

}  // namespace veldomark::app
