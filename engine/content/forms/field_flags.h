// The kinds of form field, and their flags.
#pragma once

namespace veldomark {

enum class TPDFFieldType { kUnknown, kText, kPushButton, kCheckbox, kRadioButton, kChoice, kSignature, kParent };

/// Whether fields of the type show one of several named states.
constexpr bool HasStates(TPDFFieldType type) {
  return type == TPDFFieldType::kCheckbox || type == TPDFFieldType::kRadioButton;
}

/// The bits of "Ff".
namespace field_flag {
inline constexpr int kReadOnly = 1 << 0;
inline constexpr int kRequired = 1 << 1;
inline constexpr int kNoExport = 1 << 2;
inline constexpr int kMultiLine = 1 << 12;
inline constexpr int kPassword = 1 << 13;
inline constexpr int kRadio = 1 << 15;
inline constexpr int kPushButton = 1 << 16;
inline constexpr int kCombo = 1 << 17;
inline constexpr int kEdit = 1 << 18;
inline constexpr int kFileSelect = 1 << 20;
inline constexpr int kMultiSelect = 1 << 21;
inline constexpr int kDoNotSpellCheck = 1 << 22;
inline constexpr int kDoNotScroll = 1 << 23;
inline constexpr int kComb = 1 << 24;
/// The flags of each choice type, by its number from 1 (list box, combo box, multiple selection list, editable combo
/// box); the first entry stands for no choice type.
inline constexpr int kChoiceTypes[] = {0, 0, kCombo, kMultiSelect, kCombo | kEdit};
}  // namespace field_flag

}  // namespace veldomark
