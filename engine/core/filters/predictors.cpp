#include "engine/core/filters/predictors.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

constexpr int kTiffPredictor = 2;
constexpr int kFirstPngPredictor = 10;
constexpr double kMaxRowBytes = 1 << 26;

enum class PngFilter : uint8_t { kNone, kSub, kUp, kAverage, kPaeth };

using Row = std::span<uint8_t>;

int Paeth(int left, int up, int up_left) {
  const int to_left = std::abs(up - up_left);
  const int to_up = std::abs(left - up_left);
  const int to_up_left = std::abs(left + up - 2 * up_left);
  const int other = to_up <= to_up_left ? up : up_left;
  return to_left <= to_up && to_left <= to_up_left ? left : other;
}

#if defined(__SSE2__)
/// The bytes at `at` and the fifteen after it, each plus those `kStep`, 2 `kStep`, ... bytes before it inside the
/// sixteen: the sums of each channel within them, by doubling steps.
template <int kStep>
__m128i SumWithinSixteen(__m128i bytes) {
  if constexpr (kStep < 16) {
    bytes = _mm_add_epi8(bytes, _mm_slli_si128(bytes, kStep));
    if constexpr (2 * kStep < 16) return SumWithinSixteen<2 * kStep>(bytes);
  }
  return bytes;
}

/// Sixteen bytes that repeat the first `kStep` bytes of `bytes` over and over.
template <int kStep>
__m128i RepeatWithinSixteen(__m128i bytes) {
  if constexpr (kStep < 16) {
    bytes = _mm_or_si128(bytes, _mm_slli_si128(bytes, kStep));
    if constexpr (2 * kStep < 16) return RepeatWithinSixteen<2 * kStep>(bytes);
  }
  return bytes;
}

/// AddLeft sixteen bytes at a time, as long as whole sixteens are left; returns where it stopped. Each byte of a
/// sixteen belongs to the same channel as the byte `kStep` before it, so adding, to the sums within the sixteen, the
/// last `kStep` bytes before it, repeated, makes each channel's running sum.
template <int kStep>
size_t AddLeftWide(Row row) {
  const auto load = [&](size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.data() + at)); };
  const auto last_bytes = [](__m128i bytes) { return RepeatWithinSixteen<kStep>(_mm_srli_si128(bytes, 16 - kStep)); };
  size_t i = kStep;
  if (row.size() < i + 16) return i;
  // The first pixel is as it stands; the sixteen bytes that end with it hold it last.
  __m128i carry = last_bytes(_mm_slli_si128(load(0), 16 - kStep));
  for (; i + 16 <= row.size(); i += 16) {
    const __m128i sums = _mm_add_epi8(SumWithinSixteen<kStep>(load(i)), carry);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row.data() + i), sums);
    carry = last_bytes(sums);
  }
  return i;
}
#endif

/// Adds to each byte the byte `step` before it, in order: each channel's running sum.
void AddLeft(Row row, size_t step) {
  size_t i = step;
#if defined(__SSE2__)
  // One to four bytes to a pixel are the usual ones: grey, grey with alpha or 16-bit grey, colours, CMYK or RGBA.
  if (step == 1) i = AddLeftWide<1>(row);
  if (step == 2) i = AddLeftWide<2>(row);
  if (step == 3) i = AddLeftWide<3>(row);
  if (step == 4) i = AddLeftWide<4>(row);
#endif
  for (; i < row.size(); ++i) row[i] += row[i - step];
}

void AddAbove(Row row, const uint8_t* above) {
  size_t i = 0;
#if defined(__SSE2__)
  const auto load = [](const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
  for (; i + 16 <= row.size(); i += 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row.data() + i), _mm_add_epi8(load(row.data() + i), load(above + i)));
  }
#endif
  for (; i < row.size(); ++i) row[i] += above[i];
}

