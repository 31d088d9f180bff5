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
  bool CompileBlock(std::string_view& text, int depth);
  bool CompileConditional(std::string_view& text, int depth);
  void Evaluate(std::span<const double> inputs, std::span<double> outputs) const override;
  bool OverwritesEveryOutput() const override { return true; }
  void EvaluateMany(std::span<const double> inputs, size_t input_count, std::span<double> outputs, size_t output_count,
                    size_t used, CostlyResults* costly) const override;
  /// Clips each of `count` results, whose ranges follow one another, within its range.
  void ClipInPlace(double* results, size_t count) const;

  std::vector<CalculatorInstruction> code_;
  std::vector<Interval> ranges_;
};

}  // namespace veldomark
