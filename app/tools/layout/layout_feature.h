// The rows of the page layout, background and page-box commands, and their dialog.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

class PageManager;

void RegisterLayout(const WindowParts& parts, PageManager& manager);

}  // namespace veldomark::app
