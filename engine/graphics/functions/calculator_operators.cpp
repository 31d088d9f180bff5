#include "engine/graphics/functions/calculator_operators.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/system/geometry.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

using Stack = CalculatorStack;

template <auto kOperation>
void Binary(Stack& stack) {
  const double second = stack.Pop();
  stack.Push(kOperation(stack.Pop(), second));
}

/// The operands are widened, so that no operation overflows.
template <auto kOperation>
void OnIntegers(Stack& stack) {
  const int64_t second = stack.PopInteger();
  stack.Push(static_cast<int32_t>(kOperation(int64_t{stack.PopInteger()}, second)));
}

double Angle(double numerator, double denominator) {
  const double degrees = RadiansToDegrees(std::atan2(numerator, denominator));
  return degrees < 0 ? degrees + 360 : degrees;
}

uint32_t ShiftBits(int64_t value, int64_t shift) {
  const auto bits = static_cast<uint32_t>(value);
  return shift >= 0 ? bits << (shift & 31) : bits >> (-shift & 31);
}

/// Booleans cannot be told from integers here; 0 and 1 are far more likely to be booleans.
void Not(Stack& stack) {
  const int32_t value = stack.PopInteger();
  stack.Push(value == 0 || value == 1 ? 1 - value : ~value);
}

void Exchange(Stack& stack) {
  const double second = stack.Pop();
  const double first = stack.Pop();
  stack.Push(second);
  stack.Push(first);
}

void Roll(Stack& stack) {
  const int shift = stack.PopInteger();
  stack.Roll(stack.PopInteger(), shift);
}

struct NamedOperator {
  std::string_view name;
  CalculatorOperator run;
};

constexpr NamedOperator kOperators[] = {
    {"abs", [](Stack& s) { s.Push(std::abs(s.Pop())); }},
    {"add", Binary<std::plus{}>},
    {"and", OnIntegers<std::bit_and{}>},
    {"atan", Binary<Angle>},
    {"bitshift", OnIntegers<ShiftBits>},
    {"ceiling", [](Stack& s) { s.Push(std::ceil(s.Pop())); }},
    {"copy", [](Stack& s) { s.Copy(s.PopInteger()); }},
    {"cos", [](Stack& s) { s.Push(std::cos(DegreesToRadians(s.Pop()))); }},
    {"cvi", [](Stack& s) { s.Push(std::trunc(s.Pop())); }},
    {"cvr", [](Stack&) {}},
    {"div", Binary<std::divides{}>},
    {"dup", [](Stack& s) { s.Index(0); }},
    {"eq", Binary<std::equal_to{}>},
    {"exch", Exchange},
    {"exp", Binary<[](double base, double exponent) { return std::pow(base, exponent); }>},
    {"false", [](Stack& s) { s.Push(0); }},
    {"floor", [](Stack& s) { s.Push(std::floor(s.Pop())); }},
    {"ge", Binary<std::greater_equal{}>},
    {"gt", Binary<std::greater{}>},
    {"idiv", OnIntegers<[](int64_t a, int64_t b) { return b == 0 ? 0 : a / b; }>},
    {"index", [](Stack& s) { s.Index(s.PopInteger()); }},
    {"le", Binary<std::less_equal{}>},
    {"ln", [](Stack& s) { s.Push(std::log(s.Pop())); }},
    {"log", [](Stack& s) { s.Push(std::log10(s.Pop())); }},
    {"lt", Binary<std::less{}>},
    {"mod", OnIntegers<[](int64_t a, int64_t b) { return b == 0 ? 0 : a % b; }>},
    {"mul", Binary<std::multiplies{}>},
    {"ne", Binary<std::not_equal_to{}>},
    {"neg", [](Stack& s) { s.Push(-s.Pop()); }},
    {"not", Not},
    {"or", OnIntegers<std::bit_or{}>},
    {"pop", [](Stack& s) { s.Pop(); }},
    {"roll", Roll},
    {"round", [](Stack& s) { s.Push(std::rint(s.Pop())); }},
    {"sin", [](Stack& s) { s.Push(std::sin(DegreesToRadians(s.Pop()))); }},
    {"sqrt", [](Stack& s) { s.Push(std::sqrt(s.Pop())); }},
    {"sub", Binary<std::minus{}>},
    {"true", [](Stack& s) { s.Push(1); }},
    {"truncate", [](Stack& s) { s.Push(std::trunc(s.Pop())); }},
    {"xor", OnIntegers<std::bit_xor{}>},
};

}  // namespace

int32_t CalculatorStack::PopInteger() { return static_cast<int32_t>(RoundNearest<int64_t>(Pop())); }

void CalculatorStack::Copy(int count) {
  if (count < 0 || count > size_ || size_ + count > kCapacity) return;
  std::copy_n(values_.begin() + size_ - count, count, values_.begin() + size_);
  size_ += count;
}

void CalculatorStack::Index(int depth) {
  if (depth >= 0 && depth < size_) Push(values_[size_ - 1 - depth]);
}

void CalculatorStack::Roll(int count, int shift) {
  if (count <= 0 || count > size_) return;
  const auto top = values_.begin() + size_;
  std::rotate(top - count, top - (shift % count + count) % count, top);
}

CalculatorOperator FindCalculatorOperator(std::string_view name) {
  const auto* found = std::ranges::find(kOperators, name, &NamedOperator::name);
  return found == std::end(kOperators) ? nullptr : found->run;
}

}  // namespace veldomark
