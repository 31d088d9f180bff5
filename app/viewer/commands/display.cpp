/*
 * Adds the commands for full screen, the magnifier and the details of objects under the pointer.
 * Full screen has several ways in and out, namely its toggle, Esc, a document's requested page
 * mode and the loss of the active document, and they all pass through SetFullScreen. The window's
 * own state is the only record of the mode, so no separate flag has to be kept in step.
 */
#include "app/ui/ribbon/ribbon.h"
#include "app/viewer/commands/commands.h"
#include "app/viewer/magnifier_form.h"

namespace veldomark::app {
namespace {

/// The dashboard and the tab strip follow the window's state by themselves.
void SetFullScreen(const ViewerParts& parts, bool on) {
  if (parts.window.isFullScreen() == on) return;
  parts.ribbon.setHidden(on);
  // Changes one flag and keeps the others, so a maximised window is still maximised after full
  // screen.
  parts.window.setWindowState(parts.window.windowState().setFlag(Qt::WindowFullScreen, on));
  parts.actions.ScheduleRefresh();
}

void RegisterFullScreen(const ViewerParts& parts) {
  const auto is_on = [&window = parts.window] { return window.isFullScreen(); };
  parts.actions.Add({.id = "ViewerFullScreen",
                     .caption = Msg("Plein écran"),
                     .icon = Icon("full-screen"),
                     .shortcuts = "F11",
                     .places = {{kDisplayGroup}},
                     .quick_access = 6,
                     .enabled = [parts, is_on] { return parts.WhenViewing()() || is_on(); },
                     .checked = is_on,
                     .run = [parts, is_on] { SetFullScreen(parts, !is_on()); }});
  // Enabled in full screen alone, and given no caption or place: it exists for its shortcut.
  parts.actions.Add({.id = "ViewerLeaveFullScreen", .shortcuts = "Esc", .enabled = is_on, .run = [parts] {
                       SetFullScreen(parts, false);
                     }});
  // With no document left to show, the window leaves full screen and the ribbon comes back.
  QObject::connect(&parts.views, &DocumentViews::ActiveChanged, [parts] {
    if (!parts.workspace.documents.Active()) SetFullScreen(parts, false);
  });
  QObject::connect(&parts.views, &DocumentViews::PageModeRequested, [parts](PageMode mode) {
    // Other modes are ignored, so a request can enter full screen but not end it.
    if (mode == PageMode::kFullScreen) SetFullScreen(parts, true);
  });
}

}  // namespace

void RegisterDisplayCommands(const ViewerParts& parts) {
  RegisterFullScreen(parts);
  auto* magnifier = new TMagnifierForm(parts);
  parts.actions.Add({.id = "ViewerMagnifier",
                     .caption = Msg("Loupe"),
                     .icon = Icon("magnifier"),
                     .places = {{kDisplayGroup, ButtonStyle::kSmall}},
                     .enabled = parts.WhenViewing(),
                     .checked = [magnifier] { return magnifier->isVisible(); },
                     .run = [magnifier] { magnifier->Toggle(); }});
  // The lambdas below refer to the views' own object, not to this local name, so they stay valid
  // after the function returns.
  PointerObjects& objects = parts.views.Objects();
  parts.actions.Add({.id = "ViewerObjectHint",
                     .caption = Msg("Détails objets"),
                     .hint = Msg("Afficher les détails des objets sous le curseur"),
                     .icon = Icon("objects"),
                     .places = {{kDisplayGroup, ButtonStyle::kSmall}},
                     .enabled = parts.WhenViewing(
                         [&views = parts.views](const PageView&) { return !views.Modes().IsChosen("ModeViewerZoom"); }),
                     .checked = [&objects] { return objects.HintsShown(); },
                     .run = [&objects] { objects.SetHintsShown(!objects.HintsShown()); }});
}

}  // namespace veldomark::app
