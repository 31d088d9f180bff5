#include "renderer/paints/row_mixing.h"

#include <array>

#include "renderer/pixel.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace veldomark::raster {
namespace {

/// Two rows whose samples are summed side by side, in products that add pairs of 16-bit lanes. An odd row out is
/// paired with itself at weight 0. Samples and weights both fit signed 16-bit lanes, and each pair sums to less than
/// 2^31.
struct RowPair {
  const uint8_t* first = nullptr;
  const uint8_t* second = nullptr;
  uint32_t weights = 0;  ///< The first row's in the low half, the second's in the high one.
};

using RowPairs = std::array<RowPair, (kMostRowsInBatch + 1) / 2>;

size_t PairRows(std::span<const uint8_t* const> rows, const uint16_t* weights, RowPairs& pairs) {
  size_t count = 0;
  for (size_t i = 0; i < rows.size(); i += 2) {
    const bool alone = i + 1 == rows.size();
    pairs[count++] = {rows[i], alone ? rows[i] : rows[i + 1],
                      weights[i] | (alone ? 0U : uint32_t{weights[i + 1]} << 16)};
  }
  return count;
}

void MixColumns(std::span<const RowPair> pairs, size_t x, size_t end, RowBatch batch, uint32_t* sums, uint8_t* mixed) {
  for (; x < end; ++x) {
    uint32_t sum = batch.first ? kHalfWeight : sums[x];
    for (const RowPair& pair : pairs)
      sum += pair.first[x] * (pair.weights & 0xFFFF) + pair.second[x] * (pair.weights >> 16);
    if (batch.last) {
      mixed[x] = static_cast<uint8_t>(sum >> kWeightBits);
    } else {
      sums[x] = sum;
    }
  }
}

#if defined(__SSE2__)
/// Sixteen columns from `x`, their sums in the columns' order. Returns the first column past the last whole block.
[[gnu::always_inline]] inline size_t MixBlocksOf16(std::span<const RowPair> pairs, size_t x, size_t bytes,
                                                   RowBatch batch, uint32_t* sums, uint8_t* mixed) {
  constexpr size_t kBlock = 16;
  const __m128i zero = _mm_setzero_si128();
  for (; x + kBlock <= bytes; x += kBlock) {
    auto* block_sums = reinterpret_cast<__m128i*>(sums + x);
    __m128i s[4];
    for (int k = 0; k < 4; ++k) {
      s[k] = batch.first ? _mm_set1_epi32(kHalfWeight) : _mm_loadu_si128(block_sums + k);
    }
    for (const RowPair& pair : pairs) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair.first + x));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair.second + x));
      const __m128i weights = _mm_set1_epi32(static_cast<int32_t>(pair.weights));
      const __m128i low = _mm_unpacklo_epi8(a, b);
      const __m128i high = _mm_unpackhi_epi8(a, b);
      s[0] = _mm_add_epi32(s[0], _mm_madd_epi16(_mm_unpacklo_epi8(low, zero), weights));
      s[1] = _mm_add_epi32(s[1], _mm_madd_epi16(_mm_unpackhi_epi8(low, zero), weights));
      s[2] = _mm_add_epi32(s[2], _mm_madd_epi16(_mm_unpacklo_epi8(high, zero), weights));
      s[3] = _mm_add_epi32(s[3], _mm_madd_epi16(_mm_unpackhi_epi8(high, zero), weights));
    }
    if (batch.last) {
      // Each sum is at most 255 once shifted, so that packing does not saturate.
      for (__m128i& sum : s) sum = _mm_srli_epi32(sum, kWeightBits);
      const __m128i words_low = _mm_packs_epi32(s[0], s[1]);
      const __m128i words_high = _mm_packs_epi32(s[2], s[3]);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + x), _mm_packus_epi16(words_low, words_high));
    } else {
      for (int k = 0; k < 4; ++k) _mm_storeu_si128(block_sums + k, s[k]);
    }
  }
  return x;
}
#else
inline size_t MixBlocksOf16(std::span<const RowPair>, size_t x, size_t, RowBatch, uint32_t*, uint8_t*) { return x; }
#endif

#if defined(HAS_AVX2_VERSIONS)
[[gnu::target("default")]]
#endif
void MixBatch(std::span<const RowPair> pairs, size_t bytes, RowBatch batch, uint32_t* sums, uint8_t* mixed) {
  const size_t x = MixBlocksOf16(pairs, 0, bytes, batch, sums, mixed);
  MixColumns(pairs, x, bytes, batch, sums, mixed);
}

