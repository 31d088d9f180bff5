// The page layout, background and page-box commands.
#pragma once

#include "app/model/workspace.h"
#include "app/tools/layout/layout_settings.h"

namespace veldomark::app {

/// What the dialog edits: the mode it was opened in and one set of settings for all the picked pages.
struct LayoutRequest {
  LayoutMode mode = LayoutMode::kLayout;
  LayoutSettings settings;
  Unit unit = Unit::kPoints;
  DocumentId document;  ///< The one whose picked pages the dialog previews, from the first on.
  TIntegerList pages;
};

bool CanLayoutPages(const TDocItem& document);

/// Lays out `pages` of `document`. Every page that was changed is recorded, also after a failure or a cancel. When no
/// page keeps a background, the document's background group goes too.
bool LayoutPages(Workspace& workspace, TDocItem& document, const TIntegerList& pages, const LayoutRequest& request);

/// Starts the dialog from the first of `pages`, and lays them out with what it gives.
bool AskAndLayoutPages(Workspace& workspace, TDocItem& document, const TIntegerList& pages, LayoutMode mode);

}  // namespace veldomark::app
