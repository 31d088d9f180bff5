// The merge command's row and dialog.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterMerge(const WindowParts& parts);

}  // namespace veldomark::app
