// The rows that choose the language, the theme and the unit.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterPreferenceActions(const WindowParts& parts);

}  // namespace veldomark::app
