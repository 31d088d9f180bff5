/*
 * Registers the zoom commands and lays out their ribbon group, and converts between zoom
 * percentages and positions on a slider track. The commands act on the active view through OnView,
 * and the captions and ticks are read back from that view's layout, so no zoom is stored here. The
 * fit modes are registered first, and both the automatic zoom menu and the preset menu list them
 * by the same ids.
 */
#include <QMenu>

#include "app/ui/ribbon/ribbon.h"
#include "app/ui/widgets/parts.h"
#include "app/viewer/commands/commands.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kGroup{RibbonTab::kView, 20, Msg("Zoom")};
constexpr int kPresets[] = {10, 25, 50, 75, 100, 125, 150, 200, 300, 400, 800, 1200, 1600, 2400, 3200, 6400, 10000};
constexpr int kLargestPreset = 9999;  // What fits the zoom field.

int ZoomOf(const PageView& view) { return view.Layout().zoom_value; }

// The order must match the numeric values of TZoomMode, as RegisterFitModes picks each id by the
// value of its mode.
ActionIds FitModes() {
  return {"ViewerZoomOriginalSize", "ViewerZoomFitPage", "ViewerZoomFitWidth", "ViewerZoomFitHeight"};
}

void RegisterFitModes(const ViewerParts& parts) {
  const auto add = [&](TZoomMode mode, Msg caption, Icon icon) {
    parts.actions.Add({.id = FitModes()[static_cast<int>(mode)],
                       .caption = caption,
                       .icon = icon,
                       .enabled = parts.WhenViewing(),
                       .checked = parts.When([mode](const PageView& view) { return view.Layout().zoom_mode == mode; }),
                       .run = parts.OnView([mode](PageView& view) { view.SetZoomMode(mode); })});
  };
  add(TZoomMode::kOriginalSize, Msg("Taille originale"), Icon("zoom-original"));
  add(TZoomMode::kFitPage, Msg("Ajuster les pages"), Icon("zoom-fit-page"));
  add(TZoomMode::kFitWidth, Msg("Ajuster la largeur"), Icon("zoom-fit-width"));
  add(TZoomMode::kFitHeight, Msg("Ajuster la hauteur"), Icon("zoom-fit-height"));
  parts.actions.Add({.id = "ViewerZoomMode",
                     .caption = Msg("Zoom auto"),
                     .icon = Icon("zoom-fit-width"),
                     .places = {{kGroup}},
                     .menu = FitModes(),
                     .repeats = "ViewerZoomFitWidth",
                     .enabled = parts.WhenViewing()});
}

void FillPresets(QMenu& menu, const ViewerParts& parts) {
  for (const int preset : kPresets) {
    // Changes the last preset alone: it reads 10000% but sets 9999. The tick compares with the
    // capped value, or that entry could not be ticked.
    const int zoom = std::min(preset, kLargestPreset);
    AddRadioItem(menu, Format("%d%%", preset), parts.views.Active() && ZoomOf(*parts.views.Active()) == zoom,
                 parts.OnView([zoom](PageView& view) { view.SetZoomValue(zoom); }));
  }
  menu.addSeparator();
  parts.actions.FillMenu(menu, FitModes());
}

}  // namespace

// Three straight pieces that meet at their ends: positions 0 to 50 give 0 to 100%, 50 to 75 give
// 100 to 1000%, and 75 to 100 give 1000 to 10000%. Position 60, for instance, gives 36 * 60 - 1700
// = 460.
int ZoomOfTrackPosition(int position) {
  return position <= 50 ? 2 * position : position <= 75 ? 36 * position - 1700 : 360 * position - 26000;
}

// Inverts the pieces of ZoomOfTrackPosition, so a change to one needs the same change in the
// other. 460 leads back to 60, but rounding loses detail: 150 gives 51.4, hence 51, which stands
// for 136. Setting the zoom from a position that was itself derived from a zoom would therefore
// shift it.
int TrackPositionOfZoom(int zoom) {
  return RoundNearest(zoom <= 100 ? zoom / 2.0 : zoom <= 1000 ? (zoom + 1700) / 36.0 : (zoom + 26000) / 360.0);
}

void RegisterZoomCommands(const ViewerParts& parts) {
  RegisterFitModes(parts);
  parts.actions.Add({.id = "ViewerZoomMinus",
                     .caption = Msg("Réduire le zoom"),
                     .hint = Msg("Réduire le zoom (Ctrl+Minus)"),
                     .icon = Icon("zoom-out"),
                     .shortcuts = "Ctrl+-",
                     .enabled = parts.WhenViewing(),
                     .run = parts.OnView([](PageView& view) { view.StepZoom(-1); })});
  // Ctrl+= serves keyboards on which plus is the shifted equals key.
  parts.actions.Add({.id = "ViewerZoomPlus",
                     .caption = Msg("Augmenter le zoom"),
                     .hint = Msg("Augmenter le zoom (Ctrl+Plus)"),
                     .icon = Icon("zoom-in"),
                     .shortcuts = "Ctrl++; Ctrl+=",
                     .enabled = parts.WhenViewing(),
                     .run = parts.OnView([](PageView& view) { view.StepZoom(1); })});
  parts.actions.Add({.id = "ViewerZoomPreset",
                     .hint = Msg("Facteur de zoom"),
                     .fill_menu = [parts](QMenu& menu) { FillPresets(menu, parts); },
                     .enabled = parts.WhenViewing(),
                     .decorate =
                         [&views = parts.views](QAction& action) {
                           // The current zoom is the caption, with 100% standing in while no view
                           // is active.
                           action.setText(Format("%d%%", views.Active() ? ZoomOf(*views.Active()) : 100));
                         }});
  parts.ribbon.AddWidget(kGroup,
                         MakeRow({parts.Button("ViewerZoomMinus"),
                                  parts.NumberField(Msg("Facteur de zoom"), ZoomOf, &PageView::SetZoomValue, 100, "%"),
                                  parts.Button("ViewerZoomPlus"), nullptr},
                                 0));
  // RegisterFitModes gives this action no place of its own, so its separate button comes from
  // here.
  parts.ribbon.Place("ViewerZoomFitPage", {kGroup, ButtonStyle::kSmall});
  parts.ribbon.Place("ModeViewerZoom", {kGroup, ButtonStyle::kSmall});
}

}  // namespace veldomark::app
