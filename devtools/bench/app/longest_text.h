// What the editor's benchmarks type into and drag: the longest text line of the edited page that may be changed.
#pragma once

#include "app/editor/editor_surface.h"

namespace veldomark::app {

/// Selects the longest editable text line of the edited page alone; stops the program when the page has none.
inline void SelectLongestText(EditorSurface& surface) {
  const auto& objects = surface.Edited()->objects.Objects();
  int best = -1;
  double longest = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (objects[i].kind != ObjectKind::kText || !objects[i].editable) continue;
    const Rect box = objects[i].corners.Box();
    if (box.x1 - box.x0 > longest) longest = box.x1 - box.x0, best = static_cast<int>(i);
  }
  if (best < 0) qFatal("No editable text on the page");
  surface.Selected().ClearSelection();
  surface.Selected().ToggleObjectSelection(best, false);
}

}  // namespace veldomark::app
