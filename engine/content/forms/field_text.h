// Lays out what a text field, push button or choice field says.
#pragma once

#include "engine/content/forms/field.h"
#include "engine/content/forms/widget_canvas.h"

namespace veldomark {

/// The number of cells over which the field's text is spread; 0 when it is not.
int CombCells(const TPDFField& field);

/// Draws the value, caption or options inside the border that the canvas has drawn. A field without a usable font is
/// given Helvetica, and a list box is scrolled to its selection.
void DrawFieldText(WidgetCanvas& canvas, TPDFField& field, const TPDFDictionary& widget);

}  // namespace veldomark
