#include "engine/content/forms/field_values.h"

#include <algorithm>
#include <map>

#include "engine/content/forms/check_appearance.h"
#include "engine/content/forms/field_appearance.h"
#include "engine/content/forms/field_options.h"
#include "engine/content/forms/form.h"
#include "engine/core/inheritance.h"
#include "engine/core/structure.h"
#include "engine/core/text_strings.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr std::string_view kValue = "V";
constexpr std::string_view kDefaultValue = "DV";

std::u16string ChoiceText(TPDFObject* value) {
  if (const auto* name = As<TPDFName>(value)) return DecodeStateName(name->Name());
  const auto* items = As<TPDFArray>(value);
  if (!items) return TextOf(value);
  std::u16string text;
  for (TPDFObject* item : items->Items()) {
    if (const auto* string = Resolve<TPDFString>(item)) text += string->AsTextString() + u'\r';
  }
  if (!text.empty()) text.pop_back();
  return text;
}

std::u16string ReadValue(const TPDFField& field, std::string_view key) {
  TPDFObject* value = FindInheritedValue(&field.SourceDict(), key);
  switch (field.StoredType()) {
    case TPDFFieldType::kText:
      return TextOf(value);
    case TPDFFieldType::kCheckbox:
    case TPDFFieldType::kRadioButton:
      return DecodeStateName(As<TPDFName>(value) ? NameOf(value) : kOffState);
    case TPDFFieldType::kChoice:
      return ChoiceText(value);
    case TPDFFieldType::kSignature:
      return As<TPDFDictionary>(value) ? AsciiToWide(value->Output()) : u"";
    default:
      return {};
  }
}

void SetName(TPDFDictionary& dictionary, std::string_view key, std::string_view name) {
  if (dictionary.NameValue(key) != name) dictionary.AddName(key, name);
}

/// Viewers ignore a state's stream unless it says that it is a form.
void MarkStatesAsForms(const TPDFDictionary& widget) {
  const auto* states = widget.FindPath<TPDFDictionary>({"AP", "N"});
  if (!states) return;
  for (const TPDFEntry& state : states->Entries()) {
    const auto* stream = Resolve<TPDFStream>(state.value);
    if (!stream) continue;
    SetName(*stream->Dictionary(), "Type", "XObject");
    SetName(*stream->Dictionary(), "Subtype", "Form");
  }
}

void WriteState(TPDFField& field, std::u16string_view value, std::string_view key) {
  std::vector<TPDFDictionary*> widgets = field.Widgets();
  const std::size_t shown = widgets.size();
  if (std::ranges::count(widgets, &field.SourceDict()) == 0) widgets.push_back(&field.SourceDict());
  std::optional<std::string_view> spelling;
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    TPDFDictionary* widget = widgets[i];
    const std::optional<std::string_view> state = FindState(*widget, value);
    if (!spelling) spelling = state;
    if (key != kValue) continue;
    SetName(*widget, "AS", state.value_or(kOffState));
    MarkStatesAsForms(*widget);
    // A state that the file names but never drew would show nothing in the readers that keep to the file's own
    // appearances once the user has chosen it: the widget is drawn from its colours and caption, as it is shown.
    if (i < shown) SupplyMissingMark(field, *widget);
  }
  field.SourceDict().AddName(key, spelling ? std::string(*spelling) : WideToUTF8(value));
}

/// The export values that the lines of `value` name, by their positions. Letter case decides only between options.
std::map<int, std::u16string> MatchOptions(const TPDFField& field, std::u16string_view value) {
  const std::vector<ChoiceOption> options = GetOptions(field);
  std::map<int, std::u16string> chosen;
  std::u16string lines = WithCarriageReturns(value);
  if (lines.empty()) return chosen;
  if (lines.back() == u'\r') lines.pop_back();
  for (const std::u16string_view line : Split(lines, u'\r')) {
    auto option = std::ranges::find(options, line, &ChoiceOption::value);
    if (option == options.end()) {
      option = std::ranges::find_if(options, [line](const auto& other) { return EqualsIgnoreCase(other.value, line); });
    }
    if (option != options.end()) chosen.emplace(option->position, option->value);
  }
  return chosen;
}

