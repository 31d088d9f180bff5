#include "renderer/paints/image_scaler.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "renderer/paints/row_mixing.h"

namespace veldomark::raster {
namespace {

/// Mixes each pixel from samples of three or four channels, the channels of a pixel side by side. Three
/// channels are opaque and read only their own three bytes.
template <int kChannels, typename Taps>
VECTORISED void MixWideChannels(std::span<const Taps> all_taps, const uint16_t* all_weights, const uint8_t* samples,
                                int first_sample, Pixel* out) {
  static_assert(kChannels == 3 || kChannels == 4);
  static_assert(std::endian::native == std::endian::little, "A pixel's bytes are blue, green, red and alpha.");
  using Lanes = uint32_t __attribute__((vector_size(16)));
  using Bytes = uint8_t __attribute__((vector_size(16)));
  const auto lanes = [](const uint8_t* sample) {
    return Lanes{sample[0], sample[1], sample[2], kChannels == 4 ? sample[3] : 0U};
  };
  // A fourth lane that is always zero sums to zero: the alpha is put in afterwards.
  const Pixel alpha = kChannels == 4 ? 0 : kBlack;
  for (const Taps& taps : all_taps) {
    const uint8_t* sample = samples + static_cast<size_t>(taps.first - first_sample) * kChannels;
    if (taps.count == 1) {
      // The sums would give the sample, whose bytes are already those of a pixel.
      Pixel pixel = 0;
      std::memcpy(&pixel, sample, kChannels);
      *out++ = pixel | alpha;
      continue;
    }
    const uint16_t* weight = all_weights + taps.weights;
    Lanes sum = lanes(sample) * weight[0] + kHalfWeight + lanes(sample + kChannels) * weight[1];
    // Two taps are the most common: an image shrunk a little, or enlarged smoothly.
    for (int i = 2; i < taps.count; ++i) sum += lanes(sample + kChannels * i) * weight[i];
    // Each sum is at most 255 once shifted: the lowest byte of each lane makes the pixel.
    const Bytes bytes = reinterpret_cast<Bytes>(sum >> kWeightBits);
    const Bytes pixel = __builtin_shufflevector(bytes, bytes, 0, 4, 8, 12, 0, 4, 8, 12, 0, 4, 8, 12, 0, 4, 8, 12);
    Pixel value;
    std::memcpy(&value, &pixel, sizeof value);
    *out++ = value | alpha;
  }
}

/// The samples of one channel that a pixel mixes in one wide product, and so the multiple to which its weights are
/// padded with zeros.
constexpr int kGroup = 8;

/// The most weights and pixels of a row for which the columns are mixed in wide vectors, whose weights take some
/// tens of bytes for each; beyond, a row of so many samples costs far more than that in any case.
constexpr size_t kMostWideTaps = size_t{1} << 19;

/// The room in `mixed_` past a row's last sample, which the mixing of its columns reads.
constexpr size_t kRoomPastRow = std::max<size_t>(kGroup, ColumnMixer::kRoomPastRow);

/// The sum of each sample times its weight, over whole groups; each weight is below `kFullWeight`.
[[gnu::always_inline]] inline uint32_t DotProduct(const uint8_t* samples, const uint16_t* weights, int groups) {
#if defined(__SSE2__)
  // Samples and weights both fit signed 16-bit lanes, whose products are summed in pairs into 32-bit lanes.
  __m128i sums = _mm_setzero_si128();
  for (int g = 0; g < groups; ++g, samples += kGroup, weights += kGroup) {
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples));
    const __m128i levels = _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
    sums = _mm_add_epi32(sums, _mm_madd_epi16(levels, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights))));
  }
  sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(1, 0, 3, 2)));
  sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(2, 3, 0, 1)));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(sums));
#else
  uint32_t sum = 0;
  for (int i = 0; i < groups * kGroup; ++i) sum += samples[i] * uint32_t{weights[i]};
  return sum;
#endif
}

/// Mixes each pixel from samples of one channel. Here the taps count whole groups of weights, the last padded with
/// zeros, or none for a pixel that takes one sample whole; the samples may be read a group past the last.
template <typename Taps>
VECTORISED void MixOneChannel(std::span<const Taps> all_taps, const uint16_t* all_weights, const uint8_t* samples,
                              int first_sample, const Pixel* ramp, Pixel* out) {
  for (const Taps& taps : all_taps) {
    const uint8_t* sample = samples + (taps.first - first_sample);
    const uint32_t level =
        taps.count == 0 ? sample[0]
                        : (kHalfWeight + DotProduct(sample, all_weights + taps.weights, taps.count)) >> kWeightBits;
    *out++ = ramp[level];
  }
}

/// The colours of a row of samples, as the mixing makes them from a single sample.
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

