// The rows of the exports: galleries of formats on the conversion tab.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

class PageManager;

/// The exports act on the page manager's targets in the active document.
void RegisterExportCommands(const WindowParts& parts, PageManager& manager);

}  // namespace veldomark::app
