#include "renderer/paints/column_mixing.h"

#include <algorithm>
#include <array>

#include "renderer/paints/row_mixing.h"

#if defined(HAS_AVX2_VERSIONS)
#include <immintrin.h>
#endif

namespace veldomark::raster {
namespace {

/// The weight that takes a sample whole: `(kHalfWeight + sample x (kFullWeight - 1)) >> kWeightBits` is the sample
/// itself for every byte, and a full weight does not fit the products' signed 16-bit lanes.
constexpr uint16_t kWholeWeight = kFullWeight - 1;

/// The taps of a pixel with a weight that rounds to a full one are that sample alone.
PixelTaps Simplified(const PixelTaps& taps) {
  static constexpr uint16_t kWhole[] = {kWholeWeight};
  if (taps.weights.size() == 1) return {taps.first, kWhole};
  const auto full = std::ranges::find(taps.weights, kFullWeight);
  if (full == taps.weights.end()) return taps;
  return {taps.first + static_cast<int>(full - taps.weights.begin()), kWhole};
}

#if defined(HAS_AVX2_VERSIONS)
/// The order that puts the first two of four samples' channels side by side in 16-bit lanes, (0, 1) of the
/// first channel, then of the second, and so on; with `kSecond`, of the last two. Three channels leave the fourth
/// lanes empty.
template <int kChannels, bool kSecond>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i PairOrder() {
  constexpr char z = -128;  // Gives a zero byte.
  constexpr char a = kSecond ? 2 * kChannels : 0;
  constexpr char b = a + kChannels;
  const __m128i order = kChannels == 4
                            ? _mm_setr_epi8(a, z, b, z, a + 1, z, b + 1, z, a + 2, z, b + 2, z, a + 3, z, b + 3, z)
                            : _mm_setr_epi8(a, z, b, z, a + 1, z, b + 1, z, a + 2, z, b + 2, z, z, z, z, z);
  return _mm256_broadcastsi128_si256(order);
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m128i Load16(const void* at) {
  return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Load32(const void* at) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(at));
}

/// The sums of a pair of pixels, the first in the low half: half a weight and each sample times its weight.
template <int kChannels, int kSamplesPerGroup>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i PairSums(const uint8_t* samples, uint32_t groups,
                                                                    const int32_t*& offsets, const uint16_t*& weights) {
  __m256i sums = _mm256_set1_epi32(kHalfWeight);
  for (uint32_t g = 0; g < groups; ++g, offsets += 2) {
    const __m256i bytes =
        _mm256_inserti128_si256(_mm256_castsi128_si256(Load16(samples + offsets[0])), Load16(samples + offsets[1]), 1);
    sums = _mm256_add_epi32(
        sums, _mm256_madd_epi16(_mm256_shuffle_epi8(bytes, PairOrder<kChannels, false>()), Load32(weights)));
    weights += 16;
    if constexpr (kSamplesPerGroup == 4) {
      sums = _mm256_add_epi32(
          sums, _mm256_madd_epi16(_mm256_shuffle_epi8(bytes, PairOrder<kChannels, true>()), Load32(weights)));
      weights += 16;
    }
  }
  // Each sum is at most 255 once shifted, so that packing does not saturate.
  return _mm256_srli_epi32(sums, kWeightBits);
}

/// Two pairs of pixels a step, one pair for what remains. With `kOneGroup`, every pair takes one group.
template <int kChannels, int kSamplesPerGroup, bool kOneGroup>
[[gnu::target("avx2")]] void MixPixelPairs(const uint8_t* samples, const uint32_t* groups, size_t pixels,
                                           const int32_t* offsets, const uint16_t* weights, Pixel* out) {
  const __m256i alpha = _mm256_set1_epi32(kChannels == 4 ? 0 : static_cast<int32_t>(kBlack));
  // Packed, the pixels of the low halves are the first and third 32 bits of the vector, and those of the high
  // halves the fifth and sixth.
  const __m256i in_order = _mm256_setr_epi32(0, 4, 1, 5, 0, 4, 1, 5);
  const auto next_groups = [&groups] { return kOneGroup ? 1 : *groups++; };
  size_t pixel = 0;
  for (; pixel + 4 <= pixels; pixel += 4) {
    const __m256i first = PairSums<kChannels, kSamplesPerGroup>(samples, next_groups(), offsets, weights);
    const __m256i second = PairSums<kChannels, kSamplesPerGroup>(samples, next_groups(), offsets, weights);
    const __m256i words = _mm256_packs_epi32(first, second);
    const __m256i bytes = _mm256_or_si256(_mm256_packus_epi16(words, words), alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + pixel),
                     _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(bytes, in_order)));
  }
  for (; pixel < pixels; pixel += 2) {
    const __m256i sums = PairSums<kChannels, kSamplesPerGroup>(samples, next_groups(), offsets, weights);
    const __m256i words = _mm256_packs_epi32(sums, sums);
    const __m256i bytes = _mm256_or_si256(_mm256_packus_epi16(words, words), alpha);
    const __m128i two = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(bytes, in_order));
    if (pixel + 1 < pixels) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + pixel), two);
    } else {
      out[pixel] = static_cast<Pixel>(_mm_cvtsi128_si32(two));
    }
  }
}

