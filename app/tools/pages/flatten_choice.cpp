#include "app/tools/pages/flatten_choice.h"

#include "app/tools/pages/page_commands.h"

namespace veldomark::app {

bool AskAndFlattenPages(Workspace& workspace, TDocItem& document, const TIntegerList& pages) {
  if (!CanFlattenPages(document)) return false;
  FlattenSettings what = workspace.settings->flatten;
  if (!workspace.options.Ask(what)) return false;
  workspace.settings.Change([&](Settings& all) { all.flatten = what; });
  workspace.settings.Save(SettingsGroup::kFlatten);
  return FlattenPages(workspace, document, pages, what);
}

}  // namespace veldomark::app