#if defined(__SSE2__)
/// Mixes each pixel of three or four channels from the two or three samples of its column, as MixWideChannels does,
/// in products that sum pairs of 16-bit lanes: the first two samples in one, the third with a zero in another.
template <int kChannels>
VECTORISED void MixPairs(std::span<const PairedTaps> columns, const uint8_t* samples, Pixel* out) {
  static_assert(kChannels == 3 || kChannels == 4);
  using Bytes = uint8_t __attribute__((vector_size(16)));
  // Loads whole words where that reads no further than the row, and only the samples' own bytes where it might.
  const auto load = [&](int32_t offset, int samples_wanted, bool careful) {
    if (careful) {
      Bytes bytes{};
      std::memcpy(&bytes, samples + offset, static_cast<size_t>(samples_wanted) * kChannels);
      return bytes;
    }
    if (samples_wanted == 1) {
      int32_t word;
      std::memcpy(&word, samples + offset, sizeof word);
      return reinterpret_cast<Bytes>(_mm_cvtsi32_si128(word));
    }
    return reinterpret_cast<Bytes>(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + offset)));
  };
  // Each channel of a first sample beside the same channel of a second, both widened to 16 bits. Three channels
  // leave the fourth lanes empty, whatever bytes follow theirs.
  const auto pair = [](Bytes two) {
    if constexpr (kChannels == 4) {
      return reinterpret_cast<__m128i>(
          __builtin_shufflevector(two, Bytes{}, 0, 16, 4, 16, 1, 16, 5, 16, 2, 16, 6, 16, 3, 16, 7, 16));
    } else {
      return reinterpret_cast<__m128i>(
          __builtin_shufflevector(two, Bytes{}, 0, 16, 3, 16, 1, 16, 4, 16, 2, 16, 5, 16, 16, 16, 16, 16));
    }
  };
  const auto spread = [](uint32_t weights) { return _mm_set1_epi32(static_cast<int32_t>(weights)); };
  const __m128i half = spread(kHalfWeight);
  // Three channels are opaque; four sum their alpha.
  const Pixel alpha = kChannels == 4 ? 0 : kBlack;
  for (const PairedTaps& column : columns) {
    if (column.weights == PairedTaps::kWhole) {
      Pixel pixel = 0;
      std::memcpy(&pixel, samples + column.offset, kChannels);
      *out++ = pixel | alpha;
      continue;
    }
    // The third product adds nothing when the pixel has two samples.
    const __m128i first_two = _mm_madd_epi16(pair(load(column.offset, 2, column.careful)), spread(column.weights));
    const __m128i third =
        _mm_madd_epi16(pair(load(column.third_offset, 1, column.careful)), spread(column.third_weight));
    const __m128i sums = _mm_add_epi32(_mm_add_epi32(first_two, half), third);
    // Each sum is at most 255 once shifted, so that packing does not saturate.
    const __m128i words = _mm_packs_epi32(_mm_srli_epi32(sums, kWeightBits), _mm_setzero_si128());
    *out++ = static_cast<Pixel>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words))) | alpha;
  }
}
#endif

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
      mixed_(sums_.size() + kRoomPastRow),
      pixels_(area.Width()) {
  if (std::ranges::all_of(columns_.taps, [](const Filter::Taps& taps) { return taps.count == 1; })) {
    nearest_.reserve(columns_.taps.size());
    for (const Filter::Taps& taps : columns_.taps) nearest_.push_back(taps.first - columns_.first_sample);
    sample_colors_.resize(columns_.end_sample - columns_.first_sample);
  } else if (ColumnMixer::IsAvailable() && columns_.weights.size() + columns_.taps.size() <= kMostWideTaps) {
    std::vector<PixelTaps> pixels;
    pixels.reserve(columns_.taps.size());
    for (const Filter::Taps& taps : columns_.taps) {
      pixels.push_back({taps.first - columns_.first_sample, {&columns_.weights[taps.weights], size_t(taps.count)}});
    }
    wide_columns_.emplace(pixels, source_.Channels());
  } else if (source_.Channels() == 1) {
    GroupWeights();
  } else {
    PairTaps();
  }
}

void ImageScaler::GroupWeights() {
  grouped_taps_.reserve(columns_.taps.size());
  for (const Filter::Taps& taps : columns_.taps) {
    const auto weights = columns_.weights.begin() + static_cast<ptrdiff_t>(taps.weights);
    // A pixel may round all its weight onto one sample; the wide product takes only weights below a full one.
    if (const auto full = std::find(weights, weights + taps.count, kFullWeight); full != weights + taps.count) {
      grouped_taps_.push_back({taps.first + static_cast<int>(full - weights), 0, 0});
      continue;
    }
    const int groups = (taps.count + kGroup - 1) / kGroup;
    grouped_taps_.push_back({taps.first, groups, grouped_weights_.size()});
    grouped_weights_.insert(grouped_weights_.end(), weights, weights + taps.count);
    grouped_weights_.resize(grouped_weights_.size() + groups * kGroup - taps.count);
  }
}

