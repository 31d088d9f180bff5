// Laying out one page of the engine's selected document: its new sheet, its content moved and turned onto it, its
// background and its boxes. The engine works in the user's unit throughout.
#pragma once

#include "app/model/util/integer_list.h"
#include "app/model/util/units.h"
#include "app/tools/layout/background_layer.h"
#include "app/tools/layout/layout_settings.h"

namespace veldomark::app {

/// What lasts from the first laid-out page of a document to the next document.
struct LayoutRun {
  LayoutMode mode = LayoutMode::kLayout;
  Unit unit = Unit::kPoints;
  std::optional<BackgroundShading> shading;
};

/// The settings that a dialog starts from: the defaults, with the size, rotation, boxes and background of `page`.
LayoutSettings LoadPageSettings(TZaltoPDF& engine, int page, Unit unit);

/// The first of `pages` on which the margins of `settings` leave a box no room, in the run's mode: the new sheet's
/// size for a layout, each page's own for its boxes.
std::optional<int> PageWithoutRoomForBoxes(TZaltoPDF& engine, const TIntegerList& pages, const LayoutSettings& settings,
                                           LayoutMode mode);

/// Applies what the run's mode offers of `settings` to `page`. The annotations, links and fields stay on the page,
/// moved with its content. False, with the page as it was, when the content could not be captured or the margins
/// leave no box.
bool LayoutPage(TZaltoPDF& engine, int page, const LayoutSettings& settings, LayoutRun& run);

}  // namespace veldomark::app
