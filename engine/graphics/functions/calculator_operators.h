// The operand stack, the operators and the compiled programs of PostScript calculator functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

/// Empty for an unknown name, and for "if" and "ifelse", which shape the program.
std::optional<CalculatorCode> FindCalculatorOperator(std::string_view name);

/// Runs a program on a stack that holds the inputs, as far as its end or its first stop, and pops all of `results`,
/// the last first. One loop on a stack of its own, which allocates nothing.
void RunCalculatorProgram(std::span<const CalculatorInstruction> program, std::span<const double> inputs,
                          std::span<double> results);

/// RunCalculatorProgram at each of `points` points, whose inputs lie in a row in `inputs`, as their results do in
/// `results`. Each step runs for many points at once while they take the same path; a point that leaves it
/// finishes on its own. The same results as a call for each point.
void RunCalculatorProgramMany(std::span<const CalculatorInstruction> program, size_t points,
                              std::span<const double> inputs, std::span<double> results);

}  // namespace veldomark
