// Flattening pages after asking what to flatten.
#pragma once

#include "app/model/workspace.h"
#include "app/tools/pages/flatten_settings.h"

namespace veldomark::app {

/// Burns in what `what` names: annotations other than widgets, form fields, and the content streams into one.
bool FlattenPages(Workspace& workspace, TDocItem& document, const TIntegerList& pages, const FlattenSettings& what);
/// Asks for the `FlattenSettings` to use, proposing the saved ones, saves the answer and flattens `pages` with it.
bool AskAndFlattenPages(Workspace& workspace, TDocItem& document, const TIntegerList& pages);

}  // namespace veldomark::app
