// The form's fonts and settings, and the look of its fields apart from their colours.

#include <algorithm>

#include "engine/api/facade_codes.h"
#include "engine/api/form_support.h"
#include "engine/api/indirect_ids.h"
#include "engine/content/captured_page.h"
#include "engine/content/forms/check_appearance.h"
#include "engine/content/forms/field_appearance.h"
#include "engine/content/forms/field_font.h"
#include "engine/content/forms/widget_settings.h"
#include "engine/document/forms/document_form.h"
#include "engine/fonts/pdf_font.h"
#include "engine/images/image.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// By the key of GetFormFieldTextFlags, from 1.
constexpr int kTextFlags[] = {field_flag::kMultiLine,       field_flag::kPassword,    field_flag::kFileSelect,
                              field_flag::kDoNotSpellCheck, field_flag::kDoNotScroll, field_flag::kComb};
static_assert(kTextFlags[field_text_flag::kMultiline - 1] == field_flag::kMultiLine &&
              kTextFlags[field_text_flag::kPassword - 1] == field_flag::kPassword &&
              kTextFlags[field_text_flag::kComb - 1] == field_flag::kComb);

Border BorderOf(const FacadeState& state, int index) {
  return ReadField(state, index, [](TPDFField& field) { return GetBorder(field.AnnotDict()); });
}

double FromPercent(int percent) { return std::clamp(percent, 0, 100) / 100.0; }

}  // namespace

int TZaltoPDF::SetNeedAppearances(int new_value) {
  TPDFForm& form = EnsureForm(state_->ChangeDocument());
  EnsureFormFont(*this, *state_, form);
  form.SetNeedAppearances(new_value == -1 ? std::nullopt : std::optional(new_value != 0));
  return 1;
}

int TZaltoPDF::GetNeedAppearances() {
  using namespace need_appearances;
  const TPDFForm* form = FindForm(state_->Document());
  if (!form) return 0;
  return !form->NeedAppearances() ? kAbsent : *form->NeedAppearances() ? kTrue : kFalse;
}

int TZaltoPDF::SetFormFieldFormatMode(int new_format_mode) {
  constexpr int kUserSupplied = 15;
  TPDFForm* form = FindForm(state_->Document());
  if (!form || (new_format_mode != 0 && new_format_mode != kUserSupplied)) return 0;
  form->SetFormatMode(new_format_mode == 0 ? TPDFFormFormatMode::kDoNotFormat : TPDFFormFormatMode::kUserSupplied);
  return 1;
}

int TZaltoPDF::GetFormFontCount() {
  TPDFForm* form = FindForm(state_->Document());
  return form ? form->Resources().FontCount() : 0;
}

std::u16string TZaltoPDF::GetFormFontName(int font_index) {
  if (font_index < 1 || font_index > GetFormFontCount()) return {};
  const DefaultResources& resources = FindForm(state_->Document())->Resources();
  return AnsiToWide(resources.GetFontName(resources.GetFontKey(font_index - 1)));
}

int TZaltoPDF::AddFormFont(int font_id) {
  const auto* font = state_->IDToDocumentObject<TPDFFont>(font_id);
  return font ? EnsureForm(state_->ChangeDocument()).Resources().AddFont(*font) + 1 : 0;
}

std::u16string TZaltoPDF::GetFormFieldFontName(int index) {
  return ReadField(*state_, index, [](TPDFField& field) { return AnsiToWide(GetFontName(field)); });
}

int TZaltoPDF::SetFormFieldFont(int index, int font_index) {
  if (font_index < 1 || font_index > GetFormFontCount()) return 0;
  return ChangeField(*state_, index, [=](TPDFField& field) { SetFontIndex(field, font_index - 1); });
}

int TZaltoPDF::SetFormFieldStandardFont(int index, int standard_font_id) {
  const std::optional<TPDFStdFont> font = StandardFontFromID(standard_font_id);
  return font && ChangeField(*state_, index, [=](TPDFField& field) { SetStandardFont(field, *font); });
}