#if defined(HAS_AVX2_VERSIONS)
/// Two rows whose weights add up to a full one, `first` at `weight`: the sum is then `second + ((first - second) x
/// weight + kHalfWeight) >> kWeightBits`, with the shift rounding down, which is what a product that rounds the
/// high half of 16-bit lanes gives.
[[gnu::target("avx2")]] void MixTwoRows(const uint8_t* first, const uint8_t* second, uint16_t weight, size_t bytes,
                                        uint8_t* mixed) {
  constexpr size_t kBlock = 32;
  const __m256i weights = _mm256_set1_epi16(static_cast<int16_t>(weight));
  size_t x = 0;
  for (; x + kBlock <= bytes; x += kBlock) {
    __m256i mix[2];
    for (size_t half = 0; half < 2; ++half) {
      const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first + x + 16 * half)));
      const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(second + x + 16 * half)));
      mix[half] = _mm256_add_epi16(b, _mm256_mulhrs_epi16(_mm256_sub_epi16(a, b), weights));
    }
    // Packing interleaves the halves of the two vectors.
    const __m256i bytes_out = _mm256_permute4x64_epi64(_mm256_packus_epi16(mix[0], mix[1]), _MM_SHUFFLE(3, 1, 2, 0));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(mixed + x), bytes_out);
  }
  for (; x < bytes; ++x)
    mixed[x] =
        static_cast<uint8_t>((kHalfWeight + first[x] * weight + second[x] * (kFullWeight - weight)) >> kWeightBits);
}

/// As the blocks of 16, 32 columns at a time. Unpacking and packing stay within each half of the register, so the
/// sums of a block are kept in an order of their own, which packing undoes.
[[gnu::target("avx2")]] void MixBatch(std::span<const RowPair> pairs, size_t bytes, RowBatch batch, uint32_t* sums,
                                      uint8_t* mixed) {
  if (pairs.size() == 1 && batch.first && batch.last && pairs[0].first != pairs[0].second &&
      (pairs[0].weights & 0xFFFF) + (pairs[0].weights >> 16) == kFullWeight) {
    MixTwoRows(pairs[0].first, pairs[0].second, static_cast<uint16_t>(pairs[0].weights), bytes, mixed);
    return;
  }
  constexpr size_t kBlock = 32;
  const __m256i zero = _mm256_setzero_si256();
  __m256i weights[std::tuple_size_v<RowPairs>];
  for (size_t i = 0; i < pairs.size(); ++i) weights[i] = _mm256_set1_epi32(static_cast<int32_t>(pairs[i].weights));
  size_t x = 0;
  for (; x + kBlock <= bytes; x += kBlock) {
    auto* block_sums = reinterpret_cast<__m256i*>(sums + x);
    __m256i s[4];
    for (int k = 0; k < 4; ++k) {
      s[k] = batch.first ? _mm256_set1_epi32(kHalfWeight) : _mm256_loadu_si256(block_sums + k);
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs[i].first + x));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs[i].second + x));
      const __m256i low = _mm256_unpacklo_epi8(a, b);
      const __m256i high = _mm256_unpackhi_epi8(a, b);
      s[0] = _mm256_add_epi32(s[0], _mm256_madd_epi16(_mm256_unpacklo_epi8(low, zero), weights[i]));
      s[1] = _mm256_add_epi32(s[1], _mm256_madd_epi16(_mm256_unpackhi_epi8(low, zero), weights[i]));
      s[2] = _mm256_add_epi32(s[2], _mm256_madd_epi16(_mm256_unpacklo_epi8(high, zero), weights[i]));
      s[3] = _mm256_add_epi32(s[3], _mm256_madd_epi16(_mm256_unpackhi_epi8(high, zero), weights[i]));
    }
    if (batch.last) {
      for (__m256i& sum : s) sum = _mm256_srli_epi32(sum, kWeightBits);
      const __m256i words_low = _mm256_packs_epi32(s[0], s[1]);
      const __m256i words_high = _mm256_packs_epi32(s[2], s[3]);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(mixed + x), _mm256_packus_epi16(words_low, words_high));
    } else {
      for (int k = 0; k < 4; ++k) _mm256_storeu_si256(block_sums + k, s[k]);
    }
  }
  x = MixBlocksOf16(pairs, x, bytes, batch, sums, mixed);
  MixColumns(pairs, x, bytes, batch, sums, mixed);
}
#endif

}  // namespace

void MixRowBatch(std::span<const uint8_t* const> rows, const uint16_t* weights, size_t bytes, RowBatch batch,
                 uint32_t* sums, uint8_t* mixed) {
  RowPairs pairs;
  const size_t count = PairRows(rows, weights, pairs);
  MixBatch(std::span<const RowPair>(pairs.data(), count), bytes, batch, sums, mixed);
}

}  // namespace veldomark::raster
