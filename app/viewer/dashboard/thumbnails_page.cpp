/*
 * Makes the dashboard page that holds the thumbnails of the open documents, one view for each in a
 * stack, and the commands that change their grid. The stack listens to the document views: a new
 * view is added when it is created and brought to the front when its document becomes active. The
 * grid commands write to the settings and serve both as the page's buttons and as its context
 * menu.
 */
#include <QMenu>
#include <QStackedWidget>

#include "app/viewer/dashboard/pages.h"

namespace veldomark::app {
namespace {

// Registers the commands and gives their identifiers in the order of the menu.
ActionIds RegisterThumbnailsLayout(const ViewerParts& parts) {
  SettingsStore& settings = parts.workspace.settings;
  ActionIds ids;
  // Adds a command that changes one count by `step`. It is enabled while the result is at least 1:
  // with one column, removing gives 0 and is refused, while adding gives 2.
  const auto add = [&](std::string_view id, Msg caption, Icon icon, int ViewerSettings::*count, int step) {
    ids.push_back(id);
    parts.actions.Add({.id = id,
                       .caption = caption,
                       .icon = icon,
                       .enabled = [=, &settings] { return settings->viewer.*count + step >= 1; },
                       .run = [=, &settings] { settings.Change([&](Settings& all) { all.viewer.*count += step; }); }});
  };
  add("DashboardThumbsColumnAdd", Msg("Ajouter une &colonne"), Icon("column-add"), &ViewerSettings::thumbs_cols, 1);
  add("DashboardThumbsColumnRemove", Msg("Retirer une co&lonne"), Icon("column-remove"), &ViewerSettings::thumbs_cols,
      -1);
  add("DashboardThumbsRowAdd", Msg("Ajouter une &ligne"), Icon("row-add"), &ViewerSettings::thumbs_rows, 1);
  add("DashboardThumbsRowRemove", Msg("Retirer une lig&ne"), Icon("row-remove"), &ViewerSettings::thumbs_rows, -1);

  // Has to come before the command is added, which takes its identifier from the end of the list.
  ids.insert(ids.end(), {kMenuSeparator, "DashboardThumbsResetLayout"});
  parts.actions.Add(
      {.id = ids.back(), .caption = Msg("&Initialiser la mise en page"), .icon = Icon("reset"), .run = [parts] {
         if (!parts.ConfirmReset(Tr("de mise en page par les paramètres par défaut ?"))) return;
         // Both counts go back to those of a fresh ViewerSettings in a single change, so the
         // defaults are written in one place.
         parts.workspace.settings.Change([](Settings& all) {
           all.viewer.thumbs_cols = ViewerSettings().thumbs_cols;
           all.viewer.thumbs_rows = ViewerSettings().thumbs_rows;
         });
       }});
  return ids;
}

}  // namespace

DashboardPage MakeThumbnailsPage(const ViewerParts& parts) {
  const ActionIds tools = RegisterThumbnailsLayout(parts);
  auto* stack = new QStackedWidget;
  // DocumentViews emits Created before ActiveChanged, so a view is in the stack by the time it is
  // to be made current.
  QObject::connect(&parts.views, &DocumentViews::Created, stack,
                   [stack](PageView&, ThumbnailsView& thumbnails) { stack->addWidget(&thumbnails); });
  // With no document active the stack stays on the view it has.
  QObject::connect(&parts.views, &DocumentViews::ActiveChanged, stack, [stack, &views = parts.views] {
    if (views.ActiveThumbnails()) stack->setCurrentWidget(views.ActiveThumbnails());
  });
  // Without this policy the stack would not emit the signal that opens the menu.
  stack->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(stack, &QWidget::customContextMenuRequested, [=](QPoint position) {
    QMenu menu(stack);
    parts.actions.FillMenu(menu, tools);
    menu.exec(stack->mapToGlobal(position));
  });
  // Has no `update`: the signals connected above keep the stack current.
  return {.id = kThumbnailsPage,
          .title = Msg("Vignettes"),
          .icon = Icon("thumbnails"),
          .content = stack,
          .page_mode = PageMode::kThumbnails,
          .tools = tools,
          .rolled = &DashboardSettings::thumbs_roll};
}

}  // namespace veldomark::app