double TZaltoPDF::GetFormFieldTextSize(int index) {
  return ReadField(*state_, index, [](TPDFField& field) { return GetDefaultAppearance(field).FontSize(); });
}

int TZaltoPDF::SetFormFieldTextSize(int index, double new_text_size) {
  return AllFinite(new_text_size) && ChangeField(*state_, index, [&](TPDFField& field) {
           if (GetFormFontCount() == 0) AddHelveticaToForm(*this, *state_, field.Form());
           SetFontSize(field, new_text_size);
         });
}

int TZaltoPDF::UpdateAppearanceStream(int index) {
  return ChangeField(*state_, index, [](TPDFField& field) { veldomark::UpdateAppearanceStream(field); });
}

int TZaltoPDF::RemoveAppearanceStream(int index) {
  return ChangeField(*state_, index, veldomark::RemoveAppearanceStream);
}

int TZaltoPDF::SetFormFieldAppearanceFromString(int index, std::string_view source, int font_id,
                                                std::u16string_view font_reference) {
  const auto* font = state_->IDToDocumentObject<TPDFFont>(font_id);
  return ChangeField(*state_, index, [&](TPDFField& field) {
    SetCustomAppearance(field, std::string(source), font ? font->IndRef() : nullptr, WideToUtf8(font_reference));
  });
}

int TZaltoPDF::SetFormFieldSignatureImage(int index, int image_id, int /*options*/) {
  const auto* image = state_->IDToDocumentObject<TPDFImage>(image_id);
  return image && ChangeField(*state_, index, [=](TPDFField& field) { SetSignatureImage(field, image->IndRef()); });
}

int TZaltoPDF::SetFormFieldOptional(int index, int group_id) {
  TPDFDictionary* group = IDToGroup(*state_, group_id);
  return group && ChangeField(*state_, index, [=](TPDFField& field) { SetOptional(field, group); });
}

int TZaltoPDF::GetFormFieldBorderStyle(int index) { return static_cast<int>(BorderOf(*state_, index).style); }

double TZaltoPDF::GetFormFieldBorderProperty(int index, int prop_key) {
  const Border border = BorderOf(*state_, index);
  static_assert(field_border::kWidth == 1 && field_border::kDashOn == 2 && field_border::kDashOff == 3);
  const double properties[] = {border.width, border.dash_on, border.dash_off};
  return prop_key >= 1 && prop_key <= std::ssize(properties) ? state_->FromPoints(properties[prop_key - 1]) : 0;
}

int TZaltoPDF::SetFormFieldBorderStyle(int index, double width, int style, double dash_on, double dash_off) {
  if (!AllFinite(width, dash_on, dash_off)) return 0;
  const Border border{ToEnum(style, BorderStyle::kUnderline).value_or(BorderStyle::kSolid), state_->ToPoints(width),
                      state_->ToPoints(dash_on), state_->ToPoints(dash_off)};
  return ChangeField(*state_, index, [&](TPDFField& field) { SetBorderStyle(field, border); });
}

std::u16string TZaltoPDF::GetFormFieldCaption(int index) { return GetFormFieldCaptionEx(index, 1); }

std::u16string TZaltoPDF::GetFormFieldCaptionEx(int index, int string_type) {
  const std::optional<ButtonState> button_state = ToEnum(ToOffset(string_type), ButtonState::kDown);
  if (!button_state) return {};
  return ReadField(*state_, index, [=](TPDFField& field) { return GetCaption(field.AnnotDict(), *button_state); });
}

int TZaltoPDF::SetFormFieldCaption(int index, std::u16string_view new_caption) {
  return ChangeField(*state_, index, [=](TPDFField& field) { SetCaption(field, new_caption); });
}

int TZaltoPDF::SetFormFieldIcon(int index, int icon_type, int capture_id) {
  const std::optional<ButtonState> button_state = ToEnum(icon_type, ButtonState::kDown);
  const auto* page = state_->IDToDocumentObject<TPDFCapturedPage>(capture_id);
  if (!button_state || !page) return 0;
  return ChangeField(*state_, index, [=](TPDFField& field) { SetIcon(field, *button_state, page->xobject); });
}

