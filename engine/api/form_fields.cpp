// Listing, making, deleting, naming and placing form fields, and their flags.

#include <algorithm>
#include <span>

#include "engine/api/form_support.h"
#include "engine/content/forms/field_appearance.h"
#include "engine/content/forms/field_font.h"
#include "engine/content/forms/field_options.h"
#include "engine/content/forms/widget_settings.h"
#include "engine/core/custom_entries.h"
#include "engine/core/rectangle.h"
#include "engine/document/forms/document_form.h"
#include "engine/document/forms/widget_pages.h"
#include "engine/document/metadata/document_metadata.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

using enum KidIndexes;

constexpr double kNewFieldTextSize = 10;

constexpr int kChoiceFlags = field_flag::kCombo | field_flag::kEdit | field_flag::kMultiSelect;
/// By the choice type's number, from 1.
constexpr std::span<const int> kFlagsOfChoiceType = std::span(field_flag::kChoiceTypes).subspan(1);

WidgetPages& Widgets(const FacadeState& state) { return state.Document().Component<WidgetPages>(); }

int GetFlag(const FacadeState& state, int index, int flag) {
  return ReadField(state, index, [flag](TPDFField& field) { return field.HasFlag(flag); });
}

int SetFlag(const FacadeState& state, int index, int flag, int on) {
  return ChangeField(state, index, [=](TPDFField& field) { field.SetFlag(flag, on != 0); });
}

void Rename(TPDFField& field, std::u16string_view title) {
  field.SetTitle(title);
  RefreshAppearance(field);
}

std::u16string KidTitle(const TPDFField& kid, int kid_number) {
  if (kid.FieldType() == TPDFFieldType::kText) return kid.Title() + AnsiToWide(std::to_string(kid_number));
  const bool is_radio = kid.FieldType() == TPDFFieldType::kRadioButton ||
                        (kid.Parent() && kid.Parent()->FieldType() == TPDFFieldType::kRadioButton);
  const std::vector<std::u16string> states = is_radio ? GetSubNames(kid) : std::vector<std::u16string>();
  return states.size() > 1 ? states[1] : u"";
}

}  // namespace

int TZaltoPDF::FormFieldCount() {
  const TPDFForm* form = FindForm(state_->Document());
  return form ? form->Count() : 0;
}

int TZaltoPDF::GetFormFieldType(int index) {
  return static_cast<int>(ReadField(*state_, index, std::mem_fn(&TPDFField::FieldType)));
}

int TZaltoPDF::FindFormFieldByTitle(std::u16string_view title) {
  const TPDFForm* form = FindForm(state_->Document());
  return form ? form->FindByTitle(title) + 1 : 0;
}

int TZaltoPDF::NewFormField(std::u16string_view title, int field_type) {
  const bool is_new_form = !FindForm(state_->ChangeDocument());
  TPDFForm& form = EnsureForm(state_->Document());
  if (is_new_form) EnsureFormFont(*this, *state_, form);
  const TPDFFieldType type = ToEnum(field_type, TPDFFieldType::kParent).value_or(TPDFFieldType::kUnknown);
  if (type == TPDFFieldType::kUnknown) return 0;

  TPDFField& field = form.NewField(title, type);
  for (TPDFDictionary* widget : field.Widgets()) Widgets(*state_).Place(*widget, state_->Pages().Page());
  SetFontSize(field, kNewFieldTextSize);
  return form.Count();
}

int TZaltoPDF::NewChildFormField(int index, std::u16string_view title, int field_type) {
  return ChangeField(*state_, index, [&](TPDFField& parent) {
    const int child_index = NewFormField(title, field_type);
    if (TPDFField* child = FieldByIndex(*state_, child_index)) {
      parent.Holder().AddChild(*child);
      parent.Form().DetachField(*child);
    }
    return child_index;
  });
}

int TZaltoPDF::DeleteFormField(int index) {
  return ChangeField(*state_, index, [&](TPDFField& field) {
    DeleteFieldAndWidgets(state_->Document(), field);
    return !IsKidIndex(index);
  });
}

