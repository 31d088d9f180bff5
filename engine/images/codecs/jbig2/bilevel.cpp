#include "engine/images/codecs/jbig2/bilevel.h"

#include <algorithm>

namespace veldomark::jbig2 {
namespace {

template <Combination kCombination>
unsigned Apply(unsigned target, unsigned source) {
  if constexpr (kCombination == Combination::kOr) return target | source;
  if constexpr (kCombination == Combination::kAnd) return target & source;
  if constexpr (kCombination == Combination::kXor) return target ^ source;
  if constexpr (kCombination == Combination::kXnor) return ~(target ^ source);
  return source;
}

/// The eight pixels from `x` on, which may begin before the row or end after it.
unsigned ByteAt(const uint8_t* row, int stride, int x) {
  const int index = x >> 3;
  const unsigned high = index >= 0 ? row[index] : 0;
  const unsigned low = index + 1 < stride ? row[index + 1] : 0;
  return (high << 8 | low) >> (8 - (x & 7));
}

/// The part of a row of the target from byte `first` to byte `last` that the source covers, the target's pixel x
/// lying over the source's pixel x - `shift`. Only the bytes at either end are covered in part, and only they may
/// take source bytes from beyond its row.
struct RowSpan {
  int first;
  int last;
  int64_t shift;
  unsigned head;  ///< The covered bits of the first byte.
  unsigned tail;  ///< Of the last.
};

template <Combination kCombination>
void CombineRow(const RowSpan& span, const uint8_t* from, int from_stride, uint8_t* to) {
  const auto combine = [&](int i, unsigned covered) {
    const unsigned value = Apply<kCombination>(to[i], ByteAt(from, from_stride, static_cast<int>(i * 8 - span.shift)));
    to[i] = static_cast<uint8_t>((to[i] & ~covered) | (value & covered));
  };
  if (span.first == span.last) return combine(span.first, span.head & span.tail);
  combine(span.first, span.head);
  const int64_t start = (span.first + 1) * int64_t{8} - span.shift;  // Where the source of the second byte starts.
  const uint8_t* source = from + (start >> 3);
  const int right = 8 - static_cast<int>(start & 7);
  for (int i = span.first + 1; i < span.last; ++i, ++source) {
    to[i] = static_cast<uint8_t>(Apply<kCombination>(to[i], (source[0] << 8 | source[1]) >> right));
  }
  combine(span.last, span.tail);
}

}  // namespace

Bilevel::Bilevel(int width, int height, bool black)
    : width_(width), height_(height), stride_((width + 7) / 8), bits_(static_cast<size_t>(stride_) * height) {
  if (!black) return;
  std::ranges::fill(bits_, 0xFF);
  ClearPadding();
}

void Bilevel::Combine(const Bilevel& source, int64_t x, int64_t y, Combination combination) {
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t right = std::min<int64_t>(x + source.width_, width_);
  const int64_t bottom = std::min<int64_t>(y + source.height_, height_);
  if (left >= right) return;
  const RowSpan span{static_cast<int>(left >> 3), static_cast<int>((right - 1) >> 3), x, 0xFFu >> (left & 7),
                     0xFF00u >> (((right - 1) & 7) + 1)};
  const auto combine_rows = [&](auto combine_row) {
    for (int64_t row = std::max<int64_t>(y, 0); row < bottom; ++row) {
      combine_row(span, source.Row(static_cast<int>(row - y)), source.stride_, Row(static_cast<int>(row)));
    }
  };
  switch (combination) {
    using enum Combination;
    case kOr:
      return combine_rows(CombineRow<kOr>);
    case kAnd:
      return combine_rows(CombineRow<kAnd>);
    case kXor:
      return combine_rows(CombineRow<kXor>);
    case kXnor:
      return combine_rows(CombineRow<kXnor>);
    case kReplace:
      return combine_rows(CombineRow<kReplace>);
  }
}

Bilevel Bilevel::Extract(int64_t x, int64_t y, int width, int height) const {
  Bilevel part(width, height);
  part.Combine(*this, -x, -y, Combination::kOr);
  return part;
}

void Bilevel::ClearPadding() {
  if (width_ % 8 == 0) return;
  for (int y = 0; y < height_; ++y) Row(y)[stride_ - 1] &= 0xFF00 >> (width_ % 8);
}

}  // namespace veldomark::jbig2
