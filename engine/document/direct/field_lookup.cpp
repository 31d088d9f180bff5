#include "engine/document/direct/field_lookup.h"

#include "engine/content/forms/field.h"
#include "engine/core/inheritance.h"
#include "engine/core/visited_set.h"
#include "engine/document/metadata/catalog.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

void CollectNamedFields(TPDFDictionary* field, VisitedSet& visited, std::vector<TPDFDictionary*>& fields) {
  const auto level = visited.EnterOnce(field);
  if (!level || !field->Find<TPDFString>("T")) return;
  fields.push_back(field);
  for (TPDFDictionary* kid : KidsOf(*field)) CollectNamedFields(kid, visited, fields);
}

}  // namespace

std::vector<TPDFDictionary*> TopLevelFields(TPDFDocument& document) {
  const TPDFDictionary* form = FindAcroForm(document);
  return form ? IndirectDictionariesOf(*form, "Fields") : std::vector<TPDFDictionary*>();
}

std::vector<TPDFDictionary*> NamedFields(TPDFDocument& document) {
  std::vector<TPDFDictionary*> fields;
  VisitedSet visited;
  for (TPDFDictionary* field : TopLevelFields(document)) CollectNamedFields(field, visited, fields);
  return fields;
}

TPDFDictionary* FindField(TPDFDocument& document, std::u16string_view full_name) {
  for (TPDFDictionary* field : NamedFields(document)) {
    if (GetFieldName(*field) == full_name) return field;
  }
  return nullptr;
}

std::u16string GetFieldName(const TPDFDictionary& field) {
  std::u16string name;
  VisitedSet visited;
  for (const TPDFDictionary* node = &field; visited.Add(node); node = node->Find<TPDFDictionary>("Parent")) {
    const std::u16string part = node->TextValue("T");
    if (!part.empty()) name.insert(0, node == &field ? part : part + u'.');
  }
  return name;
}

std::u16string GetFieldValue(const TPDFDictionary& field) {
  TPDFObject* value = FindInheritedValue(&field, "V");
  return As<TPDFName>(value) ? AnsiToWide(NameOf(value)) : TextOf(value);
}

}  // namespace veldomark
