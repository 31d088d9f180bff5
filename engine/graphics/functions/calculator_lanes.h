// How a calculator program runs on many points at once: the stacks of many points side by side, the operations on
// them, and how inputs and results go between their places and the stacks' lanes. Only the calculator's runner uses
// it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/graphics/functions/calculator_operators.h"
#include "platform/system/numbers.h"

namespace veldomark::calculator {

/// An operation that costs a call into the library, whose results may be remembered; on many points, a point whose
/// operands are those of the point before takes its result.
struct CostlyStep {
  CalculatorCode code;
  CostlyResults* results;  ///< Null when none are remembered.

  template <typename Operation>
  double operator()(Operation operation, double operand) const {
    if (!results) return operation(operand);
    return results->Find(code, operand, 0, [&] { return operation(operand); });
  }
  template <typename Operation>
  double Binary(Operation operation, double first, double second) const {
    if (!results) return operation(first, second);
    return results->Find(code, first, second, [&] { return operation(first, second); });
  }
};

/// Rounded half to even and cut to 32 bits, as the stack of one point pops an integer.
inline int32_t IntegerOf(double value) { return static_cast<int32_t>(RoundNearest<int64_t>(value)); }

using FourLanes = double __attribute__((vector_size(4 * sizeof(double))));
using EightLanes = double __attribute__((vector_size(8 * sizeof(double))));

/// The stacks of many points side by side: each entry holds the value at its depth for every point. The points
/// share the stack's size, since they run the same steps, and its edges: an empty stack pops 0, a full one drops.
/// The entries point to their lanes, so that exch and roll move pointers rather than lanes.
class LaneStack {
 public:
  static constexpr int kLanes = 32;
  using Lane = std::array<double, kLanes>;

  LaneStack() {
    for (int i = 0; i < CalculatorStack::kCapacity; ++i) entries_[i] = &lanes_[i];
  }
  LaneStack(const LaneStack&) = delete;
  LaneStack& operator=(const LaneStack&) = delete;

  int Size() const { return size_; }
  const Lane& At(int depth) const { return *entries_[size_ - 1 - depth]; }
  /// The entry at `depth`, to be given new values.
  Lane& Change(int depth) {
    constant_[size_ - 1 - depth] = false;
    return *entries_[size_ - 1 - depth];
  }
  void Clear() { size_ = 0; }

  void Push(double value) {
    if (size_ == CalculatorStack::kCapacity) return;
    constant_[size_] = true;
    double* lane = entries_[size_++]->data();
    const FourLanes values = FourLanes{} + value;  // Four lanes a store, where fill makes a loop of one.
    for (int i = 0; i < kLanes; i += 4) std::memcpy(lane + i, &values, sizeof values);
  }
  void PushLane(const Lane& lane, bool constant = false) {
    if (size_ == CalculatorStack::kCapacity) return;
    constant_[size_] = constant;
    *entries_[size_++] = lane;
  }
  Lane PopLane() { return size_ > 0 ? *entries_[--size_] : Lane{}; }
  /// A new entry on top, for the caller to fill; null when the stack is full.
  Lane* PushUnset() {
    if (size_ == CalculatorStack::kCapacity) return nullptr;
    constant_[size_] = false;
    return entries_[size_++];
  }
  /// The entry on top, popped, until the next push; null when the stack is empty.
  const Lane* PopInPlace() { return size_ > 0 ? entries_[--size_] : nullptr; }
  void Pop() { size_ -= size_ > 0; }
  /// The first point's; the others' are the same where Uniform(0) holds.
  int32_t PopInteger() { return size_ > 0 ? IntegerOf((*entries_[--size_])[0]) : 0; }
  /// Whether the value at `depth`, as an integer, is the same for all points: nearly always a number that the
  /// program pushed as it stands.
  bool Uniform(int depth) const {
    if (depth >= size_ || constant_[size_ - 1 - depth]) return true;
    const Lane& lane = *entries_[size_ - 1 - depth];
    return std::ranges::all_of(lane, [first = IntegerOf(lane[0])](double v) { return IntegerOf(v) == first; });
  }

