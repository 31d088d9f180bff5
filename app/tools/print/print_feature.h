// Printing, as a feature of the main window.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

class PageManager;

/// In the page manager, the selected cards may be printed.
void RegisterPrinting(const WindowParts& parts, PageManager& manager);

}  // namespace veldomark::app
