// The split command's row and dialog.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

class PageManager;

void RegisterSplit(const WindowParts& parts, PageManager& manager);

}  // namespace veldomark::app
