#include "engine/content/forms/field_options.h"

#include <algorithm>
#include <unordered_set>

#include "engine/content/annotations/appearance.h"
#include "engine/core/inheritance.h"
#include "engine/core/structure.h"
#include "engine/core/text_strings.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

TPDFArray* FindOpt(const TPDFField& field) {
  if (field.StoredType() != TPDFFieldType::kChoice) return nullptr;
  return FindInheritedValue<TPDFArray>(&field.SourceDict(), "Opt");
}

/// Several fields may share or inherit one list, so the field gets its own before it is changed.
TPDFArray& OwnOpt(TPDFField& field) {
  TPDFDictionary& holder = field.Holder().SourceDict();
  if (auto* own = As<TPDFArray>(holder.FindRaw("Opt"))) return *own;
  const TPDFArray* shared = FindOpt(field);
  TPDFArray* own = shared ? holder.Owner().Clone(shared) : holder.Owner().NewArray();
  holder.Add("Opt", own);
  return *own;
}

/// An item is a text, or a pair of the value and its text.
std::optional<ChoiceOption> ReadOption(TPDFObject* item) {
  const auto* pair = Resolve<TPDFArray>(item);
  const auto* value = pair ? pair->At<TPDFString>(0) : Resolve<TPDFString>(item);
  if (!value) return std::nullopt;
  const auto* display = pair ? pair->At<TPDFString>(1) : nullptr;
  return ChoiceOption{value->AsTextString(), (display ? display : value)->AsTextString()};
}

TPDFArray* NewOptionPair(TPDFStructure& store, std::u16string_view value, std::u16string_view display) {
  return store.NewArray({store.NewTextString(value), store.NewTextString(display)});
}

std::vector<std::string_view> StatesOf(const TPDFDictionary& widget) {
  std::vector<std::string_view> names;
  for (const std::string_view kind : {"N", "R", "D"}) {
    const auto* states = widget.FindPath<TPDFDictionary>({"AP", kind});
    if (!states) continue;
    for (const TPDFEntry& state : states->Entries()) names.push_back(state.key);
  }
  return names;
}

std::vector<std::u16string> GetStateNames(const TPDFField& field) {
  std::vector<std::u16string> names;
  std::unordered_set<std::u16string> listed;
  const auto add = [&](std::string_view state) {
    std::u16string name = DecodeStateName(state);
    if (listed.insert(LowerCase(name)).second) names.push_back(std::move(name));
  };
  add(kOffState);
  TPDFDictionary& dictionary = field.SourceDict();
  for (const TPDFDictionary* widget : dictionary.Has("Kids") ? KidsOf(dictionary) : std::vector{&dictionary}) {
    std::ranges::for_each(StatesOf(*widget), add);
  }
  return names;
}

}  // namespace

std::vector<ChoiceOption> GetOptions(const TPDFField& field) {
  std::vector<ChoiceOption> options;
  const TPDFArray* items = FindOpt(field);
  for (int i = 0; items && i < items->Count(); ++i) {
    if (std::optional<ChoiceOption> option = ReadOption(items->GetItem(i))) {
      options.emplace_back(std::move(*option)).position = i;
    }
  }
  return options;
}

std::vector<std::u16string> GetSubNames(const TPDFField& field) {
  if (HasStates(field.StoredType())) return GetStateNames(field);
  std::vector<std::u16string> names;
  for (ChoiceOption& option : GetOptions(field)) names.push_back(std::move(option.value));
  return names;
}

void AddOpt(TPDFField& field, std::u16string_view value, TextStringOptions options) {
  OwnOpt(field).Add(field.SourceDict().Owner().NewTextString(value, options));
}

void AddChoiceOpt(TPDFField& field, std::u16string_view value, std::u16string_view display) {
  if (display.empty()) return AddOpt(field, value, {});
  OwnOpt(field).Add(NewOptionPair(field.SourceDict().Owner(), value, display));
}

bool SetSubName(TPDFField& field, int index, std::u16string_view value, std::u16string_view display) {
  const std::vector<ChoiceOption> options = GetOptions(field);
  if (index < 0 || index >= std::ssize(options)) return false;
  TPDFArray* pair = NewOptionPair(field.SourceDict().Owner(), value, display.empty() ? value : display);
  OwnOpt(field).Replace(options[index].position, pair);
  return true;
}

bool DeleteSubName(TPDFField& field, std::u16string_view value) {
  const auto matches = [value](TPDFObject* item) {
    const std::optional<ChoiceOption> option = ReadOption(item);
    return option && option->value == value;
  };
  const TPDFArray* items = FindOpt(field);
  return items && std::ranges::any_of(items->Items(), matches) && OwnOpt(field).DeleteIf(matches) > 0;
}

TPDFField& AddRadioButtonChild(TPDFField& group, std::u16string_view state) {
  TPDFStructure& store = group.SourceDict().Owner();
  TPDFDictionary& kid = *store.MakeIndirect(store.NewDictionary());
  kid.AddName("Type", "Annot");
  kid.AddName("Subtype", "Widget");
  kid.AddNumber("F", AnnotationFlags::kPrint);
  kid.Add("Parent", &group.SourceDict());
  kid.AddName("AS", kOffState);
  AddEmptyStates(kid, WideToUTF8(state));
  group.SourceDict().EnsureArray("Kids")->Add(&kid);
  return *group.Kid(group.KidCount() - 1);
}

void AddEmptyStates(TPDFDictionary& widget, std::string_view on_state) {
  TPDFStructure& store = widget.Owner();
  TPDFDictionary* states = widget.AddDictionary("AP")->AddDictionary("N");
  for (const std::string_view state : {on_state, kOffState}) {
    states->Add(state, store.MakeIndirect(store.NewStream("", /*compress=*/false)));
  }
}

std::u16string DecodeStateName(std::string_view name) {
  return IsValidUTF8(name) ? UTF8ToWide(name) : DecodePDFTextString(name);
}

std::optional<std::string_view> FindState(const TPDFDictionary& widget, std::u16string_view state) {
  for (const std::string_view name : StatesOf(widget)) {
    if (DecodeStateName(name) == state) return name;
  }
  return std::nullopt;
}

}  // namespace veldomark
