// The editor as a feature of the main window: its mode among the viewer's.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

class DocumentViews;

void RegisterEditor(const WindowParts& parts, DocumentViews& views);

}  // namespace veldomark::app
