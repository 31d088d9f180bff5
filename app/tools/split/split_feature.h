// The split command's row, dialog and file-menu page.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

class PageManager;

/// The split page's place among the file menu's creating pages.
inline constexpr int kSplitPageOrder = 40;

void RegisterSplit(const WindowParts& parts, PageManager& manager);

}  // namespace veldomark::app
