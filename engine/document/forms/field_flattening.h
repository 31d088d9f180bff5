// Turning fields into page content. Pages look afterwards as they did on the screen: hidden widgets leave no trace.
#pragma once

namespace veldomark {

class TPDFDocument;
class TPDFField;

enum class FlattenMode {
  kAsShown,  ///< Only a value that has no appearance, or one that viewers are told not to trust, is drawn first.
  kRedrawn,  ///< Text fields, push buttons and choice fields are drawn anew.
};

/// Flattens and deletes a field with its descendants, or one widget of a field.
void FlattenField(TPDFDocument& document, TPDFField& field, FlattenMode mode);

/// Flattens every field and removes the form. False when there is none.
bool FlattenAllFormFields(TPDFDocument& document);

}  // namespace veldomark
