// The merge command's rows, dialog and file-menu page.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

/// The merge page's place among the file menu's creating pages.
inline constexpr int kMergePageOrder = 50;

class DocumentViews;

void RegisterMerge(const WindowParts& parts, DocumentViews& views);

}  // namespace veldomark::app
