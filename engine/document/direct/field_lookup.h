// Reads a form's fields straight from their dictionaries, without building the form's model.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

class TPDFDictionary;
class TPDFDocument;

std::vector<TPDFDictionary*> TopLevelFields(TPDFDocument& document);
/// Every field that has a name of its own, parents before their kids. A node without a name ends its branch.
std::vector<TPDFDictionary*> NamedFields(TPDFDocument& document);
/// The first field with that full name; null when there is none.
TPDFDictionary* FindField(TPDFDocument& document, std::u16string_view full_name);

/// The names of the field and its ancestors, joined by dots.
std::u16string GetFieldName(const TPDFDictionary& field);
/// The field's own or inherited value when that is a text or, as for a button, a name.
std::u16string GetFieldValue(const TPDFDictionary& field);

}  // namespace veldomark
