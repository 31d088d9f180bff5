// The parts of writing a new object that the barcode writer shares with the others.
#pragma once

#include "app/editing/object_creator.h"
#include "app/model/util/colors.h"

namespace veldomark::app {

inline bool HasColor(const QColor& color) { return color.isValid(); }

/// Hands a colour to one of the engine's setters as red, green and blue; no colour is black.
template <typename Setter>
void SetColor(const QColor& color, Setter&& set) {
  const RgbColor rgb = SplitColorRGB(HasColor(color) ? color : QColor(Qt::black));
  set(rgb.red, rgb.green, rgb.blue);
}

inline InsertOutcome Written(bool ok, int index = -1) { return {ok, ok ? index : -1, {}}; }

/// Draws the barcode of the request as vector paths, turned by the block's angle in quarters.
InsertOutcome WriteBarcode(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look);

}  // namespace veldomark::app
