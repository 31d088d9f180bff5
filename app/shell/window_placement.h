// The main window's place on the screen, from one run to the next.
#pragma once

#include "app/model/settings/settings.h"

class QWidget;

namespace veldomark::app {

/// A place that is on no screen any more is brought back to the main one.
void RestorePlacement(QWidget& window, const WindowPlacement& placement);
WindowPlacement PlacementOf(const QWidget& window);

}  // namespace veldomark::app
