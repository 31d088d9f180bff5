/*
 * Builds the appearance part of the main window: first the icons, then the editor, then the
 * appearance bar and the assistance group. The editor sits in a holder owned by the window, and
 * the caller gets a reference to it. A separate helper ties the visibility of a reset's ribbon
 * buttons to its command.
 */
#include "app/editor/palette/palette_feature.h"

#include <QAction>
#include <QObject>

#include "app/editor/palette/appearance_editor.h"
#include "app/ui/action_table.h"
#include "app/ui/icon_table.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/ribbon/ribbon_button.h"
#include "app/ui/window_parts.h"

namespace veldomark::app {
namespace {

constexpr IconRow kPaletteIcons[] = {
    {"editor-rulers", "measure"},
    {"editor-snap-grid", "snap-grid-guide-intersections"},
    {"editor-grid-size", "view-grid"},
    {"keep-ratio", "link"},
    {"palette-back-color", "format-fill-color"},
    {"palette-border-color", "format-stroke-color"},
    {"palette-border-style", "format-border-style"},
    {"palette-border-width", "draw-line"},
    {"palette-choice", "view-list-details"},
    {"palette-fill", "object-fill"},
    {"palette-insert-keep", "list-add"},
    {"palette-no-fill", "format-border-set-none"},
    {"palette-style", "draw-brush"},
    {"palette-text-color", "format-text-color"},
    {"palette-text-size", "format-font-size-more"},
};

/// Lives as long as the window that it is a child of.
class AppearanceEditorHolder : public QObject {
 public:
  AppearanceEditorHolder(const WindowParts& parts, DocumentViews& views, AppearanceModel& model)
      : QObject(&parts.window), editor(parts.workspace, views, model) {}
  AppearanceEditor editor;
};

}  // namespace

// The command must exist before this call; with an unknown id nothing is connected. The buttons
// are searched again at each refresh of the table, so those added to the ribbon later follow too.
void ShowResetOnlyWhenEnabled(const WindowParts& parts, std::string_view id) {
  QAction* reset = parts.actions.Find(id);
  if (!reset) return;
  Ribbon& ribbon = parts.ribbon;
  QObject::connect(&parts.actions, &ActionTable::Refreshed, reset, [&ribbon, reset] {
    for (RibbonButton* button : ribbon.findChildren<RibbonButton*>()) {
      if (button->defaultAction() == reset) button->setVisible(reset->isEnabled());
    }
  });
}

AppearanceEditor& RegisterAppearance(const WindowParts& parts, DocumentViews& views, AppearanceModel& model) {
  AddIcons(kPaletteIcons);
  // The window, as QObject parent, deletes the holder, so the returned reference must not be used
  // after the window is gone.
  auto* holder = new AppearanceEditorHolder(parts, views, model);
  RegisterAppearanceBar(parts, holder->editor);
  RegisterEditorAssistance(parts, views);
  return holder->editor;
}

}  // namespace veldomark::app
