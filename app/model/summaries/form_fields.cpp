/*
 * Reads form fields into a flat list in which each button of a radio group has its own entry.
 * FormFieldsSummary::Read goes through the fields by index; ReadField fills in an entry, and for a
 * radio group ReadRadioButton makes one copy of it per kid. Sorted and HasFieldOn then work on
 * that list without the engine.
 */
#include "app/model/summaries/form_fields.h"

#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr int kPasswordTextFlag = field_text_flag::kPassword;

FieldKind ReadKind(TZaltoPDF& engine, int index) {
  const int type = engine.GetFormFieldType(index);
  // FieldKind leaves ten numbers per engine type: type 3 becomes 30, kCheckBox. Choice fields add
  // their subtype to 50, so subtype 2 gives 52, kComboBox, and a result outside 50 to 54 becomes
  // kOtherChoice.
  if (type != field_type::kChoice) return static_cast<FieldKind>(type * 10);
  const auto kind = static_cast<FieldKind>(static_cast<int>(FieldKind::kChoice) + engine.GetFormFieldChoiceType(index));
  return kind >= FieldKind::kChoice && kind <= FieldKind::kEditableCombo ? kind : FieldKind::kOtherChoice;
}

/// `widget` is the index of a field or of one of its kids.
void ReadPlace(TZaltoPDF& engine, int widget, TFieldNodeData& field) {
  const auto bound = [&](int edge) { return engine.GetFormFieldBound(widget, edge); };
  field.page = std::max(engine.GetFormFieldPage(widget), 0);
  field.corners = Quad::FromBounds(bound(dimension::kLeft), bound(dimension::kTop), bound(dimension::kWidth),
                                   bound(dimension::kHeight));
}

TFieldNodeData ReadField(TZaltoPDF& engine, int index) {
  TFieldNodeData field{
      .index = index,
      .tab_order = engine.GetFormFieldTabOrderEx(index, 0),
      .title = FromWide(engine.GetFormFieldTitle(index)),
      .value = FromWide(engine.GetFormFieldValue(index)),
      .default_value = FromWide(engine.GetFormFieldDefaultValue(index)),
      .caption = FromWide(engine.GetFormFieldCaption(index)),
      .description = FromWide(engine.GetFormFieldDescription(index)),
      .is_password = engine.GetFormFieldTextFlags(index, kPasswordTextFlag) == 1,
      .kind = ReadKind(engine, index),
      .rotation = engine.GetFormFieldRotation(index),
  };
  ReadPlace(engine, index, field);
  // A field that is on no page itself takes the place of its first kid, if it has one.
  if (const int kid = engine.GetFormFieldKidTempIndex(index, 1); field.page == 0 && kid != 0)
    ReadPlace(engine, kid, field);
  return field;
}

// Takes the group's entry by value and keeps its index, so all buttons of a group share one index.
TFieldNodeData ReadRadioButton(TZaltoPDF& engine, TFieldNodeData button, int kid) {
  const int widget = engine.GetFormFieldKidTempIndex(button.index, kid);
  button.title = FromWide(engine.GetFormFieldTitle(widget));
  // The group's value names the chosen button: with "Red", the kid titled "Red" is "On" and "Blue"
  // is "Off".
  button.value = button.title == button.value ? "On" : "Off";
  ReadPlace(engine, widget, button);
  return button;
}

}  // namespace

FormFieldsSummary FormFieldsSummary::Read(TZaltoPDF& engine) {
  FormFieldsSummary summary{.field_count = engine.FormFieldCount()};
  for (int index = 1; index <= summary.field_count; ++index) {
    TFieldNodeData field = ReadField(engine, index);
    const int buttons = field.kind == FieldKind::kRadioButton ? engine.GetFormFieldKidCount(index) : 0;
    for (int kid = 1; kid <= buttons; ++kid) summary.fields.push_back(ReadRadioButton(engine, field, kid));
    // Must follow the loop above, which compares the group's original value with the titles; a
    // button titled "Yes" would no longer match "On".
    if (field.value == "Yes") field.value = "On";
    if (buttons == 0) summary.fields.push_back(std::move(field));
  }
  return summary;
}

std::vector<TFieldNodeData> FormFieldsSummary::Sorted(FieldOrder order) const {
  using enum FieldOrder;
  std::vector sorted = fields;
  const auto by = [&](auto key) { std::ranges::stable_sort(sorted, {}, key); };
  // For kType this runs first, and the stable sort by kind after it keeps titles in order within
  // each kind.
  if (order == kTitle || order == kType) by([](const auto& field) { return field.title.toLower(); });
  if (order == kType) by(&TFieldNodeData::kind);
  if (order == kPage) by([](const auto& field) { return std::pair(field.page, field.tab_order); });
  return sorted;
}

bool FormFieldsSummary::HasFieldOn(int page) const {
  return std::ranges::find(fields, page, &TFieldNodeData::page) != fields.end();
}

}  // namespace veldomark::app
