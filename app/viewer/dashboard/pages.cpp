/*
 * Fills the dashboard with its pages and holds helpers for them: sort commands backed by one
 * setting, captions for values, and the jump to an object on a page.
 */
#include "app/viewer/dashboard/pages.h"

#include "app/model/util/text.h"

namespace veldomark::app {

void AddDashboardPages(const ViewerParts& parts, Dashboard& dashboard) {
  dashboard.AddPage(MakeThumbnailsPage(parts));
  dashboard.AddPage(MakePropertiesPage(parts));
  dashboard.AddPage(MakeSecurityPage(parts));
  dashboard.AddPage(MakeFormFieldsPage(parts));
  dashboard.AddPage(MakeCommentsPage(parts));
  dashboard.AddPage(MakeBookmarksPage(parts));
  dashboard.AddPage(MakeAttachmentsPage(parts));
  dashboard.AddPage(MakeLayersPage(parts));
}

ActionIds RegisterSortCommands(const ViewerParts& parts, int DashboardSettings::*setting,
                               std::initializer_list<SortCommand> commands) {
  SettingsStore& settings = parts.workspace.settings;
  ActionIds ids;
  for (const SortCommand& command : commands) {
    // Taken before the identifier is added, so the first command gets 0 and the next 1. The number
    // goes into the settings: a command inserted in the middle would change the meaning of a
    // stored choice.
    const int mode = std::ssize(ids);
    ids.push_back(command.id);
    parts.actions.Add(
        {.id = command.id,
         .caption = command.caption,
         .icon = command.icon,
         .enabled = parts.When(),
         .checked = [=, &settings] { return settings->dashboard.*setting == mode; },
         .run = [=, &settings] { settings.Change([&](Settings& all) { all.dashboard.*setting = mode; }); }});
  }
  return ids;
}

QString ListCaption(const QString& value) {
  constexpr int kLongestCaption = 30;
  return value.isEmpty() ? Tr("(Vide)") : ShortenWithEllipsis(value, kLongestCaption);
}

// Pages count from 1 here and in SetPage but from 0 in SetHighlight, so page 3 is highlighted as
// 2. Nothing happens without an active view that has pages.
void ShowObject(const ViewerParts& parts, int page, const Quad& corners) {
  PageView* view = parts.views.Active();
  if (!view) return;
  view->SetPage(page);
  view->SetHighlight(page - 1, corners.Widened(1), true);
}

}  // namespace veldomark::app
