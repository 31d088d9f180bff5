// How the facade's form families find a field by its index. Only for the sources of this folder.
#pragma once

#include <type_traits>

#include "engine/api/facade_state.h"
#include "engine/api/forwarding.h"
#include "engine/content/forms/form.h"

namespace veldomark {

/// Whether a method takes kid indexes as well as positions in the list of fields.
enum class KidIndexes { kTaken, kRefused };

/// Null when the selected document has no such field.
TPDFField* FieldByIndex(const FacadeState& state, int index, KidIndexes kids = KidIndexes::kTaken);
bool IsKidIndex(int index);
/// The kid's number, from 1, in a kid index.
int KidNumberOf(int index);
/// 0 when the two cannot be packed into one number.
int MakeKidIndex(int field_index, int kid_number);

/// What `read` makes of the field; a zero or an empty text when there is none.
template <class Reader>
auto ReadField(const FacadeState& state, int index, Reader read, KidIndexes kids = KidIndexes::kTaken) {
  TPDFField* field = FieldByIndex(state, index, kids);
  return field ? read(*field) : std::invoke_result_t<Reader, TPDFField&>();
}

/// Marks the document as changed and applies `change`. The result is that of `change`, or 1 when it has none; 0 when
/// there is no such field.
template <class Change>
int ChangeField(const FacadeState& state, int index, Change change, KidIndexes kids = KidIndexes::kTaken) {
  TPDFField* field = FieldByIndex(state, index, kids);
  if (!field) return 0;
  state.ChangeDocument();
  if constexpr (std::is_void_v<std::invoke_result_t<Change, TPDFField&>>) {
    change(*field);
    return 1;
  } else {
    return change(*field);
  }
}

/// Gives a form without fonts the document's first one; Helvetica is added and selected when there is none either.
void EnsureFormFont(TZaltoPDF& engine, FacadeState& state, TPDFForm& form);
/// Adds Helvetica to the document and to the form, and selects it.
void AddHelveticaToForm(TZaltoPDF& engine, FacadeState& state, TPDFForm& form);

}  // namespace veldomark
