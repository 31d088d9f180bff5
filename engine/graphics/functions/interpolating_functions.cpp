#include "engine/graphics/functions/interpolating_functions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/objects.h"
#include "platform/system/bit_reader.h"
#include "platform/system/numbers.h"
#include "platform/system/vector_versions.h"

namespace veldomark {
namespace {

constexpr int kMaxSamples = TPDFType0Function::kMostSamples;

std::vector<double> NumbersOr(const TPDFDictionary& dictionary, std::string_view key, std::vector<double> fallback) {
  std::vector<double> numbers = dictionary.NumbersValue(key);
  return numbers.empty() ? fallback : numbers;
}

}  // namespace

TPDFType0Function::TPDFType0Function(const TPDFDictionary& dictionary, std::string_view data)
    : TPDFFunction(dictionary) {
  const std::vector<double> sizes = dictionary.NumbersValue("Size");
  const std::vector<double> encode = dictionary.NumbersValue("Encode");
  const std::vector<double> decode = dictionary.NumbersValue("Decode");
  if (!sizes.empty()) SetSteps(sizes[0]);

  size_t sample_count = OutputValueCount();
  for (int i = 0; i < InputValueCount(); ++i) {
    const size_t size = ClampToInt(ValueAt(sizes, i), 1, kMaxSamples);
    axes_.push_back(
        {Domain(i), encode.empty() ? Interval{0, size - 1.0} : Interval::At(encode, i), size - 1.0, sample_count});
    sample_count = std::min<size_t>(sample_count * size, kMaxSamples);
  }
  for (int i = 0; i < OutputValueCount(); ++i) {
    decode_.push_back(decode.empty() ? Range(i) : Interval::At(decode, i));
    ranges_.push_back(Range(i));
  }

  const int bits = dictionary.IntValue("BitsPerSample");
  if (bits < 1 || bits > 32) return;
  sample_range_.to = std::exp2(bits) - 1;
  samples_.resize(std::min(sample_count, data.size() * 8 / bits));
  if (bits == 8) {  // Most tables, whose samples are their bytes as they stand.
    for (size_t i = 0; i < samples_.size(); ++i) samples_[i] = static_cast<uint8_t>(data[i]);
    return;
  }
  BitReader reader(data);
  for (double& sample : samples_) sample = reader.Read(bits);
}

double TPDFType0Function::Interpolate(size_t sample, std::span<const Blend> blends) const {
  const auto at = [this](size_t index) { return index < samples_.size() ? samples_[index] : 0.0; };
  const auto along = [&at](size_t index, const Blend& blend) {
    const double low = at(index);
    return low + (at(index + blend.stride) - low) * blend.fraction;
  };
  // The steps of the general case, written out for the one and two inputs of nearly every function.
  switch (blends.size()) {
    case 0:
      return at(sample);
    case 1:
      return along(sample, blends[0]);
    case 2: {
      const double low = along(sample, blends[0]);
      return low + (along(sample + blends[1].stride, blends[0]) - low) * blends[1].fraction;
    }
  }
  return InterpolateAll(sample, blends);
}

inline TPDFType0Function::AxisStep TPDFType0Function::StepAlong(const Axis& axis, double input) {
  const double encoded = axis.domain.MapTo(axis.encode, axis.domain.Clip(input));
  const double position = Interval{0, axis.last_position}.Clip(encoded);
  // Between 0 and the last index, which a signed conversion takes as an unsigned one would, in fewer steps.
  const auto index = static_cast<int64_t>(position);
  const auto whole = static_cast<double>(index);
  return {.offset = static_cast<size_t>(index) * axis.stride,
          .blends = position > whole,
          .blend = {axis.stride, position - whole}};
}

void TPDFType0Function::Decode(size_t corner, std::span<const Blend> blends, std::span<double> outputs) const {
  const auto finish = [&](size_t i, double sample) {
    outputs[i] = ranges_[i].Clip(sample_range_.MapTo(decode_[i], sample));
  };
  if (blends.size() == 2 && corner + outputs.size() + blends[0].stride + blends[1].stride <= samples_.size()) {
    // The two inputs of nearly every function, with all four samples in the table: Interpolate's steps, unchecked.
    const double* samples = samples_.data() + corner;
    const auto [stride, fraction] = blends[0];
    const auto [next_stride, next_fraction] = blends[1];
    for (size_t i = 0; i < outputs.size(); ++i) {
      const double* next = samples + i + next_stride;
      const double low = samples[i] + (samples[i + stride] - samples[i]) * fraction;
      const double high = next[0] + (next[stride] - next[0]) * fraction;
      finish(i, low + (high - low) * next_fraction);
    }
    return;
  }
  for (size_t i = 0; i < outputs.size(); ++i) finish(i, Interpolate(corner + i, blends));
}

void TPDFType0Function::Evaluate(std::span<const double> inputs, std::span<double> outputs) const {
  std::array<Blend, kMaxValues> blends;
  size_t blend_count = 0;
  size_t corner = 0;
  for (size_t i = 0; i < axes_.size(); ++i) {
    const AxisStep step = StepAlong(axes_[i], ValueAt(inputs, i));
    corner += step.offset;
    if (step.blends) blends[blend_count++] = step.blend;
  }
  Decode(corner, {blends.data(), blend_count}, outputs);
}

// A point whose input along an axis is, to the bit, that of the point before (as along a row of a shading's grid)
// takes over that axis's step.
void TPDFType0Function::EvaluateMany(std::span<const double> inputs, size_t input_count, std::span<double> outputs,
                                     size_t output_count, size_t used, CostlyResults* /*costly*/) const {
  if (axes_.size() == 2) return EvaluateManyOfTwoInputs(inputs, input_count, outputs, output_count, used);
  std::array<AxisStep, kMaxValues> steps;
  std::array<uint64_t, kMaxValues> stepped_inputs;
  std::array<Blend, kMaxValues> blends;
  for (size_t point = 0; point * input_count < inputs.size(); ++point) {
    const auto own = inputs.subspan(point * input_count, input_count);
    size_t blend_count = 0;
    size_t corner = 0;
    for (size_t i = 0; i < axes_.size(); ++i) {
      const double input = ValueAt(own, i);
      if (point == 0 || std::bit_cast<uint64_t>(input) != stepped_inputs[i]) {
        steps[i] = StepAlong(axes_[i], input);
        stepped_inputs[i] = std::bit_cast<uint64_t>(input);
      }
      corner += steps[i].offset;
      if (steps[i].blends) blends[blend_count++] = steps[i].blend;
    }
    Decode(corner, {blends.data(), blend_count}, outputs.subspan(point * output_count, used));
  }
}

// EvaluateMany for the two inputs of nearly every sampled function. The steps along both axes are taken four points
// at a time, with StepAlong's arithmetic in each lane; a point whose samples lie in the table waits to be decoded
// with a block of others, and one that lies on a sample along an axis blends there by its fraction of 0, which
// leaves the value, to the bit, as Decode gives it without that blend.
VECTORISED void TPDFType0Function::EvaluateManyOfTwoInputs(std::span<const double> inputs, size_t input_count,
                                                           std::span<double> outputs, size_t output_count,
                                                           size_t used) const {
  using Doubles = double __attribute__((vector_size(4 * sizeof(double))));
  using Ints = int32_t __attribute__((vector_size(4 * sizeof(int32_t))));  // Holds any index below kMaxSamples.
  constexpr size_t kLanes = 4;
  // An axis's numbers in every lane, once for all the points.
  struct AxisLanes {
    Doubles from, to, encode_from, last;
    double domain_from, domain_span, encode_span;
    bool maps;
  };
  const auto lanes_of = [](const Axis& axis, AxisLanes& lanes) {
    const auto broadcast = [](double value, Doubles& all) { all = Doubles{value, value, value, value}; };
    broadcast(axis.domain.from, lanes.from);
    broadcast(axis.domain.to, lanes.to);
    broadcast(axis.encode.from, lanes.encode_from);
    broadcast(axis.last_position, lanes.last);
    lanes.domain_from = axis.domain.from;
    lanes.domain_span = axis.domain.to - axis.domain.from;
    lanes.encode_span = axis.encode.to - axis.encode.from;
    lanes.maps = axis.domain.from != axis.domain.to;
  };
  // StepAlong at four inputs: the sample below each, and how far the input has gone to the next.
  const auto step_along = [](const AxisLanes& axis, const Doubles& input, Doubles& fraction, Ints& index) {
    const Doubles raised = input > axis.from ? input : axis.from;  // Interval::Clip, then MapTo.
    const Doubles clipped = axis.to < raised ? axis.to : raised;
    Doubles encoded = axis.encode_from;
    if (axis.maps) encoded = axis.encode_from + axis.encode_span * (clipped - axis.domain_from) / axis.domain_span;
    const Doubles zero{};
    const Doubles above = encoded > zero ? encoded : zero;
    const Doubles position = axis.last < above ? axis.last : above;
    index = __builtin_convertvector(position, Ints);
    fraction = position - __builtin_convertvector(index, Doubles);
  };
  AxisLanes across, up;
  lanes_of(axes_[0], across);
  lanes_of(axes_[1], up);
  const size_t stride = axes_[0].stride, next_stride = axes_[1].stride;
  // DecodeBlock reads the outputs of a sample four at a time.
  const size_t reach = (used + kOutputLanes - 1) / kOutputLanes * kOutputLanes + stride + next_stride;
  const size_t points = inputs.size() / input_count;
  // Where every corner fits an int, as it does in any table that is whole, four points find theirs side by side.
  const double last_corner = axes_[0].last_position * stride + axes_[1].last_position * next_stride;
  const bool corners_fit = samples_.size() >= reach && last_corner < std::numeric_limits<int32_t>::max();
  const Ints strides{0, 0, 0, 0};
  const Ints across_stride = strides + static_cast<int32_t>(corners_fit ? stride : 0);
  const Ints up_stride = strides + static_cast<int32_t>(corners_fit ? next_stride : 0);
  const auto last_in_table = static_cast<int32_t>(corners_fit ? samples_.size() - reach : 0);
  FourSamplePoints waiting;
  for (size_t first = 0; first < points; first += kLanes) {
    const size_t lanes = std::min(kLanes, points - first);
    Doubles x, y;                               // Lanes past the last point repeat it.
    if (lanes == kLanes && input_count == 2) {  // Four pairs side by side, taken in two loads.
      Doubles low, high;
      std::memcpy(&low, inputs.data() + 2 * first, sizeof low);
      std::memcpy(&high, inputs.data() + 2 * first + kLanes, sizeof high);
      x = __builtin_shufflevector(low, high, 0, 2, 4, 6);
      y = __builtin_shufflevector(low, high, 1, 3, 5, 7);
    } else {
      for (size_t lane = 0; lane < kLanes; ++lane) {
        const double* own = inputs.data() + (first + std::min(lane, lanes - 1)) * input_count;
        x[lane] = own[0];
        y[lane] = input_count > 1 ? own[1] : 0;
      }
    }
    Doubles fraction, next_fraction;
    Ints index, next_index;
    step_along(across, x, fraction, index);
    step_along(up, y, next_fraction, next_index);
    if (corners_fit && lanes == kLanes) {
      const Ints corners = index * across_stride + next_index * up_stride;
      const Ints in_table = corners <= last_in_table;
      if (in_table[0] & in_table[1] & in_table[2] & in_table[3]) {
        const size_t i = waiting.count;
        std::memcpy(waiting.corners.data() + i, &corners, sizeof corners);
        std::memcpy(waiting.fractions.data() + i, &fraction, sizeof fraction);
        std::memcpy(waiting.next_fractions.data() + i, &next_fraction, sizeof next_fraction);
        for (size_t lane = 0; lane < kLanes; ++lane)
          waiting.outputs[i + lane] = outputs.data() + (first + lane) * output_count;
        waiting.count += kLanes;
        if (waiting.count + kLanes > FourSamplePoints::kSize) DecodeBlock(waiting, used);
        continue;
      }
    }
    for (size_t lane = 0; lane < lanes; ++lane) {
      const size_t corner =
          static_cast<size_t>(index[lane]) * stride + static_cast<size_t>(next_index[lane]) * next_stride;
      double* own_outputs = outputs.data() + (first + lane) * output_count;
      if (corner + reach <= samples_.size()) {
        const size_t i = waiting.count++;
        waiting.corners[i] = static_cast<int32_t>(corner);  // Below the table's size.
        waiting.fractions[i] = fraction[lane];
        waiting.next_fractions[i] = next_fraction[lane];
        waiting.outputs[i] = own_outputs;
        if (waiting.count + kLanes > FourSamplePoints::kSize) DecodeBlock(waiting, used);
        continue;
      }
      std::array<Blend, 2> blends;
      size_t blend_count = 0;
      if (fraction[lane] > 0) blends[blend_count++] = {stride, fraction[lane]};
      if (next_fraction[lane] > 0) blends[blend_count++] = {next_stride, next_fraction[lane]};
      Decode(corner, {blends.data(), blend_count}, {own_outputs, used});
    }
  }
  DecodeBlock(waiting, used);
}

namespace {

using OutputLanes = double __attribute__((vector_size(4 * sizeof(double))));

/// The first `count` lanes of `lanes` (at most four), in as few stores as may be: three, the outputs of a colour
/// in RGB or Lab, in two.
[[gnu::always_inline]] inline void StoreLanes(const OutputLanes& lanes, size_t count, double* to) {
  if (count == 4) {
    std::memcpy(to, &lanes, sizeof lanes);
  } else if (count == 3) {
    std::memcpy(to, &lanes, 2 * sizeof(double));
    to[2] = lanes[2];
  } else {
    for (size_t lane = 0; lane < count; ++lane) to[lane] = lanes[lane];
  }
}

}  // namespace

// Decode's steps for two blends, unchecked, in the same order: four outputs of a point at a time, each a lane of its
// own, since the outputs of a sample lie side by side.
VECTORISED void TPDFType0Function::DecodeBlock(FourSamplePoints& points, size_t used) const {
  using Doubles = OutputLanes;
  static_assert(sizeof(Doubles) == kOutputLanes * sizeof(double));
  const size_t stride = axes_[0].stride, next_stride = axes_[1].stride;
  const Interval sample_range = sample_range_;
  for (size_t first_output = 0; first_output < used; first_output += kOutputLanes) {
    const size_t lanes = std::min(kOutputLanes, used - first_output);
    Doubles decode_from, decode_span, range_from, range_to;  // Lanes past the last output repeat it.
    for (size_t lane = 0; lane < kOutputLanes; ++lane) {
      const size_t output = first_output + std::min(lane, lanes - 1);
      decode_from[lane] = decode_[output].from;
      decode_span[lane] = decode_[output].to - decode_[output].from;
      range_from[lane] = ranges_[output].from;
      range_to[lane] = ranges_[output].to;
    }
    const double* samples = samples_.data() + first_output;
    for (size_t k = 0; k < points.count; ++k) {
      const double* corner = samples + points.corners[k];
      Doubles first, second, next_first, next_second;
      std::memcpy(&first, corner, sizeof first);
      std::memcpy(&second, corner + stride, sizeof second);
      std::memcpy(&next_first, corner + next_stride, sizeof next_first);
      std::memcpy(&next_second, corner + next_stride + stride, sizeof next_second);
      const double fraction = points.fractions[k];
      const Doubles low = first + (second - first) * fraction;
      const Doubles high = next_first + (next_second - next_first) * fraction;
      const Doubles sample = low + (high - low) * points.next_fractions[k];
      Doubles decoded = decode_from;
      if (sample_range.from != sample_range.to) {
        decoded = decode_from + decode_span * (sample - sample_range.from) / (sample_range.to - sample_range.from);
      }
      // Interval::Clip: the lower bound where NaN is, then std::min's choice.
      const Doubles raised = decoded > range_from ? decoded : range_from;
      const Doubles clipped = range_to < raised ? range_to : raised;
      StoreLanes(clipped, lanes, points.outputs[k] + first_output);
    }
  }
  points.count = 0;
}

double TPDFType0Function::InterpolateAll(size_t sample, std::span<const Blend> blends) const {
  if (sample >= samples_.size()) return 0;
  if (blends.empty()) return samples_[sample];
  const auto others = blends.first(blends.size() - 1);
  const double low = InterpolateAll(sample, others);
  return low + (InterpolateAll(sample + blends.back().stride, others) - low) * blends.back().fraction;
}

TPDFType2Function::TPDFType2Function(const TPDFDictionary& dictionary)
    : TPDFFunction(dictionary),
      c0_(NumbersOr(dictionary, "C0", {0})),
      c1_(NumbersOr(dictionary, "C1", {1})),
      exponent_(dictionary.NumberValue("N", 1)) {
  if (OutputValueCount() == 0) SetOutputValueCount(c0_.size());
}

void TPDFType2Function::Evaluate(std::span<const double> inputs, std::span<double> outputs) const {
  const double input = ValueAt(inputs, 0);
  const double weight = exponent_ == 1 ? input : std::pow(input, exponent_);
  for (size_t i = 0; i < outputs.size(); ++i)
    outputs[i] = ValueAt(c0_, i) + weight * (ValueAt(c1_, i) - ValueAt(c0_, i));
}

TPDFType3Function::TPDFType3Function(const TPDFDictionary& dictionary, Parts parts)
    : TPDFFunction(dictionary),
      parts_(std::move(parts)),
      bounds_(dictionary.NumbersValue("Bounds")),
      encode_(NumbersOr(dictionary, "Encode", {0, 1})) {
  bounds_.push_back(Domain(0).to);
  double steps = Steps();
  int output_count = 0;
  for (const auto& part : parts_) {
    if (!part) continue;
    steps += part->Steps();
    output_count = std::max(output_count, part->OutputValueCount());
  }
  SetSteps(steps);
  if (output_count > 0) SetOutputValueCount(output_count);
}

void TPDFType3Function::Evaluate(std::span<const double> inputs, std::span<double> outputs) const {
  const double input = Domain(0).Clip(ValueAt(inputs, 0));
  Interval interval{.to = Domain(0).from};
  for (size_t i = 0; i < parts_.size() && i < bounds_.size(); ++i) {
    interval = {interval.to, bounds_[i]};
    if (input > interval.to && i + 1 < parts_.size()) continue;
    const double encoded = interval.MapTo(Interval::At(encode_, i), input);
    if (parts_[i]) parts_[i]->RunFunction({&encoded, 1}, outputs);
    return;
  }
}

}  // namespace veldomark
