// How the lister reads the operands of an operator from its bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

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
