#include "app/viewer/commands/commands.h"

namespace veldomark::app {

void RegisterModeCommands(const ViewerParts& parts) {
  const auto add = [&](ActionRow row, TViewerMode mode) {
    // The modes are one choice with the page manager, which shows in place of the page view.
    row.enabled = parts.When();
    row.checked = parts.When(
        [mode, &views = parts.views](const PageView& view) { return !views.Instead() && view.Mode() == mode; });
    row.run = parts.OnView([mode, &views = parts.views](PageView& view) {
      views.ShowInstead(nullptr);
      view.SetMode(mode);
    });
    parts.actions.Add(std::move(row));
  };
  add({.id = "ModeViewerMove",
       .caption = Msg("Visualiser"),
       .hint = Msg("Naviguer dans le document"),
       .icon = Icon("hand"),
       .shortcuts = "Ctrl+Alt+N",
       .places = {{kModesGroup}}},
      TViewerMode::kMove);
  add({.id = "ModeViewerZoom",
       .caption = Msg("Sélection"),
       .hint = Msg("Zoom de la zone sélectionnée"),
       .icon = Icon("zoom-area"),
       .shortcuts = "Ctrl+Alt+Z"},
      TViewerMode::kZoom);
  add({.id = "ModeViewerPickColor",
       .caption = Msg("Pipette"),
       .hint = Msg("Capture de la couleur sous le curseur"),
       .icon = Icon("pick-color"),
       .shortcuts = "Ctrl+Alt+P",
       .places = {{kModesGroup}}},
      TViewerMode::kPickColor);
}

}  // namespace veldomark::app
