// The file menu's pages of the exports and extractions, each over the documents checked in its list, and its item
// that optimises documents for the web.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterExportPages(const WindowParts& parts);

}  // namespace veldomark::app
