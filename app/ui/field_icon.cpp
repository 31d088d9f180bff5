/*
 * Turns the kind of a form field into the icon role that stands for it. FieldIcon walks a short
 * constant table of pairs from the top, so the rows need no order and the first match wins.
 */
#include "app/ui/field_icon.h"

#include <algorithm>
#include <utility>

namespace veldomark::app {
namespace {

constexpr std::pair<FieldKind, Icon> kFieldIcons[] = {
    {FieldKind::kText, Icon("field-text")},
    {FieldKind::kPushButton, Icon("field-button")},
    {FieldKind::kCheckBox, Icon("field-check")},
    {FieldKind::kRadioButton, Icon("field-radio")},
    {FieldKind::kListBox, Icon("field-list")},
    {FieldKind::kComboBox, Icon("field-combo")},
    {FieldKind::kMultiSelectList, Icon("field-list-multi")},
    {FieldKind::kEditableCombo, Icon("field-combo-edit")},
    {FieldKind::kSignature, Icon("signature")},
    {FieldKind::kParent, Icon("field-parent")},
};

}  // namespace

Icon FieldIcon(FieldKind kind) {
  // Compares only `first` of each pair; the end of the table means no match.
  const auto* found = std::ranges::find(kFieldIcons, kind, &std::pair<FieldKind, Icon>::first);
  return found == std::end(kFieldIcons) ? Icon("annot-other") : found->second;
}

}  // namespace veldomark::app