void ImageScaler::PairTaps() {
#if defined(__SSE2__)
  const int channels = source_.Channels();
  // The bytes of a row from the first sample that is read; three channels read a word past a sample's own bytes.
  const int32_t row_bytes = (columns_.end_sample - columns_.first_sample) * channels;
  const auto reads_past_row = [&](int32_t offset, int samples) {
    return offset + (channels == 4 ? samples * 4 : samples == 1 ? 4 : 8) > row_bytes;
  };
  paired_taps_.reserve(columns_.taps.size());
  for (const Filter::Taps& taps : columns_.taps) {
    if (taps.count > 3) {
      paired_taps_.clear();
      return;
    }
    const std::span<const uint16_t> weights(&columns_.weights[taps.weights], taps.count);
    const int32_t offset = (taps.first - columns_.first_sample) * channels;
    // A pixel may round all its weight onto one sample, and the full weight does not fit a signed 16-bit lane.
    if (const auto full = std::ranges::find(weights, kFullWeight); taps.count == 1 || full != weights.end()) {
      paired_taps_.push_back({.offset = offset + static_cast<int32_t>(full - weights.begin()) % taps.count * channels,
                              .weights = PairedTaps::kWhole});
      continue;
    }
    const bool has_third = taps.count == 3;
    const int32_t third_offset = has_third ? offset + 2 * channels : offset;
    paired_taps_.push_back({.offset = offset,
                            .weights = weights[0] | uint32_t{weights[1]} << 16,
                            .third_offset = third_offset,
                            .third_weight = has_third ? weights[2] : 0U,
                            .careful = reads_past_row(offset, 2) || reads_past_row(third_offset, 1)});
  }
#endif
}

const uint8_t* ImageScaler::PaddedSamples(const uint8_t* samples) {
  if (samples != mixed_.data()) std::memcpy(mixed_.data(), samples, sums_.size());
  return mixed_.data();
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
  } else if (wide_columns_) {
    wide_columns_->Mix(PaddedSamples(samples), source_.Ramp().data(), pixels_.data());
  } else if (source_.Channels() == 1) {
    MixOneChannel(std::span<const Filter::Taps>(grouped_taps_), grouped_weights_.data(), PaddedSamples(samples),
                  columns_.first_sample, source_.Ramp().data(), pixels_.data());
  } else if (!paired_taps_.empty()) {
#if defined(__SSE2__)
    if (source_.Channels() == 3) MixPairs<3>(paired_taps_, samples, pixels_.data());
    if (source_.Channels() == 4) MixPairs<4>(paired_taps_, samples, pixels_.data());
#endif
  } else if (source_.Channels() == 3) {
    MixWideChannels<3>(std::span<const Filter::Taps>(columns_.taps), columns_.weights.data(), samples,
                       columns_.first_sample, pixels_.data());
  } else {
    MixWideChannels<4>(std::span<const Filter::Taps>(columns_.taps), columns_.weights.data(), samples,
                       columns_.first_sample, pixels_.data());
  }
  if (!columns_.has_partial_pixels && rows_.covered[row] == kOpaque) return;
  for (size_t i = 0; i < pixels_.size(); ++i) {
    pixels_[i] = Scale(pixels_[i], Multiply(columns_.covered[i], rows_.covered[row]));
  }
}

const uint8_t* ImageScaler::MixRows(const Filter::Taps& taps) {
  const uint16_t* weights = &rows_.weights[taps.weights];
  if (taps.count == 1) return source_.Row(taps.first);
  // A row of pixels may round all its weight onto one row of samples, and the mixing takes only weights below a full
  // one.
  if (const auto full = std::find(weights, weights + taps.count, kFullWeight); full != weights + taps.count) {
    return source_.Row(taps.first + static_cast<int>(full - weights));
  }
  std::array<const uint8_t*, kMostRowsInBatch> rows;
  const int batch_rows = std::min(static_cast<int>(rows.size()), source_.HeldRows());
  for (int done = 0; done < taps.count;) {
    const int count = std::min(taps.count - done, batch_rows);
    for (int i = 0; i < count; ++i) rows[i] = source_.Row(taps.first + done + i);
    const RowBatch batch{.first = done == 0, .last = done + count == taps.count};
    MixRowBatch({rows.data(), static_cast<size_t>(count)}, weights + done, sums_.size(), batch, sums_.data(),
                mixed_.data());
    done += count;
  }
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

}  // namespace veldomark::raster
