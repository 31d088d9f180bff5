// A content operator's name as one number, to switch on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veldomark {

/// No operator's name is longer.
constexpr size_t kLongestOperator = 3;

/// An operator's bytes as one number, to switch on.
constexpr uint32_t Op(std::string_view name) {
  uint32_t code = 0;
  for (const char c : name) code = code << 8 | static_cast<uint8_t>(c);
  return code;
}

}  // namespace veldomark