/// The products of a pair of pixels' samples of one channel and their weights, four in each half, whose sum is the
/// pixel's.
template <bool kOneGroup>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i LevelProducts(const uint8_t* samples, uint32_t groups,
                                                                         const int32_t*& offsets,
                                                                         const uint16_t*& weights) {
  __m256i sums = _mm256_setzero_si256();
  for (uint32_t g = 0; g < (kOneGroup ? 1 : groups); ++g, offsets += 2, weights += 16) {
    const __m256i bytes =
        _mm256_inserti128_si256(_mm256_castsi128_si256(Load16(samples + offsets[0])), Load16(samples + offsets[1]), 1);
    const __m256i levels = _mm256_unpacklo_epi8(bytes, _mm256_setzero_si256());
    sums = _mm256_add_epi32(sums, _mm256_madd_epi16(levels, Load32(weights)));
  }
  return sums;
}

/// The levels of the sums of up to four pixels: summed, the pixels of the low halves are the first and second 32 bits
/// of the vector, and those of the high halves the fifth and sixth.
[[gnu::target("avx2"), gnu::always_inline]] inline __m128i LevelsInOrder(__m256i sums) {
  const __m256i levels = _mm256_srli_epi32(_mm256_add_epi32(sums, _mm256_set1_epi32(kHalfWeight)), kWeightBits);
  return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(levels, _mm256_setr_epi32(0, 4, 1, 5, 0, 4, 1, 5)));
}

template <bool kOneGroup>
[[gnu::target("avx2")]] void MixLevelPairs(const uint8_t* samples, const uint32_t* groups, size_t pixels,
                                           const int32_t* offsets, const uint16_t* weights, const Pixel* ramp,
                                           Pixel* out) {
  const auto next_groups = [&groups] { return kOneGroup ? 1 : *groups++; };
  size_t pixel = 0;
  for (; pixel + 4 <= pixels; pixel += 4) {
    const __m256i first = LevelProducts<kOneGroup>(samples, next_groups(), offsets, weights);
    const __m256i second = LevelProducts<kOneGroup>(samples, next_groups(), offsets, weights);
    const __m256i halves = _mm256_hadd_epi32(first, second);
    const __m128i levels = LevelsInOrder(_mm256_hadd_epi32(halves, halves));
    out[pixel] = ramp[_mm_cvtsi128_si32(levels)];
    out[pixel + 1] = ramp[_mm_extract_epi32(levels, 1)];
    out[pixel + 2] = ramp[_mm_extract_epi32(levels, 2)];
    out[pixel + 3] = ramp[_mm_extract_epi32(levels, 3)];
  }
  for (; pixel < pixels; pixel += 2) {
    const __m256i products = LevelProducts<kOneGroup>(samples, next_groups(), offsets, weights);
    const __m256i halves = _mm256_hadd_epi32(products, products);
    const __m128i levels = LevelsInOrder(_mm256_hadd_epi32(halves, halves));
    out[pixel] = ramp[_mm_cvtsi128_si32(levels)];
    if (pixel + 1 < pixels) out[pixel + 1] = ramp[_mm_extract_epi32(levels, 1)];
  }
}
#endif

}  // namespace

bool ColumnMixer::IsAvailable() {
#if defined(HAS_AVX2_VERSIONS)
  return HasAvx2();
#else
  return false;
#endif
}