int TZaltoPDF::GetFormFieldKidCount(int index) { return ReadField(*state_, index, std::mem_fn(&TPDFField::KidCount)); }

int TZaltoPDF::GetFormFieldKidTempIndex(int index, int kid_index) {
  return kid_index <= GetFormFieldKidCount(index) ? MakeKidIndex(index, kid_index) : 0;
}

int TZaltoPDF::FormFieldHasParent(int index) {
  return ReadField(*state_, index, [](TPDFField& field) { return field.Parent() != nullptr; });
}

int TZaltoPDF::GetFormFieldChoiceType(int index) {
  const TPDFField* field = FieldByIndex(*state_, index, kRefused);
  if (!field || field->FieldType() != TPDFFieldType::kChoice) return 0;
  const int kind = field->Flags() & (field->HasFlag(field_flag::kCombo) ? field_flag::kCombo | field_flag::kEdit
                                                                        : field_flag::kMultiSelect);
  return static_cast<int>(std::ranges::find(kFlagsOfChoiceType, kind) - kFlagsOfChoiceType.begin()) + 1;
}

int TZaltoPDF::SetFormFieldChoiceType(int index, int choice_type) {
  if (GetFormFieldChoiceType(index) == 0 || choice_type < 1 || choice_type > std::ssize(kFlagsOfChoiceType)) return 0;
  return ChangeField(*state_, index, [=](TPDFField& field) {
    field.ChangeFlags(kChoiceFlags, kFlagsOfChoiceType[choice_type - 1]);
    RefreshAppearance(field.Holder());
  });
}

double TZaltoPDF::GetFormFieldBound(int index, int edge) {
  const TPDFField* field = FieldByIndex(*state_, index);
  const std::optional<TPDFDimension> dimension = ToEnum(edge, TPDFDimension::kHeight);
  if (!field || !dimension) return 0;
  const double points = GetDimension(GetBounds(field->AnnotDict()), *dimension);
  if (dimension == TPDFDimension::kLeft) return state_->FromPointsX(points);
  return dimension == TPDFDimension::kTop ? state_->FromPointsY(points) : state_->FromPoints(points);
}

int TZaltoPDF::SetFormFieldBounds(int index, double left, double top, double width, double height) {
  if (!AllFinite(left, top, width, height)) return 0;
  const PageBox box = state_->ToBox(left, top, width, height);
  return ChangeField(*state_, index, [&](TPDFField& field) {
    SetBounds(field, {box.left, box.Bottom(), box.Right(), box.top});
  });
}

int TZaltoPDF::GetFormFieldVisible(int index) {
  return ReadField(*state_, index, [](TPDFField& field) { return IsVisible(field.AnnotDict()); });
}

int TZaltoPDF::SetFormFieldVisible(int index, int visible) {
  return ChangeField(*state_, index, [=](TPDFField& field) { SetVisible(field, visible == 1); });
}

int TZaltoPDF::GetFormFieldPrintable(int index) {
  return ReadField(*state_, index, [](TPDFField& field) { return IsPrintable(field.AnnotDict()); });
}

int TZaltoPDF::SetFormFieldPrintable(int index, int printable) {
  return ChangeField(*state_, index, [=](TPDFField& field) { SetPrintable(field, printable == 1); });
}

int TZaltoPDF::GetFormFieldReadOnly(int index) { return GetFlag(*state_, index, field_flag::kReadOnly); }
int TZaltoPDF::GetFormFieldRequired(int index) { return GetFlag(*state_, index, field_flag::kRequired); }
int TZaltoPDF::GetFormFieldNoExport(int index) { return GetFlag(*state_, index, field_flag::kNoExport); }

int TZaltoPDF::SetFormFieldReadOnly(int index, int read_only) {
  return SetFlag(*state_, index, field_flag::kReadOnly, read_only);
}

int TZaltoPDF::SetFormFieldRequired(int index, int required) {
  return SetFlag(*state_, index, field_flag::kRequired, required);
}

