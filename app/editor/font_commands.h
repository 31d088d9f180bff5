// The main window's font command: a gallery of the kinds of font that can be added to the active document.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterFontCommands(const WindowParts& parts);

}  // namespace veldomark::app
