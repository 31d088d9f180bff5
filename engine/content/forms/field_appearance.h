// The normal appearance streams of a field's widgets. For the states of check boxes and radio buttons, see
// check_appearance.h.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/forms/field.h"

namespace veldomark {

/// Draws every widget of the field that has an area. The states of check boxes and radio buttons stay as they are.
void UpdateAppearanceStream(TPDFField& field);
/// The same for one of those widgets.
void UpdateAppearanceStream(TPDFField& field, TPDFDictionary& widget);

/// Whether a viewer draws the widget anew rather than show what it has: it has no appearance, or an empty one, and the
/// field has a value, or the form leaves the drawing to viewers. For fields other than check boxes, radio buttons and
/// signatures.
bool NeedsNewAppearance(TPDFField& field, const TPDFDictionary& widget);

/// Ends a change: draws the field again, unless it is a signature or the form leaves the drawing to viewers.
void RefreshAppearance(TPDFField& field);
/// Ends a change of size, rotation, border or colour, which also has the states of a styled check drawn again.
void RefreshLook(TPDFField& field);

/// Of the field, its widgets and its descendants, except the buttons of a group.
void RemoveAppearanceStream(TPDFField& field);

// These two do nothing unless the field is a signature field.

/// The image fills the widget.
void SetSignatureImage(TPDFField& field, TPDFIndRef* image);
/// `font`, which may be null, is what the content knows by `font_name`.
void SetCustomAppearance(TPDFField& field, std::string content, TPDFIndRef* font, std::string_view font_name);

}  // namespace veldomark
