/*
 * Turns a request to flatten pages into a run with the user's answer: a refused document or a
 * cancelled question ends it before the settings are saved or a page is touched.
 */
#include "app/tools/pages/flatten_choice.h"

#include "app/tools/pages/page_commands.h"

namespace veldomark::app {

bool AskAndFlattenPages(Workspace& workspace, TDocItem& document, const TIntegerList& pages) {
  if (!CanFlattenPages(document)) return false;
  FlattenSettings what = workspace.settings.Of<FlattenSettings>();
  if (!workspace.options.Ask(what)) return false;
  workspace.settings.ChangeOf<FlattenSettings>([&](FlattenSettings& saved) { saved = what; });
  workspace.settings.SaveOf<FlattenSettings>();
  return FlattenPages(workspace, document, pages, what);
}

}  // namespace veldomark::app
