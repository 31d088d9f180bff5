#include "engine/graphics/functions/calculator_operators.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/system/geometry.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

using Stack = CalculatorStack;
using enum CalculatorCode;

template <typename Operation>
void Unary(Stack& stack, Operation operation) {
  stack.Push(operation(stack.Pop()));
}

template <typename Operation>
void Binary(Stack& stack, Operation operation) {
  const double second = stack.Pop();
  stack.Push(operation(stack.Pop(), second));
}

/// The operands are widened, so that no operation overflows.
template <typename Operation>
void OnIntegers(Stack& stack, Operation operation) {
  const int64_t second = stack.PopInteger();
  stack.Push(static_cast<int32_t>(operation(int64_t{stack.PopInteger()}, second)));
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

void Apply(CalculatorCode code, Stack& s) {
  switch (code) {
    case kStop:
    case kPush:
    case kJump:
    case kJumpUnlessTrue:
    case kCvr:
      break;
    case kAbs:
      return Unary(s, [](double v) { return std::abs(v); });
    case kAdd:
      return Binary(s, std::plus{});
    case kAnd:
      return OnIntegers(s, std::bit_and{});
    case kAtan:
      return Binary(s, Angle);
    case kBitshift:
      return OnIntegers(s, ShiftBits);
    case kCeiling:
      return Unary(s, [](double v) { return std::ceil(v); });
    case kCopy:
      return s.Copy(s.PopInteger());
    case kCos:
      return Unary(s, [](double v) { return std::cos(DegreesToRadians(v)); });
    case kCvi:
    case kTruncate:
      return Unary(s, [](double v) { return std::trunc(v); });
    case kDiv:
      return Binary(s, std::divides{});
    case kDup:
      return s.Index(0);
    case kEq:
      return Binary(s, std::equal_to{});
    case kExch:
      return Exchange(s);
    case kExp:
      return Binary(s, [](double base, double exponent) { return std::pow(base, exponent); });
    case kFalse:
      return s.Push(0);
    case kFloor:
      return Unary(s, [](double v) { return std::floor(v); });
    case kGe:
      return Binary(s, std::greater_equal{});
    case kGt:
      return Binary(s, std::greater{});
    case kIdiv:
      return OnIntegers(s, [](int64_t a, int64_t b) { return b == 0 ? 0 : a / b; });
    case kIndex:
      return s.Index(s.PopInteger());
    case kLe:
      return Binary(s, std::less_equal{});
    case kLn:
      return Unary(s, [](double v) { return std::log(v); });
    case kLog:
      return Unary(s, [](double v) { return std::log10(v); });
    case kLt:
      return Binary(s, std::less{});
    case kMod:
      return OnIntegers(s, [](int64_t a, int64_t b) { return b == 0 ? 0 : a % b; });
    case kMul:
      return Binary(s, std::multiplies{});
    case kNe:
      return Binary(s, std::not_equal_to{});
    case kNeg:
      return Unary(s, std::negate{});
    case kNot:
      return Not(s);
    case kOr:
      return OnIntegers(s, std::bit_or{});
    case kPop:
      s.Pop();
      return;
    case kRoll:
      return Roll(s);
    case kRound:
      return Unary(s, [](double v) { return std::rint(v); });
    case kSin:
      return Unary(s, [](double v) { return std::sin(DegreesToRadians(v)); });
    case kSqrt:
      return Unary(s, [](double v) { return std::sqrt(v); });
    case kSub:
      return Binary(s, std::minus{});
    case kTrue:
      return s.Push(1);
    case kXor:
      return OnIntegers(s, std::bit_xor{});
  }
}

struct NamedOperator {
  std::string_view name;
  CalculatorCode code;
};

constexpr NamedOperator kOperators[] = {
    {"abs", kAbs},
    {"add", kAdd},
    {"and", kAnd},
    {"atan", kAtan},
    {"bitshift", kBitshift},
    {"ceiling", kCeiling},
    {"copy", kCopy},
    {"cos", kCos},
    {"cvi", kCvi},
    {"cvr", kCvr},
    {"div", kDiv},
    {"dup", kDup},
    {"eq", kEq},
    {"exch", kExch},
    {"exp", kExp},
    {"false", kFalse},
    {"floor", kFloor},
    {"ge", kGe},
    {"gt", kGt},
    {"idiv", kIdiv},
    {"index", kIndex},
    {"le", kLe},
    {"ln", kLn},
    {"log", kLog},
    {"lt", kLt},
    {"mod", kMod},
    {"mul", kMul},
    {"ne", kNe},
    {"neg", kNeg},
    {"not", kNot},
    {"or", kOr},
    {"pop", kPop},
    {"roll", kRoll},
    {"round", kRound},
    {"sin", kSin},
    {"sqrt", kSqrt},
    {"sub", kSub},
    {"true", kTrue},
    {"truncate", kTruncate},
    {"xor", kXor},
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

std::optional<CalculatorCode> FindCalculatorOperator(std::string_view name) {
  const auto* found = std::ranges::find(kOperators, name, &NamedOperator::name);
  return found == std::end(kOperators) ? std::nullopt : std::optional(found->code);
}

void RunCalculatorProgram(std::span<const CalculatorInstruction> program, CalculatorStack& stack) {
  for (size_t next = 0; next < program.size();) {
    const CalculatorInstruction& instruction = program[next++];
    switch (instruction.code) {
      case kStop:
        return;
      case kPush:
        stack.Push(instruction.number);
        break;
      case kJump:
        next = instruction.target;
        break;
      case kJumpUnlessTrue:
        if (stack.PopInteger() != 1) next = instruction.target;
        break;
      default:
        Apply(instruction.code, stack);
        break;
    }
  }
}

}  // namespace veldomark
