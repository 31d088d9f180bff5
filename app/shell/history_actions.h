// The rows that go back through a document's changes.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

void RegisterHistoryActions(const WindowParts& parts);

}  // namespace veldomark::app
