// The sampled, exponential and stitching functions. TPDFFunction::FunctionFactory makes them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/graphics/functions/function.h"

namespace veldomark {

/// Interpolates linearly, whatever its Order, in a table of samples.
class TPDFType0Function final : public TPDFFunction {
 public:
  TPDFType0Function(const TPDFDictionary& dictionary, std::string_view data);

  /// The most samples a table holds, and the bytes they take at the most bits a sample: more data is never read.
  static constexpr size_t kMostSamples = 1 << 24;
  static constexpr size_t kMostDataBytes = kMostSamples * 32 / 8;

 private:
  struct Axis {
    Interval domain;
    Interval encode;
    double last_position;  ///< Of the last sample along the axis.
    size_t stride;
  };
  /// A step from a sample to its neighbour along an axis, and how far the input has gone along it.
  struct Blend {
    size_t stride;
    double fraction;
  };

  /// What an axis adds to a point: its part of the corner sample's index, and a blend unless it lies on a sample.
  struct AxisStep {
    size_t offset = 0;
    bool blends = false;
    Blend blend;
  };

  /// How many outputs of a sample DecodeBlock takes at once.
  static constexpr size_t kOutputLanes = 4;

  /// A block of points of a function of two inputs whose four samples all lie in the table, with room for the
  /// outputs that DecodeBlock reads at once: each point's corner and fractions.
  struct FourSamplePoints {
    static constexpr size_t kSize = 64;
    std::array<int32_t, kSize> corners;        ///< Below the table's size, which fits an int.
    std::array<double, kSize> fractions;       ///< Along the first axis; 0 where the point lies on a sample.
    std::array<double, kSize> next_fractions;  ///< And along the second.
    std::array<double*, kSize> outputs;
    size_t count = 0;
  };

  void Evaluate(std::span<const double> inputs, std::span<double> outputs) const override;
  bool OverwritesEveryOutput() const override { return true; }
  void EvaluateMany(std::span<const double> inputs, size_t input_count, std::span<double> outputs, size_t output_count,
                    size_t used, CostlyResults* costly) const override;
  void EvaluateManyOfTwoInputs(std::span<const double> inputs, size_t input_count, std::span<double> outputs,
                               size_t output_count, size_t used) const;
  static AxisStep StepAlong(const Axis& axis, double input);
  /// The outputs of the samples around `corner`, interpolated.
  void Decode(size_t corner, std::span<const Blend> blends, std::span<double> outputs) const;
  /// Decodes the points, and empties the set.
  void DecodeBlock(FourSamplePoints& points, size_t used) const;
  double Interpolate(size_t sample, std::span<const Blend> blends) const;
  double InterpolateAll(size_t sample, std::span<const Blend> blends) const;

  std::vector<Axis> axes_;
  std::vector<Interval> decode_;
  std::vector<Interval> ranges_;
  std::vector<double> samples_;  ///< As doubles, which the interpolation takes without a conversion.
  Interval sample_range_;
};

/// Clips neither its input nor its outputs.
class TPDFType2Function final : public TPDFFunction {
 public:
  explicit TPDFType2Function(const TPDFDictionary& dictionary);

 private:
  void Evaluate(std::span<const double> inputs, std::span<double> outputs) const override;

  std::vector<double> c0_;
  std::vector<double> c1_;
  double exponent_;
};

class TPDFType3Function final : public TPDFFunction {
 public:
  /// A part that could not be read is null, and gives zeros.
  using Parts = std::vector<std::shared_ptr<const TPDFFunction>>;

  TPDFType3Function(const TPDFDictionary& dictionary, Parts parts);

 private:
  void Evaluate(std::span<const double> inputs, std::span<double> outputs) const override;

  Parts parts_;
  std::vector<double> bounds_;  // The upper end of each part's interval.
  std::vector<double> encode_;
};

}  // namespace veldomark
