// The values of form fields, and the options and states that they offer.

#include "engine/api/form_support.h"
#include "engine/content/forms/field_options.h"
#include "engine/content/forms/field_values.h"
#include "engine/document/forms/document_form.h"
#include "engine/document/forms/widget_pages.h"

namespace veldomark {
namespace {

using enum KidIndexes;

// The two settings combine: 0 is a literal string, 1 a literal one with Unicode forced, 2 a hex
// one, and 3 a hex one with Unicode forced. Other numbers act like 0.
TextStringOptions ToTextStringOptions(int options) {
  return {.force_unicode = options == 1 || options == 3,
          .mode = options == 2 || options == 3 ? TPDFStringMode::kHex : TPDFStringMode::kLiteral};
}

/// The item at a position counted from 1; an empty one when there is none.
template <class Item>
Item ItemAt(const std::vector<Item>& items, int position) {
  return position >= 1 && position <= std::ssize(items) ? items[position - 1] : Item();
}

int AddRadioButton(const FacadeState& state, TPDFField& group, int group_index, std::u16string_view name) {
  // The number is worked out before the button exists, so that a group with 255 kids is refused
  // without having been altered. An index that is itself a kid index exceeds the largest field
  // position and is refused here too. The result is right as long as the new child goes to the end
  // of the kids.
  const int kid_index = MakeKidIndex(group_index, group.KidCount() + 1);
  if (kid_index == 0) return 0;
  const TPDFField& button = AddRadioButtonChild(group, name);
  // The widget goes on the page that the state's page tree reports at this moment, whatever page
  // the group's other buttons are on. Callers therefore choose the page before they add the
  // button.
  state.Document().Component<WidgetPages>().Place(button.SourceDict(), state.Pages().Page());
  return kid_index;
}

}  // namespace

// A missing field reads as an empty list, so it counts 0 just like a field without names.
int TZaltoPDF::GetFormFieldSubCount(int index) {
  return static_cast<int>(ReadField(*state_, index, GetSubNames).size());
}

std::u16string TZaltoPDF::GetFormFieldSubName(int index, int sub_index) {
  return ItemAt(ReadField(*state_, index, GetSubNames), sub_index);
}

// Reads the options instead of the sub names and refuses kid indexes, unlike GetFormFieldSubName.
// A sub_index out of range yields a default option, whose display text is returned.
std::u16string TZaltoPDF::GetFormFieldSubDisplayName(int index, int sub_index) {
  return ItemAt(ReadField(*state_, index, GetOptions, kRefused), sub_index).display;
}

int TZaltoPDF::AddFormFieldSub(int index, std::u16string_view sub_name) {
  return AddFormFieldSubEx(index, sub_name, 0);
}

// Only a new radio button gives a nonzero result, namely its kid index, which the other methods
// accept wherever kids are taken. The options code matters just for choice fields.
int TZaltoPDF::AddFormFieldSubEx(int index, std::u16string_view sub_name, int options) {
  return ChangeField(*state_, index, [&](TPDFField& field) {
    if (field.FieldType() == TPDFFieldType::kRadioButton) return AddRadioButton(*state_, field, index, sub_name);
    if (field.FieldType() == TPDFFieldType::kChoice) AddOpt(field, sub_name, ToTextStringOptions(options));
    return 0;
  });
}

int TZaltoPDF::AddFormFieldChoiceSub(int index, std::u16string_view sub_name, std::u16string_view display_name) {
  return ChangeField(*state_, index, [=](TPDFField& field) {
    if (field.FieldType() == TPDFFieldType::kChoice) AddChoiceOpt(field, sub_name, display_name);
    return 0;
  });
}

int TZaltoPDF::SetFormFieldChoiceSub(int index, int sub_index, std::u16string_view sub_name,
                                     std::u16string_view display_name) {
  // ToOffset turns the caller's count from 1 into a position from 0, and anything below 1 into -1.
  const auto set = [=](TPDFField& field) { return SetSubName(field, ToOffset(sub_index), sub_name, display_name); };
  return ChangeField(*state_, index, set, kRefused);
}

int TZaltoPDF::RemoveFormFieldChoiceSub(int index, std::u16string_view sub_name) {
  return ChangeField(*state_, index, [=](TPDFField& field) { return DeleteSubName(field, sub_name); });
}

std::u16string TZaltoPDF::GetFormFieldValue(int index) { return ReadField(*state_, index, GetValue, kRefused); }

int TZaltoPDF::SetFormFieldValue(int index, std::u16string_view new_value) {
  return SetFormFieldValueEx(index, new_value, 0);
}

int TZaltoPDF::SetFormFieldValueEx(int index, std::u16string_view new_value, int options) {
  // The lambda returns nothing, so ChangeField answers 1 for a field that exists, without telling
  // whether the value suited it.
  const auto set = [=](TPDFField& field) { SetValue(field, new_value, ToTextStringOptions(options)); };
  return ChangeField(*state_, index, set, kRefused);
}

// Goes through the index, so the rules of GetFormFieldValue hold: a title that leads to no field
// reads as an empty text.
std::u16string TZaltoPDF::GetFormFieldValueByTitle(std::u16string_view title) {
  return GetFormFieldValue(FindFormFieldByTitle(title));
}

int TZaltoPDF::SetFormFieldValueByTitle(std::u16string_view title, std::u16string_view new_value) {
  // The document is marked as changed before the form is looked for, hence also when there is no
  // form or no field of that title.
  TPDFForm* form = FindForm(state_->ChangeDocument());
  return form && SetFormFieldByTitle(*form, title, new_value);
}

std::u16string TZaltoPDF::GetFormFieldDefaultValue(int index) { return ReadField(*state_, index, GetDefaultValue); }

int TZaltoPDF::SetFormFieldDefaultValue(int index, std::u16string_view new_default_value) {
  return SetFormFieldDefaultValueEx(index, new_default_value, 0);
}

// Kid indexes are taken here, whereas SetFormFieldValueEx refuses them.
int TZaltoPDF::SetFormFieldDefaultValueEx(int index, std::u16string_view new_default_value, int options) {
  return ChangeField(*state_, index, [=](TPDFField& field) {
    SetDefaultValue(field, new_default_value, ToTextStringOptions(options));
  });
}

int TZaltoPDF::GetFormFieldMaxLen(int index) { return ReadField(*state_, index, GetMaxLen); }

int TZaltoPDF::SetFormFieldMaxLen(int index, int new_max_len) {
  // A negative length is turned down before ChangeField runs, so the document is not marked as
  // changed. Zero is passed on.
  return new_max_len >= 0 && ChangeField(*state_, index, [=](TPDFField& field) { SetMaxLen(field, new_max_len); });
}

std::u16string TZaltoPDF::GetFormFieldRichTextString(int index, std::u16string_view key) {
  return ReadField(
      *state_, index, [=](TPDFField& field) { return GetRichTextValue(field, key); }, kRefused);
}

int TZaltoPDF::SetFormFieldRichTextString(int index, std::u16string_view key, std::u16string_view new_value) {
  return ChangeField(
      *state_, index, [=](TPDFField& field) { SetRichTextValue(field, key, new_value); }, kRefused);
}

}  // namespace veldomark
