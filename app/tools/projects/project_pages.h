// The file menu's pages that open projects: a recent one, or one chosen in the file dialog.
#pragma once

#include <memory>

#include "app/ui/window_parts.h"

namespace veldomark::app {

class TProjectCommands;

void RegisterProjectPages(const WindowParts& parts, const std::shared_ptr<TProjectCommands>& commands);

}  // namespace veldomark::app
