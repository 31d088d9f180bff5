/*
 * Interprets compiled calculator programs, for one point or for many at once. Run is the loop over
 * the instructions; its stack holds the values of a single point (CalculatorStack) or of several
 * (LaneStack). RunCalculatorProgramMany runs a chunk of points together and, where Run returns
 * early because their operands differ, finishes them one by one from that same step. This works
 * because Run tests such an operand before popping it.
 */
#include "engine/graphics/functions/calculator_operators.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/graphics/functions/calculator_lanes.h"
#include "platform/system/geometry.h"
#include "platform/system/numbers.h"
#include "platform/system/vector_versions.h"

namespace veldomark {
namespace {

using Stack = CalculatorStack;
using calculator::CostlyStep;
using calculator::LaneStack;
using enum CalculatorCode;

template <typename Operation>
void Unary(Stack& stack, Operation operation) {
  stack.Push(operation(stack.Pop()));
}

template <typename Operation>
void Binary(Stack& stack, Operation operation) {
  // The top of the stack is the second operand: 5 3 sub takes 3 here, then 5, and pushes 2. A
  // statement of its own fixes the order of the pops.
  const double second = stack.Pop();
  stack.Push(operation(stack.Pop(), second));
}

template <typename Operation>
void Costly(Stack& stack, const CostlyStep& step, Operation operation) {
  Unary(stack, [&](double value) { return step(operation, value); });
}

template <typename Operation>
void CostlyBinary(Stack& stack, const CostlyStep& step, Operation operation) {
  Binary(stack, [&](double first, double second) { return step.Binary(operation, first, second); });
}

/// The operands are widened, so that no operation overflows.
template <typename Operation>
void OnIntegers(Stack& stack, Operation operation) {
  // In idiv, -2147483648 by -1 gives 2147483648, which 32 bits cannot hold; 64 bits can, and the
  // cast back then wraps it to -2147483648.
  const int64_t second = stack.PopInteger();
  stack.Push(static_cast<int32_t>(operation(int64_t{stack.PopInteger()}, second)));
}

double Angle(double numerator, double denominator) {
  const double degrees = RadiansToDegrees(std::atan2(numerator, denominator));
  // atan2 answers from -180 to 180, but the operator's angles run from 0 to 360: for -1 and 0, -90
  // becomes 270.
  return degrees < 0 ? degrees + 360 : degrees;
}

uint32_t ShiftBits(int64_t value, int64_t shift) {
  // Unsigned bits make a right shift fill with zeros: -8 shifted by -1 gives 2147483644, not -4.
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
  // With a single value on the stack this pop gives 0, which then ends up on top of that value.
  const double first = stack.Pop();
  stack.Push(second);
  stack.Push(first);
}

template <typename AnyStack>
void Roll(AnyStack& stack) {
  // The shift lies above the count, so it is popped first, in a statement of its own: arguments of
  // one call have no fixed order.
  const int shift = stack.PopInteger();
  stack.Roll(stack.PopInteger(), shift);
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
  // With a b c and a count of 2, depth 1 is b; once b is pushed, depth 1 is c, and the stack ends
  // as a b c b c.
  for (int i = 0; i < count; ++i) Index(count - 1);  // Each copy moves the next value to that depth; no call.
}

void CalculatorStack::Index(int depth) {
  if (depth >= 0 && depth < size_) Push(values_[size_ - 1 - depth]);
}

void CalculatorStack::Roll(int count, int shift) {
  if (count <= 0 || count > size_) return;
  const auto top = values_.begin() + size_;
  // The remainder of a negative shift can be negative, so the count is added and the remainder
  // taken again: among 3 values, a shift of -1 gives 2 and one of 4 gives 1.
  const int up = (shift % count + count) % count;  // How many places each value moves towards the top.
  constexpr int kFewValues = 4;
  if (count > kFewValues) {
    std::rotate(top - count, top - up, top);
    return;
  }
  // The counts of real programs are nearly always 2 to 4, too few to be worth the call that a rotate makes.
  for (int step = 0; step < up; ++step) {
    // One pass carries the top value to the bottom of the group and lifts the others by one place:
    // a b c becomes a c b, then c a b.
    for (auto value = top - 1; value != top - count; --value) std::iter_swap(value, value - 1);
  }
}

void CostlyResults::Clear() {
  // The generation is part of an entry's tag, so raising it stops the stored entries from matching
  // without touching any of them.
  if (++generation_ != 0) return;
  // Once the generation wraps, old tags could match again, so the entries themselves must be
  // emptied.
  if (entries_) std::fill_n(entries_.get(), size_t{1} << kSlotBits, Entry{});  // After 2^32 clears: never, nearly.
  generation_ = 1;
}

// The new entries have a tag of 0, which no lookup uses, as generations start at 1. The 4096
// entries of 32 bytes take 128 KiB.
void CostlyResults::MakeEntries() { entries_ = std::make_unique<Entry[]>(size_t{1} << kSlotBits); }

std::optional<CalculatorCode> FindCalculatorOperator(std::string_view name) {
  const auto* found = std::ranges::find(kOperators, name, &NamedOperator::name);
  return found == std::end(kOperators) ? std::nullopt : std::optional(found->code);
}

namespace {

/// Runs from step `next` as far as the end or a stop, and returns the program's size; or, on many points, as far as
/// a step whose operand differs among them, and returns that step.
template <typename Stack>
size_t Run(std::span<const CalculatorInstruction> program, Stack& stack, CostlyResults* costly, size_t next = 0) {
  // `next` moves on before the step runs, so a jump just overwrites it; a target at the program's
  // size ends the loop.
  while (next < program.size()) {
    const size_t step = next++;
    const CalculatorInstruction& instruction = program[step];
    const CostlyStep costly_step{instruction.code, costly};
    switch (instruction.code) {
      case kStop:
        // The size, not this step, is returned, since a caller takes a smaller value to mean that
        // its points parted.
        return program.size();
      case kPush:
        stack.Push(instruction.number);
        break;
      case kJump:
        next = instruction.target;
        break;
      case kJumpUnlessTrue:
        // This test must come before the pop: a caller that gets `step` back runs this instruction
        // again and needs its operand still on the stack.
        if (!stack.Uniform(0)) return step;
        // Only a value that rounds to 1 goes on to the next step; 2 jumps just as 0 does.
        if (stack.PopInteger() != 1) next = instruction.target;
        break;
      case kAbs:
        Unary(stack, [](double v) { return std::abs(v); });
        break;
      case kAdd:
        Binary(stack, std::plus{});
        break;
      case kAnd:
        OnIntegers(stack, std::bit_and{});
        break;
      case kAtan:
        CostlyBinary(stack, costly_step, Angle);
        break;
      case kBitshift:
        OnIntegers(stack, ShiftBits);
        break;
      case kCeiling:
        Unary(stack, [](double v) { return std::ceil(v); });
        break;
      case kCopy:
        if (!stack.Uniform(0)) return step;
        stack.Copy(stack.PopInteger());
        break;
      case kCos:
        Costly(stack, costly_step, [](double v) { return std::cos(DegreesToRadians(v)); });
        break;
      case kCvi:
      case kTruncate:
        // Values stay doubles, so cvi and truncate can share this: -2.7 becomes -2 in both.
        Unary(stack, [](double v) { return std::trunc(v); });
        break;
      case kDiv:
        Binary(stack, std::divides{});
        break;
      case kDup:
        stack.Index(0);
        break;
      case kEq:
        Binary(stack, std::equal_to{});
        break;
      case kExch:
        Exchange(stack);
        break;
      case kExp:
        CostlyBinary(stack, costly_step, [](double base, double exponent) { return std::pow(base, exponent); });
        break;
      case kFalse:
        stack.Push(0);
        break;
      case kFloor:
        Unary(stack, [](double v) { return std::floor(v); });
        break;
      case kGe:
        Binary(stack, std::greater_equal{});
        break;
      case kGt:
        Binary(stack, std::greater{});
        break;
      case kIdiv:
        // Integer division by zero is undefined in C++, so it is given the result 0. Other
        // quotients are cut towards zero: -7 by 2 gives -3.
        OnIntegers(stack, [](int64_t a, int64_t b) { return b == 0 ? 0 : a / b; });
        break;
      case kIndex:
        if (!stack.Uniform(0)) return step;
        stack.Index(stack.PopInteger());
        break;
      case kLe:
        Binary(stack, std::less_equal{});
        break;
      case kLn:
        Costly(stack, costly_step, [](double v) { return std::log(v); });
        break;
      case kLog:
        Costly(stack, costly_step, [](double v) { return std::log10(v); });
        break;
      case kLt:
        Binary(stack, std::less{});
        break;
      case kMod:
        OnIntegers(stack, [](int64_t a, int64_t b) { return b == 0 ? 0 : a % b; });
        break;
      case kMul:
        Binary(stack, std::multiplies{});
        break;
      case kNe:
        Binary(stack, std::not_equal_to{});
        break;
      case kNeg:
        Unary(stack, std::negate{});
        break;
      case kNot:
        Not(stack);
        break;
      case kOr:
        OnIntegers(stack, std::bit_or{});
        break;
      case kPop:
        stack.Pop();
        break;
      case kRoll:
        // The shift is at depth 0 and the count at depth 1; the points must agree on both to move
        // their values alike.
        if (!stack.Uniform(0) || !stack.Uniform(1)) return step;
        Roll(stack);
        break;
      case kRound:
        Unary(stack, [](double v) { return std::rint(v); });
        break;
      case kSin:
        Costly(stack, costly_step, [](double v) { return std::sin(DegreesToRadians(v)); });
        break;
      case kSqrt:
        Unary(stack, [](double v) { return std::sqrt(v); });
        break;
      case kSub:
        Binary(stack, std::minus{});
        break;
      case kTrue:
        stack.Push(1);
        break;
      case kXor:
        OnIntegers(stack, std::bit_xor{});
        break;
      case kCvr:
        // Nothing to convert: integers and reals are both held as doubles.
        break;
    }
  }
  return program.size();
}

}  // namespace

void RunCalculatorProgram(std::span<const CalculatorInstruction> program, std::span<const double> inputs,
                          std::span<double> results) {
  CalculatorStack stack;  // Its own, which no call can touch, so that its size can stay in a register.
  for (const double input : inputs) stack.Push(input);
  Run(program, stack, nullptr);
  // Where the program leaves too few values, the empty stack gives 0 to the first results: a lone
  // 7, for three results, yields 0, 0, 7.
  for (auto result = results.rbegin(); result != results.rend(); ++result) *result = stack.Pop();
}

// Compiled for AVX2 as well, with every step inlined, so that a step takes four lanes at once where it can.
VECTORISED __attribute__((flatten)) void RunCalculatorProgramMany(std::span<const CalculatorInstruction> program,
                                                                  size_t points, std::span<const double> inputs,
                                                                  std::span<double> results, CostlyResults* costly) {
  if (points == 0) return;
  const size_t input_count = inputs.size() / points, result_count = results.size() / points;
  constexpr size_t kLanes = LaneStack::kLanes;
  LaneStack stack;
  for (size_t first = 0; first < points; first += kLanes) {
    const size_t lanes = std::min(kLanes, points - first);
    // The stack is reused, and values that a program leaves unpopped must not reach the next
    // chunk.
    stack.Clear();
    TakeInputs(inputs.data() + first * input_count, input_count, lanes, stack);
    double* const chunk_results = results.data() + first * result_count;
    if (const size_t step = Run(program, stack, costly); step < program.size()) {
      for (size_t i = 0; i < lanes; ++i) {
        CalculatorStack alone = stack.Alone(static_cast<int>(i));
        // A CalculatorStack calls its operands uniform at any depth, so this run goes on to the
        // end and its return value is not needed.
        Run(program, alone, costly, step);
        for (size_t result = result_count; result-- > 0;) chunk_results[i * result_count + result] = alone.Pop();
      }
      continue;
    }
    GiveResults(stack, result_count, lanes, chunk_results);
  }
}

}  // namespace veldomark
