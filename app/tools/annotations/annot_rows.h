// The rows of the annotation and form-field commands.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

class PageManager;

/// The commands act on the page manager's targets in the active document.
void RegisterAnnotCommands(const WindowParts& parts, PageManager& manager);
void RegisterFieldCommands(const WindowParts& parts, PageManager& manager);

}  // namespace veldomark::app