ColumnMixer::ColumnMixer(std::span<const PixelTaps> pixels, int channels)
    : pixels_(pixels.size()), channels_(channels) {
  std::vector<PixelTaps> taps(pixels.size() + pixels.size() % 2);  // An odd pixel out is paired with one of no weight.
  std::ranges::transform(pixels, taps.begin(), Simplified);
  const bool pairs_only = std::ranges::all_of(taps, [](const PixelTaps& t) { return t.weights.size() <= 2; });
  samples_per_group_ = channels == 1 ? 8 : pairs_only ? 2 : 4;
  const auto groups_of = [&](size_t pixel) {
    return (taps[pixel].weights.size() + samples_per_group_ - 1) / samples_per_group_;
  };
  groups_.resize(taps.size() / 2);
  size_t all_groups = 0;
  for (size_t pair = 0; pair < groups_.size(); ++pair) {
    groups_[pair] = static_cast<uint32_t>(std::max(groups_of(2 * pair), groups_of(2 * pair + 1)));
    all_groups += groups_[pair];
  }
  constexpr size_t kLanes = 16;  // Weights in a vector.
  const size_t vectors_per_group = channels == 1 ? 1 : samples_per_group_ / 2;
  offsets_.resize(2 * all_groups);
  weights_.resize(kLanes * vectors_per_group * all_groups);
  int32_t* offset = offsets_.data();
  uint16_t* vector = weights_.data();
  for (size_t pair = 0; pair < groups_.size(); ++pair) {
    for (size_t first = 0; first < groups_[pair] * samples_per_group_; first += samples_per_group_) {
      for (size_t half = 0; half < 2; ++half) {
        const PixelTaps& t = taps[2 * pair + half];
        *offset++ = first < t.weights.size() ? (t.first + static_cast<int>(first)) * channels : 0;
      }
      for (size_t v = 0; v < vectors_per_group; ++v, vector += kLanes) {
        for (size_t half = 0; half < 2; ++half) {
          const std::span<const uint16_t> w = taps[2 * pair + half].weights;
          uint16_t* lanes = vector + half * kLanes / 2;
          if (channels == 1) {
            if (first < w.size()) std::copy_n(&w[first], std::min<size_t>(8, w.size() - first), lanes);
            continue;
          }
          // Each channel of two samples side by side.
          const size_t two = first + 2 * v;
          const uint16_t pair_of_weights[] = {two < w.size() ? w[two] : uint16_t{0},
                                              two + 1 < w.size() ? w[two + 1] : uint16_t{0}};
          for (size_t c = 0; c < 4; ++c) std::copy_n(pair_of_weights, 2, lanes + 2 * c);
        }
      }
    }
  }
  if (std::ranges::all_of(groups_, [](uint32_t groups) { return groups == 1; })) groups_.clear();
}

void ColumnMixer::Mix(const uint8_t* samples, const Pixel* ramp, Pixel* out) const {
#if defined(HAS_AVX2_VERSIONS)
  const bool one_group = groups_.empty();
  if (channels_ == 1) {
    const auto mix = one_group ? MixLevelPairs<true> : MixLevelPairs<false>;
    mix(samples, groups_.data(), pixels_, offsets_.data(), weights_.data(), ramp, out);
    return;
  }
  using Kernel = void (*)(const uint8_t*, const uint32_t*, size_t, const int32_t*, const uint16_t*, Pixel*);
  static constexpr Kernel kKernels[2][2][2] = {
      {{MixPixelPairs<3, 2, false>, MixPixelPairs<3, 2, true>},
       {MixPixelPairs<3, 4, false>, MixPixelPairs<3, 4, true>}},
      {{MixPixelPairs<4, 2, false>, MixPixelPairs<4, 2, true>},
       {MixPixelPairs<4, 4, false>, MixPixelPairs<4, 4, true>}},
  };
  kKernels[channels_ == 4][samples_per_group_ == 4][one_group](samples, groups_.data(), pixels_, offsets_.data(),
                                                               weights_.data(), out);
#else
  // Never made where the machine lacks the instructions.
  static_cast<void>(samples);
  static_cast<void>(ramp);
  static_cast<void>(out);
  static_cast<void>(pixels_ + channels_);
#endif
}

}  // namespace veldomark::raster
