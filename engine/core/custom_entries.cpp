#include "engine/core/custom_entries.h"

#include "engine/core/structure.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

TPDFObject* NewCustomValue(TPDFStructure& structure, const TCustomDictItem& item) {
  const std::string text = WideToAnsi(item.value);
  switch (item.storage) {
    case CustomStorage::kText:
      return structure.NewTextString(item.value);
    case CustomStorage::kHexString:
      return structure.NewString(HexToBytes(text), TPDFStringMode::kHex);
    case CustomStorage::kLiteralString:
      return structure.NewString(HexToBytes(text));
    case CustomStorage::kName:
      return structure.NewName(text);
    case CustomStorage::kInteger:
      return structure.NewNumeric(ParseInt(text).value_or(0));
    case CustomStorage::kBoolean:
      return structure.NewBoolean(text == "true");
    case CustomStorage::kObject:
      return structure.Decode(WideToUtf8(item.value));
  }
  return nullptr;
}

}  // namespace

void SetCustomDict(TPDFDictionary& dictionary, const TCustomDictItem& item) {
  const std::vector<std::string_view> path = Split(item.key, '/');
  TPDFDictionary* holder = &dictionary;
  for (const std::string_view name : std::span(path).first(path.size() - 1)) {
    if (!name.empty()) holder = holder->EnsureDictionary(name);
  }
  if (TPDFObject* value = NewCustomValue(dictionary.Owner(), item)) holder->Add(path.back(), value);
}

}  // namespace veldomark
