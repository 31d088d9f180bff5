// Entries that a caller adds to a dictionary under keys of its own choosing.
#pragma once

#include <string>

namespace veldomark {

class TPDFDictionary;

enum class CustomStorage {
  kText,
  kHexString,      ///< Given in hexadecimal.
  kLiteralString,  ///< Given in hexadecimal too.
  kName,
  kInteger,
  kBoolean,
  kObject,  ///< Given in PDF syntax.
};

struct TCustomDictItem {
  std::string key;  ///< May be a path through sub-dictionaries, such as "Prop_Build/App/Name".
  std::u16string value;
  CustomStorage storage = CustomStorage::kText;
};

/// Makes the sub-dictionaries that are missing. Writes no value for an unknown storage.
void SetCustomDict(TPDFDictionary& dictionary, const TCustomDictItem& item);

}  // namespace veldomark
