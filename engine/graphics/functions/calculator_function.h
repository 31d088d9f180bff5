// The PostScript calculator function. TPDFFunction::FunctionFactory makes it.
#pragma once

#include <string_view>

#include "engine/graphics/functions/calculator_operators.h"
#include "engine/graphics/functions/function.h"

namespace veldomark {

/// Compiles its program once. A program with a mistake runs as far as the mistake, or the conditional that holds it.
class TPDFType4Function final : public TPDFFunction {
 public:
  TPDFType4Function(const TPDFDictionary& dictionary, std::string_view program);

 private:
  struct Instruction {
    enum class Kind { kStop, kPush, kOperator, kJump, kJumpUnlessTrue };

    Kind kind = Kind::kStop;
    double number = 0;
    CalculatorOperator run = nullptr;
    size_t target = 0;  ///< Always lies ahead, so every program ends.
  };

  bool CompileBlock(std::string_view& text, int depth);
  bool CompileConditional(std::string_view& text, int depth);
  void Evaluate(std::span<const double> inputs, std::span<double> outputs) const override;
  void Execute(CalculatorStack& stack) const;

  std::vector<Instruction> code_;
};

}  // namespace veldomark
