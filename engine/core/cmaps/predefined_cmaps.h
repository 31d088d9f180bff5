// The CMaps and CID tables that the engine carries, read where they lie. A CMap is packed read, as its code space and
// its ranges of CIDs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/byte_order.h"

namespace veldomark {

class THalvikPDFLibraryCMap;

/// Adobe's four CJK character collections, numbered by the Windows code page of their script.
enum class CJKCodePage { kJapan1 = 932, kGB1 = 936, kKorea1 = 949, kCNS1 = 950 };

/// The predefined CMap of exactly this name as it is packed, read ahead of time at build; empty when there is none.
/// The bytes last for the program's run.
std::string_view LoadPredefinedCMap(std::string_view name);

/// That CMap, parsed once for the program's run and joined to its parents; null when there is none.
std::shared_ptr<const THalvikPDFLibraryCMap> GetPredefinedCMap(std::string_view name);

/// The character of each CID of a collection, read where it lies: 16 bits, little-endian, for each CID from 0.
class CIDCharacterTable {
 public:
  explicit CIDCharacterTable(std::string_view bytes = {}) : bytes_(bytes) {}

  /// 0 for none.
  char16_t CharacterOf(uint16_t cid) const {
    return static_cast<char16_t>(ReadLittleEndian<uint16_t>(bytes_, size_t{2} * cid));
  }

 private:
  std::string_view bytes_;
};

CIDCharacterTable GetCodePageUnicodeTable(CJKCodePage code_page);

/// The collection that a "CIDSystemInfo" dictionary means by an ordering such as "Japan1".
std::optional<CJKCodePage> CodePageOfOrdering(std::string_view ordering);

}  // namespace veldomark
