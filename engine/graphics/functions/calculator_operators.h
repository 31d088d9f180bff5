// The operand stack, the operators and the compiled programs of PostScript calculator functions.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace veldomark {

/// Booleans are 1 and 0. An empty stack pops 0, a full one drops what is pushed, and a bad count does nothing.
class CalculatorStack {
 public:
  static constexpr int kCapacity = 256;  // The format allows programs 100 entries.

  void Push(double value) {
    if (size_ < kCapacity) values_[size_++] = value;
  }
  double Pop() { return size_ > 0 ? values_[--size_] : 0; }
  /// Rounded half to even and cut to 32 bits.
  int32_t PopInteger();

  void Copy(int count);
  void Index(int depth);
  void Roll(int count, int shift);
  /// Always: each value of a stack of a single point is the same for all its points.
  static bool Uniform(int /*depth*/) { return true; }

 private:
  std::array<double, kCapacity> values_;
  int size_ = 0;
};

/// What a step of a compiled program does: the four that shape it, then the operators by name.
enum class CalculatorCode : uint8_t {
  kStop,
  kPush,
  kJump,
  kJumpUnlessTrue,
  kAbs,
  kAdd,
  kAnd,
  kAtan,
  kBitshift,
  kCeiling,
  kCopy,
  kCos,
  kCvi,
  kCvr,
  kDiv,
  kDup,
  kEq,
  kExch,
  kExp,
  kFalse,
  kFloor,
  kGe,
  kGt,
  kIdiv,
  kIndex,
  kLe,
  kLn,
  kLog,
  kLt,
  kMod,
  kMul,
  kNe,
  kNeg,
  kNot,
  kOr,
  kPop,
  kRoll,
  kRound,
  kSin,
  kSqrt,
  kSub,
  kTrue,
  kTruncate,
  kXor,
};

struct CalculatorInstruction {
  CalculatorCode code = CalculatorCode::kStop;
  uint32_t target = 0;  ///< Of a jump: always lies ahead, so every program ends.
  double number = 0;    ///< Of a push.
};

/// The results of the costly operators (sines, cosines, arc tangents, powers and logarithms) that the points of one
/// drawing met, so that an operand that recurs, as each row and column of a shading's grid does, is worked out once.
/// Whoever asks for the points keeps it for as long as they belong together; a function never does, since one function
/// serves many drawings. Bounded: a result takes one of two slots chosen by its operator and operands, and displaces
/// the older of what they held. One thread at a time.
class CostlyResults {
 public:
  /// Forgets every result, at once.
  void Clear();
  /// The result of `code` on the operands (the second 0 for an operator of one), worked out by `compute` unless it
  /// is remembered. Operands compare as bits, since -0 and 0 give different results.
  template <typename Compute>
  double Find(CalculatorCode code, double first, double second, Compute compute) {
    if (!entries_) [[unlikely]]
      MakeEntries();
    return FindIn(entries_.get(), TagOf(code), std::bit_cast<uint64_t>(first), std::bit_cast<uint64_t>(second),
                  compute);
  }
  /// Find for each of `count` operands of an operator of one, which takes their places; an operand that is the one
  /// before it takes its result at once. One loop, with the table and the tag held in registers.
  template <typename Compute>
  void FindEach(CalculatorCode code, double* operands, size_t count, Compute compute) {
    if (count == 0) return;
    if (!entries_) [[unlikely]]
      MakeEntries();
    Entry* const entries = entries_.get();
    const uint64_t tag = TagOf(code);
    uint64_t last = ~std::bit_cast<uint64_t>(operands[0]);
    double last_result = 0;
    for (size_t i = 0; i < count; ++i) {
      const double operand = operands[i];
      const auto bits = std::bit_cast<uint64_t>(operand);
      if (bits != last) last_result = FindIn(entries, tag, bits, 0, [&] { return compute(operand); });
      last = bits;
      operands[i] = last_result;
    }
  }

 private:
  static constexpr int kSlotBits = 12;
  struct Entry {
    uint64_t first = 0;
    uint64_t second = 0;
    double result = 0;
    uint64_t tag = 0;  ///< The operator, and the generation of results that the entry belongs to; none is 0.
  };

  uint64_t TagOf(CalculatorCode code) const { return uint64_t{generation_} << 8 | static_cast<uint8_t>(code); }
  /// The two entries that may hold a result.
  static Entry* Pair(Entry* entries, uint64_t tag, uint64_t first, uint64_t second) {
    // Multiplying carries every bit of an operand into the high bits, where the pair is taken from. Twice: the
    // centres of a grid of a power of two cells vary only in a few high bits, which one product mixes too little.
    constexpr uint64_t kFirstMix = 0x9E3779B97F4A7C15, kSecondMix = 0xC2B2AE3D27D4EB4F;
    const uint64_t hash = (first * kFirstMix) ^ (second * kSecondMix) ^ tag;
    return &entries[((hash * kFirstMix) >> (64 - kSlotBits)) & ~uint64_t{1}];
  }
  template <typename Compute>
  static double FindIn(Entry* entries, uint64_t tag, uint64_t a, uint64_t b, Compute compute) {
    Entry* pair = Pair(entries, tag, a, b);
    const auto holds = [&](const Entry& entry) { return entry.first == a && entry.tag == tag && entry.second == b; };
    if (holds(pair[0])) return pair[0].result;
    if (holds(pair[1])) return pair[1].result;
    const double result = compute();
    pair[1] = pair[0];  // The pair keeps the two met last, so that two operands that share it do not take turns.
    pair[0] = {.first = a, .second = b, .result = result, .tag = tag};
    return result;
  }
  void MakeEntries();

  std::unique_ptr<Entry[]> entries_;  ///< Made when first asked for: most drawings use no costly operator.
  uint32_t generation_ = 1;
};

/// Empty for an unknown name, and for "if" and "ifelse", which shape the program.
std::optional<CalculatorCode> FindCalculatorOperator(std::string_view name);

/// Runs a program on a stack that holds the inputs, as far as its end or its first stop, and pops all of `results`,
/// the last first. One loop on a stack of its own, which allocates nothing.
void RunCalculatorProgram(std::span<const CalculatorInstruction> program, std::span<const double> inputs,
                          std::span<double> results);

/// RunCalculatorProgram at each of `points` points, whose inputs lie in a row in `inputs`, as their results do in
/// `results`. Each step runs for many points at once while they take the same path; a point that leaves it
/// finishes on its own. The same results as a call for each point. `costly`, when given, remembers the results of
/// costly operators for later calls.
void RunCalculatorProgramMany(std::span<const CalculatorInstruction> program, size_t points,
                              std::span<const double> inputs, std::span<double> results,
                              CostlyResults* costly = nullptr);

}  // namespace veldomark
