// Protection of documents, as a feature of the main window.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterProtection(const WindowParts& parts);

}  // namespace veldomark::app