void UndoPngRow(PngFilter filter, Row row, const uint8_t* above, size_t step) {
  switch (filter) {
    case PngFilter::kSub:
      return AddLeft(row, step);
    case PngFilter::kUp:
      return AddAbove(row, above);
    case PngFilter::kAverage:
      for (size_t i = 0; i < step; ++i) row[i] += above[i] / 2;
      for (size_t i = step; i < row.size(); ++i) row[i] += (row[i - step] + above[i]) / 2;
      return;
    case PngFilter::kPaeth:
      for (size_t i = 0; i < step; ++i) row[i] += above[i];
      for (size_t i = step; i < row.size(); ++i) row[i] += Paeth(row[i - step], above[i], above[i - step]);
      return;
    case PngFilter::kNone:
      return;
  }
}

/// Works in place: each row moves down over the filter bytes before it.
void UndoPng(std::string& data, size_t row_bytes, size_t pixel_bytes) {
  const size_t rows = data.size() / (row_bytes + 1);
  const std::vector<uint8_t> zeros(row_bytes);
  const uint8_t* above = zeros.data();
  uint8_t* const bytes = AsWritableUnsigned(data);
  for (size_t y = 0; y < rows; ++y) {
    const uint8_t* stored = bytes + y * (row_bytes + 1);
    const auto filter = static_cast<PngFilter>(*stored);
    uint8_t* row = bytes + y * row_bytes;
    std::memmove(row, stored + 1, row_bytes);
    UndoPngRow(filter, {row, row_bytes}, above, pixel_bytes);
    above = row;
  }
  data.resize(rows * row_bytes);
}

void UndoTiffWords(Row row, size_t step) {
  for (size_t i = step; i + 1 < row.size(); i += 2) {
    const int sum = ((row[i] + row[i - step]) << 8) + row[i + 1] + row[i + 1 - step];
    row[i] = static_cast<uint8_t>(sum >> 8);
    row[i + 1] = static_cast<uint8_t>(sum);
  }
}

void UndoTiffBits(Row row, const PredictorParms& parms) {
  const size_t bits = parms.bits_per_component, colors = parms.colors, samples = colors * parms.columns;
  const unsigned mask = (1U << bits) - 1;
  const auto shift = [&](size_t sample) { return 8 - bits - sample * bits % 8; };
  const auto read = [&](size_t sample) { return row[sample * bits / 8] >> shift(sample) & mask; };
  for (size_t i = colors; i < samples; ++i) {
    uint8_t& byte = row[i * bits / 8];
    byte = (byte & ~(mask << shift(i))) | ((read(i) + read(i - colors)) & mask) << shift(i);
  }
  row.back() &= 0xFF << shift(samples - 1);
}

void UndoTiffRow(Row row, const PredictorParms& parms) {
  switch (parms.bits_per_component) {
    case 1:
    case 2:
    case 4:
      return UndoTiffBits(row, parms);
    case 8:
      return AddLeft(row, parms.colors);
    case 16:
      return UndoTiffWords(row, 2 * parms.colors);
  }
}

}  // namespace

bool PredictorParms::IsPng() const { return predictor >= kFirstPngPredictor; }

size_t PredictorParms::RowSize() const {
  if (predictor <= 1 || colors < 1 || bits_per_component < 1 || columns < 1) return 0;
  if (1.0 * colors * bits_per_component * columns / 8 > kMaxRowBytes) return 0;
  return (static_cast<size_t>(colors) * bits_per_component * columns + 7) / 8;
}

std::string UndoPredictor(std::string data, const PredictorParms& parms) {
  if (parms.predictor <= 1 || data.empty()) return data;
  const size_t row_bytes = parms.RowSize();
  if (row_bytes == 0) return {};
  const size_t pixel_bits = static_cast<size_t>(parms.colors) * parms.bits_per_component;

  const bool png = parms.IsPng();
  const size_t stored_row_bytes = row_bytes + png;
  data.resize((data.size() + stored_row_bytes - 1) / stored_row_bytes * stored_row_bytes);
  if (png) {
    UndoPng(data, row_bytes, (pixel_bits + 7) / 8);
  } else if (parms.predictor == kTiffPredictor) {
    for (size_t at = 0; at < data.size(); at += row_bytes)
      UndoTiffRow({AsWritableUnsigned(data) + at, row_bytes}, parms);
  }
  return data;
}

}  // namespace veldomark
