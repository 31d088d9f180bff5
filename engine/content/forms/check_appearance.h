// The on and off appearances of check boxes and radio buttons.
#pragma once

#include "engine/content/forms/field.h"

namespace veldomark {

enum class TPDFFormFieldCheckStyle { kCross, kCheck, kCircle, kXPCheck, kXPRadio, kDiamond, kSquare, kStar, kNone };
enum class TPDFFormFieldCheckPosition { kLeft, kCenter, kRight };

/// What the caption of the widget, or else of the first kid, stands for. Without a caption, a check box shows a check
/// and a radio button a dot.
TPDFFormFieldCheckStyle GetCheckStyle(const TPDFField& field);

/// Draws both states of each widget, which keep their names, and records the style in its caption. False, changing
/// nothing, for a field of another type.
bool SetCheckStyle(TPDFField& field, TPDFFormFieldCheckStyle style, TPDFFormFieldCheckPosition position);

/// Draws them again in the widget's present size and colours, if its caption names a style.
void RedrawCheckAppearances(TPDFField& field);

/// Draws a widget whose state has no appearance (none at all, or none for the state it shows), on or off, from its
/// colours and caption, as a viewer would that makes its own appearances. A kid that does not say which of its states
/// it shows keeps what it has.
void SupplyMissingMark(TPDFField& field, TPDFDictionary& widget);

}  // namespace veldomark
