#include "engine/images/decoding/shrunk_source.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veldomark {
namespace {

/// Sums are added in groups of this many, which compilers turn into vector instructions. It is also a byte's pixels.
constexpr size_t kGroup = 8;
using Sums = std::array<uint16_t, kGroup>;

constexpr auto kLevelsOfBits = [] {
  std::array<Sums, 256> table{};
  for (size_t byte = 0; byte < table.size(); ++byte) {
    for (size_t bit = 0; bit < kGroup; ++bit) table[byte][bit] = byte << bit & 0x80 ? 255 : 0;
  }
  return table;
}();

SampleLayout ShrunkLayout(const SampleLayout& layout, int factor) {
  return {(layout.width + factor - 1) / factor, (layout.height + factor - 1) / factor, layout.components, 8};
}

class ShrunkSource final : public SampleSource {
 public:
  ShrunkSource(std::unique_ptr<SampleSource> source, int factor)
      : SampleSource(ShrunkLayout(source->Layout(), factor)),
        source_(std::move(source)),
        factor_(factor),
        rows_left_(source_->Layout().height),
        row_(source_->Layout().RowSize() + kGroup),
        column_sums_((static_cast<size_t>(source_->Layout().width) * Layout().components + kGroup - 1) / kGroup *
                     kGroup) {}

  bool ReadRow(uint8_t* row) override {
    int rows = 0;
    for (; rows < factor_ && rows_left_ > 0 && source_->ReadRow(row_.data()); ++rows, --rows_left_) {
      // The first row of a block starts its sums.
      rows == 0 ? AddRow<true>() : AddRow<false>();
    }
    if (rows > 0) WriteMeans(rows, row);
    return rows > 0;
  }

 private:
  template <bool kFirst>
  void AddRow() {
    const uint8_t* __restrict in = row_.data();
    uint16_t* __restrict sums = column_sums_.data();
    const size_t groups = column_sums_.size() / kGroup;
    if (source_->Layout().bits == 1) {
      for (size_t group = 0; group < groups; ++group) {
        AddGroup<kFirst>(kLevelsOfBits[in[group]].data(), sums + group * kGroup);
      }
    } else {
      AddLevels<kFirst>(in, sums, column_sums_.size());
    }
  }

  /// AddGroup over `count` sums, a whole number of groups, two groups at a time where the compiler would take one.
  template <bool kFirst>
  static void AddLevels(const uint8_t* __restrict in, uint16_t* __restrict sums, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const auto add = [](__m128i* at, __m128i levels) {
      _mm_storeu_si128(at, kFirst ? levels : _mm_add_epi16(_mm_loadu_si128(at), levels));
    };
    for (; i + 2 * kGroup <= count; i += 2 * kGroup) {
      const __m128i levels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      add(reinterpret_cast<__m128i*>(sums + i), _mm_unpacklo_epi8(levels, zero));
      add(reinterpret_cast<__m128i*>(sums + i + kGroup), _mm_unpackhi_epi8(levels, zero));
    }
#endif
    for (; i < count; i += kGroup) AddGroup<kFirst>(in + i, sums + i);
  }

  /// Adds a group of levels to their sums, or with `kFirst` makes them the sums.
  template <bool kFirst>
  static void AddGroup(const auto* __restrict levels, uint16_t* __restrict sums) {
    for (size_t i = 0; i < kGroup; ++i) sums[i] = kFirst ? levels[i] : sums[i] + levels[i];
  }

  void WriteMeans(int rows, uint8_t* out) {
    const int components = Layout().components;
    const int width = source_->Layout().width;
    // Halving is the commonest reduction, whose blocks the compiler unrolls when it knows their width.
    const bool halves = factor_ == 2;
    switch (components) {
      case 1:
        halves ? SumBlocks<1, 2>(components, width) : SumBlocks<1>(components, width);
        break;
      case 3:
        halves ? SumBlocks<3, 2>(components, width) : SumBlocks<3>(components, width);
        break;
      case 4:
        halves ? SumBlocks<4, 2>(components, width) : SumBlocks<4>(components, width);
        break;
      default:
        SumBlocks<0>(components, width);
        break;
    }
    // Every block but a narrower last one has the same share of each sum.
    const size_t whole = static_cast<size_t>(width / factor_) * components;
    WriteShares(out, block_sums_.data(), whole, 1.0f / static_cast<float>(rows * factor_));
    if (const int columns = width % factor_; columns > 0) {
      WriteShares(out + whole, block_sums_.data() + whole, components, 1.0f / static_cast<float>(rows * columns));
    }
  }

  /// The sums of each block of `factor_` columns, for `kComponents` or else `components`, and `kFactor` when it is
  /// the factor.
  template <int kComponents, int kFactor = 0>
  void SumBlocks(int components, int width) {
    if constexpr (kComponents > 0) components = kComponents;
    const int factor = kFactor > 0 ? kFactor : factor_;
    const uint16_t* __restrict column = column_sums_.data();
    uint32_t* __restrict next = block_sums_.data();
    int x = 0;
    if constexpr (kComponents > 0) {
      // Each whole block's sums are kept in registers.
      for (; x + factor <= width; x += factor, next += kComponents) {
        std::array<uint32_t, kComponents> sums{};
        for (int c = 0; c < factor; ++c, column += kComponents) {
          for (int component = 0; component < kComponents; ++component) sums[component] += column[component];
        }
        for (int component = 0; component < kComponents; ++component) next[component] = sums[component];
      }
    }
    for (; x < width; x += factor, next += components) {
      for (int component = 0; component < components; ++component) next[component] = 0;
      for (int end = std::min(x + factor, width), c = x; c < end; ++c, column += components) {
        for (int component = 0; component < components; ++component) next[component] += column[component];
      }
    }
  }

  /// Each sum times its share of the block, rounded: the block's mean.
  static void WriteShares(uint8_t* __restrict out, const uint32_t* __restrict sums, size_t count, float share) {
    size_t i = 0;
#if defined(__SSE2__)
    // The same single-precision steps four at a time; a sum is below 2^24 and so exact as a float.
    const __m128 scale = _mm_set1_ps(share);
    const __m128 half = _mm_set1_ps(0.5f);
    for (; i + 4 <= count; i += 4) {
      const __m128 sum = _mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i)));
      const __m128i mean = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(sum, scale), half));
      const __m128i words = _mm_packs_epi32(mean, mean);
      const auto bytes = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
      std::memcpy(out + i, &bytes, sizeof bytes);
    }
#endif
    for (; i < count; ++i) out[i] = static_cast<uint8_t>(static_cast<float>(sums[i]) * share + 0.5f);
  }

  std::unique_ptr<SampleSource> source_;
  int factor_;
  int rows_left_;
  std::vector<uint8_t> row_;
  std::vector<uint16_t> column_sums_;
  std::vector<uint32_t> block_sums_ = std::vector<uint32_t>(static_cast<size_t>(Layout().width) * Layout().components);
};

}  // namespace

bool CanShrink(const SampleLayout& layout) { return layout.bits == 1 || layout.bits == 8; }

std::unique_ptr<SampleSource> Shrink(std::unique_ptr<SampleSource> source, int reduction) {
  return std::make_unique<ShrunkSource>(std::move(source), 1 << reduction);
}

}  // namespace veldomark
