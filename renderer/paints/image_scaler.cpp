#include "renderer/paints/image_scaler.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

namespace veldomark::raster {
namespace {

constexpr int kWeightBits = 15;
constexpr uint32_t kFullWeight = 1 << kWeightBits;  // The weights of each pixel add up to exactly this.
constexpr uint32_t kHalfWeight = kFullWeight / 2;

VECTORISED void StartSums(uint32_t* __restrict sums, size_t count, const uint8_t* __restrict samples, uint16_t weight) {
  for (size_t i = 0; i < count; ++i) sums[i] = kHalfWeight + samples[i] * uint32_t{weight};
}

VECTORISED void AddToSums(uint32_t* __restrict sums, size_t count, const uint8_t* __restrict samples, uint16_t weight) {
  for (size_t i = 0; i < count; ++i) sums[i] += samples[i] * uint32_t{weight};
}

VECTORISED void FinishSums(uint8_t* __restrict target, size_t count, const uint32_t* __restrict sums) {
  for (size_t i = 0; i < count; ++i) target[i] = static_cast<uint8_t>(sums[i] >> kWeightBits);
}

/// What MixColumns does for samples of four channels, the channels of a pixel side by side.
template <typename Taps>
VECTORISED void MixFourChannels(std::span<const Taps> all_taps, const uint16_t* all_weights, const uint8_t* samples,
                                int first_sample, Pixel* out) {
  static_assert(std::endian::native == std::endian::little, "A pixel's bytes are blue, green, red and alpha.");
  using Lanes = uint32_t __attribute__((vector_size(16)));
  using Bytes = uint8_t __attribute__((vector_size(16)));
  const auto lanes = [](const uint8_t* sample) { return Lanes{sample[0], sample[1], sample[2], sample[3]}; };
  for (const Taps& taps : all_taps) {
    const uint8_t* sample = samples + static_cast<size_t>(taps.first - first_sample) * 4;
    if (taps.count == 1) {
      // The sums would give the sample, whose bytes are already those of a pixel.
      std::memcpy(out++, sample, sizeof(Pixel));
      continue;
    }
    const uint16_t* weight = all_weights + taps.weights;
    Lanes sum = lanes(sample) * weight[0] + kHalfWeight + lanes(sample + 4) * weight[1];
    // Two taps are the most common: an image shrunk a little, or enlarged smoothly.
    for (int i = 2; i < taps.count; ++i) sum += lanes(sample + 4 * i) * weight[i];
    // Each sum is at most 255 once shifted: the lowest byte of each lane makes the pixel.
    const Bytes bytes = reinterpret_cast<Bytes>(sum >> kWeightBits);
    const Bytes pixel = __builtin_shufflevector(bytes, bytes, 0, 4, 8, 12, 0, 4, 8, 12, 0, 4, 8, 12, 0, 4, 8, 12);
    std::memcpy(out++, &pixel, sizeof(Pixel));
  }
}

/// The colours of a row of samples, as MixColumns makes them from a single sample.
template <int kChannels>
VECTORISED void ColorSamples(Pixel* __restrict target, size_t count, const uint8_t* __restrict samples,
                             const Pixel* __restrict ramp) {
  for (size_t i = 0; i < count; ++i, samples += kChannels) {
    if constexpr (kChannels == 1) {
      target[i] = ramp[samples[0]];
    } else {
      target[i] = MakePixel(samples[2], samples[1], samples[0], kChannels == 4 ? samples[3] : kOpaque);
    }
  }
}

VECTORISED void Gather(Pixel* __restrict target, size_t count, const int32_t* __restrict index,
                       const Pixel* __restrict from) {
  for (size_t i = 0; i < count; ++i) target[i] = from[index[i]];
}

}  // namespace

ImageScaler::Filter::Filter(int samples, double start, double end, int first_pixel, int end_pixel, bool interpolate) {
  const double step = samples / (end - start);  // Samples in a pixel; negative when flipped.
  taps.reserve(end_pixel - first_pixel);
  for (int pixel = first_pixel; pixel < end_pixel; ++pixel) {
    const double a = Limit((pixel - start) * step, 0, samples);
    const double b = Limit((pixel + 1 - start) * step, 0, samples);
    covered.push_back(ToByte((b - a) / step));
    has_partial_pixels |= covered.back() != kOpaque;
    if (interpolate && std::abs(step) < 1) {
      AddLinear((a + b) / 2, samples);
    } else {
      AddBox(std::min(a, b), std::max(a, b), samples);
    }
  }
  first_sample = samples;
  for (const Taps& t : taps) {
    first_sample = std::min(first_sample, t.first);
    end_sample = std::max(end_sample, t.first + t.count);
  }
}

void ImageScaler::Filter::AddBox(double low, double high, int samples) {
  constexpr double kTolerance = 1e-6;
  const int first = std::min(Floor(low + kTolerance), samples - 1);
  const int end = std::clamp(Ceil(high - kTolerance), first + 1, samples);
  taps.push_back({first, end - first, weights.size()});
  uint32_t given = 0;
  for (int sample = first + 1; sample <= end; ++sample) {
    const double share = sample == end ? 1 : (sample - low) / (high - low);
    const auto total = static_cast<uint32_t>(share * kFullWeight + 0.5);
    weights.push_back(static_cast<uint16_t>(total - given));
    given = total;
  }
}

void ImageScaler::Filter::AddLinear(double position, int samples) {
  const double center = Limit(position - 0.5, 0, samples - 1);
  const int first = Floor(center);
  const auto second_weight = static_cast<uint16_t>((center - first) * kFullWeight);
  taps.push_back({first, second_weight > 0 ? 2 : 1, weights.size()});
  weights.insert(weights.end(), {static_cast<uint16_t>(kFullWeight - second_weight), second_weight});
}

ImageScaler::ImageScaler(const Image& image, const Rect& placement, const IntRect& area)
    : area_(area),
      columns_(image.width, placement.x0, placement.x1, area.x0, area.x1, image.interpolate),
      rows_(image.height, placement.y0, placement.y1, area.y0, area.y1, image.interpolate),
      source_(image, columns_.first_sample, columns_.end_sample),
      sums_(static_cast<size_t>(columns_.end_sample - columns_.first_sample) * source_.Channels()),
      mixed_(sums_.size()),
      pixels_(area.Width()) {
  if (std::ranges::all_of(columns_.taps, [](const Filter::Taps& taps) { return taps.count == 1; })) {
    nearest_.reserve(columns_.taps.size());
    for (const Filter::Taps& taps : columns_.taps) nearest_.push_back(taps.first - columns_.first_sample);
    sample_colors_.resize(columns_.end_sample - columns_.first_sample);
  }
}

bool ImageScaler::IsOpaque() const {
  return source_.IsOpaque() && !columns_.has_partial_pixels && !rows_.has_partial_pixels;
}

const Pixel* ImageScaler::Pixels(int x, int y, int /*count*/, Pixel* /*storage*/) {
  ScaleRow(y - area_.y0);
  return &pixels_[x - area_.x0];
}

void ImageScaler::ScaleRow(int row) {
  if (row == scaled_row_) return;
  const Filter::Taps& taps = rows_.taps[row];
  const bool repeats = scaled_row_ >= 0 && taps.count == 1 && rows_.taps[scaled_row_].count == 1 &&
                       rows_.taps[scaled_row_].first == taps.first && rows_.covered[scaled_row_] == rows_.covered[row];
  scaled_row_ = row;
  if (repeats) return;

  const uint8_t* samples = MixRows(taps);
  if (!nearest_.empty()) {
    TakeNearestSamples(samples);
  } else if (source_.Channels() == 1) {
    MixColumns<1>(samples);
  } else if (source_.Channels() == 3) {
    MixColumns<3>(samples);
  } else {
    MixFourChannels(std::span<const Filter::Taps>(columns_.taps), columns_.weights.data(), samples,
                    columns_.first_sample, pixels_.data());
  }
  if (!columns_.has_partial_pixels && rows_.covered[row] == kOpaque) return;
  for (size_t i = 0; i < pixels_.size(); ++i) {
    pixels_[i] = Scale(pixels_[i], Multiply(columns_.covered[i], rows_.covered[row]));
  }
}

const uint8_t* ImageScaler::MixRows(const Filter::Taps& taps) {
  if (taps.count == 1) return source_.Row(taps.first);
  const uint16_t* weights = &rows_.weights[taps.weights];
  StartSums(sums_.data(), sums_.size(), source_.Row(taps.first), weights[0]);
  for (int i = 1; i < taps.count; ++i) AddToSums(sums_.data(), sums_.size(), source_.Row(taps.first + i), weights[i]);
  FinishSums(mixed_.data(), mixed_.size(), sums_.data());
  return mixed_.data();
}

void ImageScaler::TakeNearestSamples(const uint8_t* samples) {
  const Pixel* ramp = source_.Ramp().data();
  Pixel* colors = sample_colors_.data();
  const size_t count = sample_colors_.size();
  if (source_.Channels() == 1) ColorSamples<1>(colors, count, samples, ramp);
  if (source_.Channels() == 3) ColorSamples<3>(colors, count, samples, ramp);
  if (source_.Channels() == 4) ColorSamples<4>(colors, count, samples, ramp);
  Gather(pixels_.data(), pixels_.size(), nearest_.data(), colors);
}

template <int kChannels>
void ImageScaler::MixColumns(const uint8_t* samples) {
  Pixel* next = pixels_.data();
  const int first_sample = columns_.first_sample;
  const uint16_t* const all_weights = columns_.weights.data();
  for (const Filter::Taps& taps : columns_.taps) {
    const uint8_t* sample = samples + static_cast<size_t>(taps.first - first_sample) * kChannels;
    if (taps.count == 1) {
      // Enlarging, nearly every pixel lies over one sample, whose weight is whole: the sums would give the sample.
      if constexpr (kChannels == 1) {
        *next++ = source_.Ramp()[sample[0]];
      } else {
        *next++ = MakePixel(sample[2], sample[1], sample[0], kChannels == 4 ? sample[3] : kOpaque);
      }
      continue;
    }
    const uint16_t* weight = all_weights + taps.weights;
    uint32_t sum[4] = {kHalfWeight, kHalfWeight, kHalfWeight, kHalfWeight};
    for (const uint16_t* end = weight + taps.count; weight != end; ++weight, sample += kChannels) {
      for (int c = 0; c < kChannels; ++c) sum[c] += sample[c] * uint32_t{*weight};
    }
    if constexpr (kChannels == 1) {
      *next++ = source_.Ramp()[sum[0] >> kWeightBits];
    } else {
      *next++ = MakePixel(sum[2] >> kWeightBits, sum[1] >> kWeightBits, sum[0] >> kWeightBits,
                          kChannels == 4 ? sum[3] >> kWeightBits : kOpaque);
    }
  }
}

}  // namespace veldomark::raster
