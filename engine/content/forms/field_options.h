// What a field offers to choose from: the options of a choice field, and the states of check boxes and radio buttons.
// Positions count from 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/forms/field.h"

namespace veldomark {

inline constexpr std::string_view kOffState = "Off";
inline constexpr std::string_view kDefaultOnState = "Yes";

struct ChoiceOption {
  std::u16string value;    ///< What is stored and exported.
  std::u16string display;  ///< What is shown.
  int position = 0;        ///< In "Opt", which may also hold malformed items.
};

/// Empty for a field of another type.
std::vector<ChoiceOption> GetOptions(const TPDFField& field);

/// The export values of a choice field; "Off" and then the other states of a check box or radio button.
std::vector<std::u16string> GetSubNames(const TPDFField& field);

void AddOpt(TPDFField& field, std::u16string_view value, TextStringOptions options);
void AddChoiceOpt(TPDFField& field, std::u16string_view value, std::u16string_view display);
/// Replaces an option; false when there is none at that place among `GetOptions`. An empty `display` shows the value.
bool SetSubName(TPDFField& field, int index, std::u16string_view value, std::u16string_view display);
/// Removes every option with that export value; false when there was none.
bool DeleteSubName(TPDFField& field, std::u16string_view value);

/// Appends a widget, still undrawn and on no page, that is on in that state.
TPDFField& AddRadioButtonChild(TPDFField& group, std::u16string_view state);
/// Gives a widget an appearance with two empty streams: for that state and for "Off".
void AddEmptyStates(TPDFDictionary& widget, std::string_view on_state);

/// State names are UTF-8 in newer files, and PDFDocEncoding in older ones.
std::u16string DecodeStateName(std::string_view name);
/// The name, in the widget's own spelling, of a state for which it has any appearance.
std::optional<std::string_view> FindState(const TPDFDictionary& widget, std::u16string_view state);

}  // namespace veldomark
