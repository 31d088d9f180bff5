// Flattening pages after asking what to flatten.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

/// Asks for the `FlattenSettings` to use, proposing the saved ones, saves the answer and flattens `pages` with it.
bool AskAndFlattenPages(Workspace& workspace, TDocItem& document, const TIntegerList& pages);

}  // namespace veldomark::app
