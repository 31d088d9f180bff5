// The operand stack and the operators of PostScript calculator functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veldomark {

/// Booleans are 1 and 0. An empty stack pops 0, a full one drops what is pushed, and a bad count does nothing.
class CalculatorStack {
 public:
  void Push(double value) {
    if (size_ < kCapacity) values_[size_++] = value;
  }
  double Pop() { return size_ > 0 ? values_[--size_] : 0; }
  /// Rounded half to even and cut to 32 bits.
  int32_t PopInteger();

  void Copy(int count);
  void Index(int depth);
  void Roll(int count, int shift);

 private:
  static constexpr int kCapacity = 256;  // The format allows programs 100 entries.

  std::array<double, kCapacity> values_;
  int size_ = 0;
};

using CalculatorOperator = void (*)(CalculatorStack&);

/// Null for an unknown name, and for "if" and "ifelse", which shape the program.
CalculatorOperator FindCalculatorOperator(std::string_view name);

}  // namespace veldomark
