// The file menu's pages of projects: reopening a recent one, opening one, and saving, protecting and closing the
// current one.
#pragma once

#include <memory>

#include "app/ui/window_parts.h"

namespace veldomark::app {

class TProjectCommands;

void RegisterProjectPages(const WindowParts& parts, const std::shared_ptr<TProjectCommands>& commands);

}  // namespace veldomark::app
