// The rows of the project commands.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterProjectCommands(const WindowParts& parts);

}  // namespace veldomark::app
