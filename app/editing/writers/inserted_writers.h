// The writers of each kind of new object, which the creators of object_creator.h call, and what they share.
#pragma once

#include "app/editing/properties/dash_text.h"
#include "app/editing/writers/object_creator.h"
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

/// The first two dash lengths of a dashed border; none otherwise.
DashLengths DashesOf(const AppearanceSettings& look);

/// A form field of codes 20 to 27, with its choices or buttons; its index is the outcome's.
InsertOutcome WriteField(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look);
/// A vector shape, an arrow's outline or free-hand strokes.
InsertOutcome WriteShape(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look);
/// Draws the barcode of the request as vector paths, turned by the block's angle in quarters.
InsertOutcome WriteBarcode(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look);

}  // namespace veldomark::app
