// The rows of the help tab's web links and updates.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterWebServices(const WindowParts& parts);

}  // namespace veldomark::app
