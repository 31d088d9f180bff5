// Flattening form fields, and their tab order.

#include "engine/api/form_support.h"
#include "engine/document/forms/field_flattening.h"
#include "engine/document/forms/tab_order.h"

namespace veldomark {
namespace {

// Kid indexes are accepted, and the lambda then gets the kid instead of its parent. ChangeField
// marks the document as changed before the lambda runs, so a field that is refused here for its
// type gives 0 but still leaves that mark.
int FlattenFieldWidgets(const FacadeState& state, int index, FlattenMode mode) {
  return ChangeField(state, index, [&](TPDFField& field) {
    if (field.FieldType() == TPDFFieldType::kUnknown || field.FieldType() == TPDFFieldType::kParent) return false;
    FlattenField(state.Document(), field, mode);
    return true;
  });
}

}  // namespace

int TZaltoPDF::FlattenFormField(int index) { return FlattenFieldWidgets(*state_, index, FlattenMode::kAsShown); }

int TZaltoPDF::UpdateAndFlattenFormField(int index) {
  return FlattenFieldWidgets(*state_, index, FlattenMode::kRedrawn);
}

int TZaltoPDF::FlattenAllFormFields(int /*options*/) {
  return veldomark::FlattenAllFormFields(state_->ChangeDocument());
}

int TZaltoPDF::GetFormFieldTabOrder(int index) {
  return ReadField(*state_, index, [&](TPDFField& field) { return GetTabOrder(state_->Document(), field); });
}

// The result is whatever SetTabOrder reports, and 0 also stands for an index without a field.
int TZaltoPDF::SetFormFieldTabOrder(int index, int order) {
  return ChangeField(*state_, index, [&](TPDFField& field) { return SetTabOrder(state_->Document(), field, order); });
}

int TZaltoPDF::GetFormFieldTabOrderEx(int index, int options) {
  // An option that ToEnum cannot map gives 0 before a field is looked up, the same answer as for a
  // missing field.
  const std::optional<TabCounting> counting = ToEnum(options, TabCounting::kEveryWidget);
  if (!counting) return 0;
  return ReadField(*state_, index,
                   [&](TPDFField& field) { return GetTabNumber(state_->Document(), field, *counting); });
}

}  // namespace veldomark
