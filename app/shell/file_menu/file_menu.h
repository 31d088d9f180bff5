// The file menu as the ribbon's File tab shows it, with the pages of the shell itself.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

/// Makes the File tab open the menu, and adds the pages for documents, their properties, the preferences and the
/// program. Other features add theirs in their own registration.
void RegisterFileMenu(const WindowParts& parts);

}  // namespace veldomark::app
