// The font, size and colour of a field's text. Each setter gives the field a default appearance of its own, and
// refreshes the field.
#pragma once

#include <string_view>

#include "engine/content/forms/default_appearance.h"
#include "engine/content/forms/field.h"
#include "engine/core/encodings/standard_fonts.h"

namespace veldomark {

/// The field's own or inherited string; failing that the widget's, and then the form's.
DefaultAppearance GetDefaultAppearance(const TPDFField& field, const TPDFDictionary& widget);
inline DefaultAppearance GetDefaultAppearance(const TPDFField& field) {
  return GetDefaultAppearance(field, field.AnnotDict());
}

std::string_view GetFontName(const TPDFField& field);

/// Selects one of the form's fonts, counted from 0. One out of range leaves the font as it is.
void SetFontIndex(TPDFField& field, int font_index);
/// The font is added to the form only when the field is drawn with it.
void SetStandardFont(TPDFField& field, TPDFStdFont font);
void SetFontSize(TPDFField& field, double size);
void SetFontColor(TPDFField& field, const FieldColor& color);

}  // namespace veldomark
