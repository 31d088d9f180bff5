// The rows that create, open, save and close documents, and that unlock them.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterDocumentActions(const WindowParts& parts);

}  // namespace veldomark::app
