// The writer of ToUnicode CMaps for the fonts that the engine makes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace veldomark {

struct ToUnicodeEntry {
  uint16_t code;
  std::u16string text;
};

/// Composite fonts have two-byte codes. A simple font needs one-byte codes, or strict readers ignore its CMap.
enum class CodeSize { kOneByte = 1, kTwoBytes = 2 };

/// The text of a ToUnicode CMap that holds the entries in their order.
std::string BuildToUnicodeCMap(std::span<const ToUnicodeEntry> entries, CodeSize code_size = CodeSize::kTwoBytes);

}  // namespace veldomark
