/*
 * Registers the viewer's pointer modes in two steps: first a factory for each mode, which builds
 * the interaction that handles the pointer, then the action row that lets the user choose it. The
 * two halves are joined by the mode's id alone, so both must use the same string. The interactions
 * share the views' pointer objects and a menu built by one common lambda.
 */
#include "app/viewer/commands/commands.h"
#include "app/viewer/interaction/viewer_interactions.h"

namespace veldomark::app {

void RegisterModeCommands(const ViewerParts& parts) {
  // The modes are one choice with the page manager, which shows in place of the page view. Browsing comes first, so
  // that every view starts with it.
  ViewerModes& modes = parts.views.Modes();
  SettingsStore& settings = parts.workspace.settings;
  PointerObjects& objects = parts.views.Objects();
  // The marked object's menu: its editing command goes to the editor, or to the bookmarks for a bookmark.
  const auto menu = [&objects, &modes, &actions = parts.actions] {
    return ObjectMenu(objects, modes, "EditorSelect", [&actions] { actions.Run("BookmarkManager"); });
  };
  modes.Add("ModeViewerMove", [&objects, menu] { return std::make_unique<BrowseInteraction>(objects, menu()); });
  // The zoom interaction gets no pointer objects, and the command for object details is disabled
  // while this mode is chosen; it tests for this id by name.
  modes.Add("ModeViewerZoom", [menu] { return std::make_unique<ZoomInteraction>(menu()); });
  modes.Add("ModeViewerSelect", [&objects, menu] { return std::make_unique<SelectInteraction>(objects, menu()); });
  modes.Add("ModeViewerPickColor",
            [&settings, menu] { return std::make_unique<PickColorInteraction>(settings, menu()); });

  // The rows state only how a mode looks and where it appears. They are passed through modes.Row,
  // because no run or checked function is given here.
  parts.actions.Add(modes.Row({.id = "ModeViewerMove",
                               .caption = Msg("Visualiser"),
                               .hint = Msg("Naviguer dans le document"),
                               .icon = Icon("hand"),
                               .shortcuts = "Ctrl+Alt+N",
                               .places = {{kModesGroup}}}));
  // Unlike the other three, this row names no place in the group of modes.
  parts.actions.Add(modes.Row({.id = "ModeViewerZoom",
                               .caption = Msg("Sélection"),
                               .hint = Msg("Zoom de la zone sélectionnée"),
                               .icon = Icon("zoom-area"),
                               .shortcuts = "Ctrl+Alt+Z"}));
  parts.actions.Add(modes.Row({.id = "ModeViewerSelect",
                               .caption = Msg("Sélectionner"),
                               .hint = Msg("Sélectionner des objets"),
                               .icon = Icon("select-object"),
                               .shortcuts = "Ctrl+Alt+S",
                               .places = {{kModesGroup}}}));
  parts.actions.Add(modes.Row({.id = "ModeViewerPickColor",
                               .caption = Msg("Pipette"),
                               .hint = Msg("Capture de la couleur sous le curseur"),
                               .icon = Icon("pick-color"),
                               .shortcuts = "Ctrl+Alt+P",
                               .places = {{kModesGroup}}}));
}

}  // namespace veldomark::app