int TZaltoPDF::SetFormFieldNoExport(int index, int no_export) {
  return SetFlag(*state_, index, field_flag::kNoExport, no_export);
}

std::u16string TZaltoPDF::GetFormFieldTitle(int index) {
  return ReadField(*state_, index, [index](TPDFField& field) {
    return IsKidIndex(index) ? KidTitle(field, KidNumberOf(index)) : field.Title();
  });
}

std::u16string TZaltoPDF::GetFormFieldChildTitle(int index) {
  return ReadField(
      *state_, index, [](TPDFField& field) { return field.ChildTitle(); }, kRefused);
}

int TZaltoPDF::SetFormFieldChildTitle(int index, std::u16string_view new_title) {
  return ChangeField(
      *state_, index, [=](TPDFField& field) { Rename(field, new_title); }, kRefused);
}

int TZaltoPDF::SetFormFieldTitle(int index, std::u16string_view new_title) {
  return ChangeField(*state_, index, [=](TPDFField& field) { Rename(field, new_title); });
}

int TZaltoPDF::GetFormFieldPage(int index) {
  return ReadField(*state_, index, [&](TPDFField& field) { return Widgets(*state_).PageOf(field.AnnotDict()); });
}

int TZaltoPDF::SetFormFieldPage(int index, int new_page) {
  if (!state_->Pages().GetPage(new_page)) return 0;
  return ChangeField(*state_, index, [&](TPDFField& field) {
    for (TPDFDictionary* widget : field.Widgets()) Widgets(*state_).Place(*widget, new_page);
  });
}

int TZaltoPDF::GetFormFieldFlags(int index) {
  return ReadField(*state_, index, std::mem_fn(&TPDFField::Flags), kRefused);
}

int TZaltoPDF::SetFormFieldFlags(int index, int new_flags) {
  const auto set = [=](TPDFField& field) {
    field.SetFlags(new_flags);
    RefreshAppearance(field);
  };
  return ChangeField(*state_, index, set, kRefused);
}

int TZaltoPDF::GetFormFieldAnnotFlags(int index) {
  return ReadField(*state_, index, [](TPDFField& field) { return field.AnnotDict().IntValue("F"); });
}

int TZaltoPDF::SetFormFieldAnnotFlags(int index, int new_flags) {
  return ChangeField(*state_, index, [=](TPDFField& field) { SetAnnotFlags(field, new_flags); });
}

std::u16string TZaltoPDF::GetFormFieldDescription(int index) {
  return ReadField(
      *state_, index, [](TPDFField& field) { return field.SourceDict().TextValue("TU"); }, kRefused);
}

int TZaltoPDF::SetFormFieldDescription(int index, std::u16string_view new_description) {
  const auto set = [=](TPDFField& field) {
    field.SourceDict().AddText("TU", new_description);
    RefreshAppearance(field);
  };
  return ChangeField(*state_, index, set, kRefused);
}

int TZaltoPDF::GetFormFieldObjectNumber(int index) {
  return ReadField(*state_, index, [](TPDFField& field) { return field.SourceDict().Id().number; });
}

int TZaltoPDF::SetFormFieldMetadata(int index, std::u16string_view xmp) {
  return ChangeField(*state_, index,
                     [=](TPDFField& field) { WriteMetadataStream(field.SourceDict(), WideToUtf8(xmp)); });
}

int TZaltoPDF::SetFormFieldCustomDict(int index, std::u16string_view key, std::u16string_view new_value,
                                      int storage_type, int /*options*/) {
  return ChangeField(*state_, index, [=](TPDFField& field) {
    if (const auto storage = ToEnum(storage_type, CustomStorage::kBoolean)) {
      SetCustomDict(field.SourceDict(), {WideToAnsi(key), std::u16string(new_value), *storage});
    }
  });
}

int TZaltoPDF::SetFormFieldCalcOrder(int index, int order) {
  return ChangeField(*state_, index, [=](TPDFField& field) { field.Form().SetCalcOrder(field.Holder(), order); });
}

}  // namespace veldomark
