// The rows of the protection commands.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterSecurityCommands(const WindowParts& parts);

}  // namespace veldomark::app
