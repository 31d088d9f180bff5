// PDF functions: tint transforms, the colours of shadings and the transfer of soft masks.
#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace veldomark {

class CostlyResults;
class TPDFDictionary;
class TPDFObject;

/// Keeps all that it needs of its PDF object. No input makes it fail: whatever is missing counts as 0.
class TPDFFunction {
 public:
  /// The most inputs, and the most outputs, that are used.
  static constexpr int kMaxValues = 32;

  /// From a function dictionary or stream, or a reference to one; null for anything else.
  static std::unique_ptr<TPDFFunction> FunctionFactory(TPDFObject* source);

  virtual ~TPDFFunction() = default;

  int InputValueCount() const { return input_count_; }
  int OutputValueCount() const { return output_count_; }
  /// How many colour stops approximate the function well.
  int Steps() const { return steps_; }

  /// Fills all of `outputs`, with 0 beyond the function's own.
  void RunFunction(std::span<const double> inputs, std::span<double> outputs) const;
  /// RunFunction at many points: point i has `input_count` inputs from inputs[i * input_count], and `output_count`
  /// outputs from outputs[i * output_count]. The same values as a call for each point, in far less time; less still
  /// when the points of one drawing share `costly`, which remembers what a calculator's costly operators gave.
  void RunFunctions(std::span<const double> inputs, size_t input_count, std::span<double> outputs, size_t output_count,
                    CostlyResults* costly = nullptr) const;

 protected:
  /// A pair of numbers in an array such as Domain or Encode. It may run backwards.
  struct Interval {
    double from = 0;
    double to = 0;

    static Interval At(std::span<const double> numbers, size_t index) {
      return {ValueAt(numbers, 2 * index), ValueAt(numbers, 2 * index + 1)};
    }
    /// NaN becomes `from`.
    double Clip(double value) const { return std::min(value > from ? value : from, to); }
    /// The value that lies in `target` as `value` does in this interval.
    double MapTo(const Interval& target, double value) const {
      return from == to ? target.from : target.from + (target.to - target.from) * (value - from) / (to - from);
    }
  };

  explicit TPDFFunction(const TPDFDictionary& dictionary);

  static double ValueAt(std::span<const double> numbers, size_t index) {
    return index < numbers.size() ? numbers[index] : 0;
  }
  Interval Domain(size_t input) const { return Interval::At(domain_, input); }
  Interval Range(size_t output) const { return Interval::At(range_, output); }
  void SetOutputValueCount(size_t count);
  void SetSteps(double steps);

  /// `outputs` starts as zeros and is no longer than OutputValueCount().
  virtual void Evaluate(std::span<const double> inputs, std::span<double> outputs) const = 0;
  /// Whether EvaluateMany gives every output that it is asked for a value, so that they need not be made 0 first.
  virtual bool OverwritesEveryOutput() const { return false; }
  /// Evaluate at each point of RunFunctions, of which only the first `used` outputs of each are asked for.
  virtual void EvaluateMany(std::span<const double> inputs, size_t input_count, std::span<double> outputs,
                            size_t output_count, size_t used, CostlyResults* costly) const;

 private:
  std::vector<double> domain_;
  std::vector<double> range_;
  int input_count_;
  int output_count_ = 0;
  int steps_ = 2;
};

}  // namespace veldomark
