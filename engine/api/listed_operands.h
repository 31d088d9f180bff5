// How the lister reads an operator: its name as one number to switch on, and its operands as the lexer reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

/// An operator's bytes as one number, to switch on.
constexpr uint32_t Op(std::string_view name) {
  uint32_t code = 0;
  for (const char c : name) code = code << 8 | static_cast<uint8_t>(c);
  return code;
}
constexpr size_t kLongestOperator = 3;

/// A name operand's value, without its slash; empty for any other token.
std::string NameOperand(std::string_view token);

/// The operands of an operator as the lexer reads its bytes: numbers, and the first name.
struct ReadOperands {
  std::vector<double> numbers;
  std::string name;
  std::string_view op;
  bool after_malformed_number = false;
};

ReadOperands ReadOperator(std::string_view bytes);

}  // namespace veldomark
