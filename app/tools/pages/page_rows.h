// The rows of the page commands: the clipboard, moves, structure and transformations of the pages.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

class PageManager;

/// The commands act on the page manager's targets; their dialogs are registered with the workspace's options.
void RegisterPageCommands(const WindowParts& parts, PageManager& manager);

}  // namespace veldomark::app