  void Exchange() {
    std::swap(entries_[size_ - 1], entries_[size_ - 2]);
    std::swap(constant_[size_ - 1], constant_[size_ - 2]);
  }
  void Copy(int count) {
    if (count < 0 || count > size_ || size_ + count > CalculatorStack::kCapacity) return;
    for (int i = 0; i < count; ++i) Index(count - 1);
  }
  void Index(int depth) {
    if (depth < 0 || depth >= size_) return;
    const int from = size_ - 1 - depth;
    PushLane(*entries_[from], constant_[from]);  // Another lane than the one pushed to.
  }
  void Roll(int count, int shift) {
    if (count <= 0 || count > size_) return;
    const int up = (shift % count + count) % count;
    const auto top = entries_.begin() + size_;
    std::rotate(top - count, top - up, top);
    std::rotate(constant_.begin() + size_ - count, constant_.begin() + size_ - up, constant_.begin() + size_);
  }

  /// The stack of one point, to go on alone.
  CalculatorStack Alone(int lane) const {
    CalculatorStack stack;
    for (int i = 0; i < size_; ++i) stack.Push((*entries_[i])[lane]);
    return stack;
  }

 private:
  std::unique_ptr<Lane[]> lanes_{new Lane[CalculatorStack::kCapacity]};  // Left unset: only what is pushed is read.
  std::array<Lane*, CalculatorStack::kCapacity> entries_;                ///< Each a lane of its own.
  std::array<bool, CalculatorStack::kCapacity> constant_;                ///< Whether all lanes hold one number.
  int size_ = 0;
};

/// The four operations of arithmetic, which give each of four lanes at once what they give a pair of numbers.
template <typename Operation>
constexpr bool kTakesFourLanes =
    std::is_same_v<Operation, std::plus<>> || std::is_same_v<Operation, std::minus<>> ||
    std::is_same_v<Operation, std::multiplies<>> || std::is_same_v<Operation, std::divides<>>;

/// The result is written to a reference, since a vector of four doubles cannot be returned by a function compiled
/// without AVX.
template <typename Operation>
[[gnu::always_inline]] inline void OnFourLanes(const FourLanes& a, const FourLanes& b, FourLanes& result) {
  if constexpr (std::is_same_v<Operation, std::plus<>>) result = a + b;
  if constexpr (std::is_same_v<Operation, std::minus<>>) result = a - b;
  if constexpr (std::is_same_v<Operation, std::multiplies<>>) result = a * b;
  if constexpr (std::is_same_v<Operation, std::divides<>>) result = a / b;
}

/// An operation of two on each lane of `first` and `second`, four lanes at a time where it can.
template <typename Operation>
[[gnu::always_inline]] inline void OnLanes(double* first, const double* second, Operation operation) {
  if constexpr (kTakesFourLanes<Operation>) {
    for (int i = 0; i < LaneStack::kLanes; i += 4) {
      FourLanes a, b, result;
      std::memcpy(&a, first + i, sizeof a);
      std::memcpy(&b, second + i, sizeof b);
      OnFourLanes<Operation>(a, b, result);
      std::memcpy(first + i, &result, sizeof result);
    }
  } else {
    for (int i = 0; i < LaneStack::kLanes; ++i) first[i] = operation(first[i], second[i]);
  }
}

template <typename Operation>
void Unary(LaneStack& stack, Operation operation) {
  if (stack.Size() == 0) return stack.Push(operation(0.0));
  for (double& value : stack.Change(0)) value = operation(value);
}

template <typename Operation>
void Binary(LaneStack& stack, Operation operation) {
  if (stack.Size() < 2) {  // Pops zeros.
    const LaneStack::Lane second = stack.PopLane();
    const LaneStack::Lane first = stack.PopLane();
    LaneStack::Lane result;
    for (int i = 0; i < LaneStack::kLanes; ++i) result[i] = operation(first[i], second[i]);
    return stack.PushLane(result);
  }
  OnLanes(stack.Change(1).data(), stack.At(0).data(), operation);
  stack.Pop();
}

/// Operands compare as bits, since -0 and 0 give different results.
template <typename Operation>
void Costly(LaneStack& stack, const CostlyStep& step, Operation operation) {
  if (stack.Size() == 0) return stack.Push(step(operation, 0.0));
  LaneStack::Lane& lane = stack.Change(0);
  if (step.results) return step.results->FindEach(step.code, lane.data(), lane.size(), operation);
  uint64_t last_operand = ~std::bit_cast<uint64_t>(lane[0]);
  double last_result = 0;
  for (double& value : lane) {
    const auto operand = std::bit_cast<uint64_t>(value);
    if (operand != last_operand) last_result = operation(value);
    last_operand = operand;
    value = last_result;
  }
}

template <typename Operation>
void CostlyBinary(LaneStack& stack, const CostlyStep& step, Operation operation) {
  const auto remembered = [&](double first, double second) { return step.Binary(operation, first, second); };
  if (stack.Size() < 2) return Binary(stack, remembered);
  LaneStack::Lane& firsts = stack.Change(1);
  const LaneStack::Lane& seconds = stack.At(0);
  std::pair<uint64_t, uint64_t> last_operands;
  double last_result = 0;
  for (int i = 0; i < LaneStack::kLanes; ++i) {
    const std::pair operands{std::bit_cast<uint64_t>(firsts[i]), std::bit_cast<uint64_t>(seconds[i])};
    if (i == 0 || operands != last_operands) last_result = remembered(firsts[i], seconds[i]);
    last_operands = operands;
    firsts[i] = last_result;
  }
  stack.Pop();
}

template <typename Operation>
void OnIntegers(LaneStack& stack, Operation operation) {
  Binary(stack, [&](double first, double second) {
    return static_cast<int32_t>(operation(int64_t{IntegerOf(first)}, int64_t{IntegerOf(second)}));
  });
}

inline void Not(LaneStack& stack) {
  Unary(stack, [](double v) {
    const int32_t value = IntegerOf(v);
    return value == 0 || value == 1 ? 1 - value : ~value;
  });
}

inline void Exchange(LaneStack& stack) {
  if (stack.Size() >= 2) return stack.Exchange();
  const LaneStack::Lane second = stack.PopLane();
  const LaneStack::Lane first = stack.PopLane();
  stack.PushLane(second);
  stack.PushLane(first);
}

// Each input and result goes straight between its place and its lane: a lane copied whole just after its numbers
// were stored one by one would wait for the stores.

/// The inputs of `lanes` points, `count` to a point, each input of every point in a lane of its own; lanes past the
/// last point repeat it, so as to take its path. Pairs of inputs, four points at a time.
[[gnu::always_inline]] inline void TakeInputs(const double* inputs, size_t count, size_t lanes, LaneStack& stack) {
  if (count == 2 && lanes == LaneStack::kLanes && stack.Size() + 2 <= CalculatorStack::kCapacity) {
    double* firsts = stack.PushUnset()->data();
    double* seconds = stack.PushUnset()->data();
    for (size_t i = 0; i < lanes; i += 4) {
      FourLanes low, high;
      std::memcpy(&low, inputs + 2 * i, sizeof low);
      std::memcpy(&high, inputs + 2 * i + 4, sizeof high);
      const FourLanes first = __builtin_shufflevector(low, high, 0, 2, 4, 6);
      const FourLanes second = __builtin_shufflevector(low, high, 1, 3, 5, 7);
      std::memcpy(firsts + i, &first, sizeof first);
      std::memcpy(seconds + i, &second, sizeof second);
    }
    return;
  }
  for (size_t input = 0; input < count; ++input) {
    LaneStack::Lane* lane = stack.PushUnset();
    if (!lane) break;
    for (size_t i = 0; i < lanes; ++i) (*lane)[i] = inputs[i * count + input];
    std::fill(lane->begin() + lanes, lane->end(), (*lane)[lanes - 1]);
  }
}

/// Pops `count` results of `lanes` points, the last first, into `results`, `count` to a point. Three results, as of
/// a colour, four points at a time.
[[gnu::always_inline]] inline void GiveResults(LaneStack& stack, size_t count, size_t lanes, double* results) {
  static constexpr LaneStack::Lane kZeros{};
  const auto pop = [&stack] {
    const LaneStack::Lane* values = stack.PopInPlace();
    return values ? values->data() : kZeros.data();  // An empty stack pops 0.
  };
  if (count == 3 && lanes == LaneStack::kLanes) {
    const double* third = pop();
    const double* second = pop();
    const double* first = pop();
    for (size_t i = 0; i < lanes; i += 4) {
      FourLanes a, b, c;
      std::memcpy(&a, first + i, sizeof a);
      std::memcpy(&b, second + i, sizeof b);
      std::memcpy(&c, third + i, sizeof c);
      const EightLanes ab = __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7);
      const EightLanes cc = __builtin_shufflevector(c, c, 0, 1, 2, 3, 0, 1, 2, 3);
      const FourLanes out[] = {__builtin_shufflevector(ab, cc, 0, 4, 8, 1), __builtin_shufflevector(ab, cc, 5, 9, 2, 6),
                               __builtin_shufflevector(ab, cc, 10, 3, 7, 11)};
      std::memcpy(results + 3 * i, out, sizeof out);
    }
    return;
  }
  for (size_t result = count; result-- > 0;) {
    const double* values = pop();
    for (size_t i = 0; i < lanes; ++i) results[i * count + result] = values[i];
  }
}

}  // namespace veldomark::calculator