void WriteChoice(TPDFField& field, std::u16string_view value, std::string_view key, TextStringOptions options) {
  TPDFDictionary& dictionary = field.SourceDict();
  std::map<int, std::u16string> chosen = MatchOptions(field, value);
  dictionary.PurgeKey(key);
  if (key == kValue) dictionary.PurgeKey("I");
  if (chosen.empty()) {
    if (field.HasFlag(field_flag::kEdit)) dictionary.AddText(key, value, options);
    return;
  }

  if (!field.HasFlag(field_flag::kMultiSelect)) chosen.erase(std::next(chosen.begin()), chosen.end());
  TPDFStructure& store = dictionary.Owner();
  TPDFArray* texts = store.NewArray();
  TPDFArray* positions = store.NewArray();
  for (const auto& [position, text] : chosen) {
    texts->Add(store.NewTextString(text, options));
    positions->AddNumber(position);
  }
  dictionary.Add(key, texts->Count() == 1 ? texts->GetItem(0) : texts);
  if (key == kValue) dictionary.Add("I", positions);
}

void WriteValue(TPDFField& field, std::u16string_view value, std::string_view key, TextStringOptions options) {
  const TPDFFieldType type = field.FieldType();
  if (type == TPDFFieldType::kText || type == TPDFFieldType::kParent) {
    field.SourceDict().AddText(key, value, options);
  } else if (HasStates(type)) {
    WriteState(field, value, key);
  } else if (type == TPDFFieldType::kChoice) {
    WriteChoice(field, value, key, options);
  } else {
    return;
  }
  // A copy left in a widget would hide the new value.
  for (TPDFDictionary* widget : field.Widgets()) {
    if (widget != &field.SourceDict() && field.StoredType() != TPDFFieldType::kUnknown) widget->PurgeKey(key);
  }
}

/// Stores `value` as it stands; the appearance shows `shown` in its place unless that is empty.
void StoreValue(TPDFField& holder, std::u16string_view value, std::u16string_view shown, TextStringOptions options) {
  holder.SetFormattedValue(shown);
  WriteValue(holder, value, kValue, options);
  RefreshAppearance(holder);
}

}  // namespace

std::u16string WithCarriageReturns(std::u16string_view text) {
  return ReplaceAll(ReplaceAll(text, u"\r\n", u"\r"), u"\n", u"\r");
}

std::u16string GetValue(const TPDFField& field) { return ReadValue(field, kValue); }
std::u16string GetDefaultValue(const TPDFField& field) { return ReadValue(field, kDefaultValue); }

void SetValue(TPDFField& field, std::u16string_view value, TextStringOptions options) {
  TPDFField& holder = field.Holder();
  const bool may_split =
      holder.StoredType() == TPDFFieldType::kText && holder.Form().FormatMode() == TPDFFormFormatMode::kUserSupplied;
  const size_t bar = may_split ? value.find(u'|') : value.npos;
  StoreValue(holder, value.substr(0, bar), bar == value.npos ? u"" : value.substr(bar + 1), options);
}

void SetDefaultValue(TPDFField& field, std::u16string_view value, TextStringOptions options) {
  WriteValue(field.Holder(), value, kDefaultValue, options);
}

bool SetFormFieldByTitle(TPDFForm& form, std::u16string_view title, std::u16string_view value) {
  const TPDFField* last_set = nullptr;
  for (TPDFField* field : form.Fields()) {
    if (!field->HasTitle(title) || &field->Holder() == last_set) continue;
    SetValue(*field, value);
    last_set = &field->Holder();
  }
  return last_set != nullptr;
}

int GetMaxLen(const TPDFField& field) { return InheritedInt(field.SourceDict(), "MaxLen"); }

void SetMaxLen(TPDFField& field, int length) {
  field.Holder().SourceDict().AddNumber("MaxLen", length);
  if (field.SourceDict().Has("MaxLen")) field.SourceDict().AddNumber("MaxLen", length);
  if (length <= 0 || field.StoredType() != TPDFFieldType::kText) return;
  const std::u16string value = GetValue(field);
  size_t end = 0;
  for (int i = 0; i < length && end < value.size(); ++i) NextCodePoint(value, end);
  // Only a caller's value has a display part: a "|" of the stored value is one of its characters.
  if (end < value.size()) StoreValue(field.Holder(), value.substr(0, end), u"", {});
}

std::u16string GetRichTextValue(const TPDFField& field, std::u16string_view key) {
  if (key == u"RV") return field.SourceDict().TextValue("RV");
  return key == u"DS" ? TextOf(field.SourceDict().Find<TPDFString>("DS")) : u"";
}

void SetRichTextValue(TPDFField& field, std::u16string_view key, std::u16string_view text) {
  if (auto* stream = key == u"RV" ? field.SourceDict().Find<TPDFStream>("RV") : nullptr) {
    stream->SetToTextString(text, /*compress=*/true);
  } else if (key == u"RV" || key == u"DS") {
    field.SourceDict().AddText(WideToAnsi(key), text);
  }
}

}  // namespace veldomark
