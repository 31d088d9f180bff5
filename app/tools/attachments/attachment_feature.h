// The files attached to documents, as a feature of the main window.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterAttachments(const WindowParts& parts);

}  // namespace veldomark::app
