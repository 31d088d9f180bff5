// The file menu's pages of the exports and extractions, each over the documents checked in its list.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterExportPages(const WindowParts& parts);

}  // namespace veldomark::app
