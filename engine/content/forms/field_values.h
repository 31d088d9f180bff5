// The value and the default value of a field, as text: a state's name for check boxes and radio buttons, and the export
// values, with carriage returns between them, for choice fields. A widget's value is that of its field.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/forms/field.h"

namespace veldomark {

class TPDFForm;

std::u16string GetValue(const TPDFField& field);
/// Refreshes the field. A choice field that is not editable loses its value when no line of `value` is an option.
void SetValue(TPDFField& field, std::u16string_view value, TextStringOptions options = {});

std::u16string GetDefaultValue(const TPDFField& field);
void SetDefaultValue(TPDFField& field, std::u16string_view value, TextStringOptions options = {});

/// Sets the value of every field with that full title; false when there is none.
bool SetFormFieldByTitle(TPDFForm& form, std::u16string_view title, std::u16string_view value);

/// 0 for no limit.
int GetMaxLen(const TPDFField& field);
/// Cuts a text field's value that is longer.
void SetMaxLen(TPDFField& field, int length);

/// `key` is "RV", the rich text, or "DS", its default style; any other is neither read nor written.
std::u16string GetRichTextValue(const TPDFField& field, std::u16string_view key);
void SetRichTextValue(TPDFField& field, std::u16string_view key, std::u16string_view text);

/// The text with each line end as one carriage return.
std::u16string WithCarriageReturns(std::u16string_view text);

}  // namespace veldomark
