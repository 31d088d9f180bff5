/*
 * Adds the three page commands to the ribbon and registers the dialog that asks for their
 * settings. The commands share one enabling test and one run path and differ in their texts, icon
 * and LayoutMode. Both callbacks ask the page manager for the active document and target pages
 * when they are called, so they follow the current selection.
 */
#include "app/tools/layout/layout_feature.h"

#include "app/model/workspace.h"
#include "app/tools/layout/layout_dialog.h"
#include "app/tools/layout/layout_pages.h"
#include "app/tools/manager/page_manager.h"
#include "app/ui/action_table.h"
#include "app/ui/icon_table.h"

namespace veldomark::app {

void RegisterLayout(const WindowParts& parts, PageManager& manager) {
  constexpr RibbonGroupId kPagesGroup{RibbonTab::kLayout, 10, Msg("Pages")};
  constexpr IconRow kIcons[] = {{"page-layout", "page-simple"},
                                {"page-background", "fill-color"},
                                {"page-crop", "transform-crop"},
                                {"preview-grid", "grid-rectangular"},
                                {"keep-ratio", "link"}};
  AddIcons(kIcons);
  Workspace& workspace = parts.workspace;
  RegisterLayoutDialog(workspace, parts.window);
  struct Row {
    std::string_view id;
    Msg caption, hint;
    Icon icon;
    LayoutMode mode;
  };
  const Row rows[] = {
      {"PagesLayout", Msg("Mettre en page"), Msg("Mise en page de la sélection"), Icon("page-layout"),
       LayoutMode::kLayout},
      {"PagesBackground", Msg("Fond"), Msg("Fond de page de la sélection"), Icon("page-background"),
       LayoutMode::kBackground},
      {"PagesCrop", Msg("Recadrer"), Msg("Zones de pages de la sélection"), Icon("page-crop"), LayoutMode::kPageBoxes},
  };
  for (const Row& row : rows) {
    // The callbacks outlive this function: mode is copied out of the local row, while the
    // workspace and manager are held by reference and must exist as long as the actions do.
    parts.actions.Add({.id = row.id,
                       .caption = row.caption,
                       .hint = row.hint,
                       .icon = row.icon,
                       .places = {{kPagesGroup}},
                       .enabled =
                           [&manager] {
                             const TDocItem* active = manager.Active();
                             // The null test comes first because CanLayoutPages needs a document;
                             // without target pages the command stays disabled.
                             return active && CanLayoutPages(*active) && !manager.Targets().empty();
                           },
                       .run =
                           [&workspace, &manager, mode = row.mode] {
                             // The document is looked up afresh and tested again, since the
                             // enabling test may have run earlier.
                             if (TDocItem* active = manager.Active())
                               AskAndLayoutPages(workspace, *active, manager.Targets(), mode);
                           }});
  }
}

}  // namespace veldomark::app