int TZaltoPDF::SetFormFieldIconStyle(int index, int placement, int scale, int scale_type, int horizontal_shift,
                                     int vertical_shift) {
  constexpr int kLastPlacement = 6;
  const IconStyle style{.caption_placement = placement >= 0 && placement <= kLastPlacement ? placement : 0,
                        .scaling = ToEnum(scale, IconScaling::kNever).value_or(IconScaling::kAlways),
                        .proportional = scale_type == 1,
                        .shift = {FromPercent(horizontal_shift), FromPercent(vertical_shift)}};
  return ChangeField(*state_, index, [&](TPDFField& field) { SetIconStyle(field, style); });
}

int TZaltoPDF::SetFormFieldHighlightMode(int index, int new_mode) {
  const HighlightMode mode = ToEnum(new_mode, HighlightMode::kPush).value_or(HighlightMode::kNone);
  return ChangeField(*state_, index, [=](TPDFField& field) { SetHighlightMode(field, mode); });
}

int TZaltoPDF::GetFormFieldCheckStyle(int index) {
  const TPDFField* field = FieldByIndex(*state_, index);
  return static_cast<int>(field ? GetCheckStyle(*field) : TPDFFormFieldCheckStyle::kNone);
}

int TZaltoPDF::SetFormFieldCheckStyle(int index, int check_style, int position) {
  const auto style = ToEnum(check_style, TPDFFormFieldCheckStyle::kNone);
  const auto place = ToEnum(position, TPDFFormFieldCheckPosition::kRight);
  if (!style || !place) return 0;
  return ChangeField(*state_, index, [=](TPDFField& field) { return SetCheckStyle(field, *style, *place); });
}

int TZaltoPDF::GetFormFieldAlignment(int index) {
  return ReadField(*state_, index, [](TPDFField& field) { return GetAlignment(field, field.AnnotDict()); });
}

int TZaltoPDF::SetFormFieldAlignment(int index, int alignment) {
  constexpr int kLastAlignment = 3;
  if (alignment < 0 || alignment > kLastAlignment) return 0;
  return ChangeField(*state_, index, [=](TPDFField& field) { SetAlignment(field, alignment); });
}

int TZaltoPDF::GetFormFieldComb(int index) {
  return ReadField(*state_, index, [](TPDFField& field) { return field.HasFlag(field_flag::kComb); });
}

int TZaltoPDF::SetFormFieldComb(int index, int comb) {
  return ChangeField(*state_, index, [=](TPDFField& field) {
    field.SetFlag(field_flag::kComb, comb == 1);
    RefreshAppearance(field.Holder());
  });
}

int TZaltoPDF::GetFormFieldTextFlags(int index, int value_key) {
  if (value_key < 1 || value_key > std::ssize(kTextFlags)) return 0;
  return ReadField(*state_, index, [=](TPDFField& field) { return field.HasFlag(kTextFlags[value_key - 1]); });
}

int TZaltoPDF::SetFormFieldTextFlags(int index, int multiline, int password, int file_select, int do_not_spell_check,
                                     int do_not_scroll) {
  const int wanted[] = {multiline, password, file_select, do_not_spell_check, do_not_scroll, /*comb*/ 0};
  return ChangeField(*state_, index, [&](TPDFField& field) {
    for (size_t i = 0; i < std::size(kTextFlags) && field.FieldType() == TPDFFieldType::kText; ++i) {
      field.SetFlag(kTextFlags[i], wanted[i] == 1);
    }
    RefreshAppearance(field.Holder());
  });
}

int TZaltoPDF::GetFormFieldRotation(int index) {
  return ReadField(*state_, index, [](TPDFField& field) { return GetRotation(field.AnnotDict()); });
}

int TZaltoPDF::SetFormFieldRotation(int index, int angle) {
  return angle % 90 == 0 && ChangeField(*state_, index, [=](TPDFField& field) { SetRotation(field, angle); });
}

}  // namespace veldomark
