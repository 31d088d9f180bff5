// The file menu's pages for making, opening, saving and closing documents.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterDocumentPages(const WindowParts& parts);

}  // namespace veldomark::app
