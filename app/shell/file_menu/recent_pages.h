// The file menu's pages of recent documents and recent folders.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterRecentPages(const WindowParts& parts);

}  // namespace veldomark::app
