#include "engine/images/codecs/jbig2/bilevel.h"

#include <algorithm>

namespace veldomark::jbig2 {
namespace {

unsigned Apply(Combination combination, unsigned target, unsigned source) {
  switch (combination) {
    case Combination::kOr:
      return target | source;
    case Combination::kAnd:
      return target & source;
    case Combination::kXor:
      return target ^ source;
    case Combination::kXnor:
      return ~(target ^ source);
    case Combination::kReplace:
      break;
  }
  return source;
}

/// The eight pixels from `x` on, which may begin before the row or end after it.
unsigned ByteAt(const uint8_t* row, int stride, int x) {
  const int index = x >> 3;
  const unsigned high = index >= 0 ? row[index] : 0;
  const unsigned low = index + 1 < stride ? row[index + 1] : 0;
  return (high << 8 | low) >> (8 - (x & 7));
}

}  // namespace

Bilevel::Bilevel(int width, int height, bool black)
    : width_(width),
      height_(height),
      stride_((width + 7) / 8),
      bits_(static_cast<size_t>(stride_) * height, black ? 0xFF : 0x00) {
  if (black) ClearPadding();
}

void Bilevel::Combine(const Bilevel& source, int64_t x, int64_t y, Combination combination) {
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t right = std::min<int64_t>(x + source.width_, width_);
  const int64_t bottom = std::min<int64_t>(y + source.height_, height_);
  if (left >= right) return;
  const int first = static_cast<int>(left >> 3);
  const int last = static_cast<int>((right - 1) >> 3);
  const unsigned head = 0xFF >> (left & 7);
  const unsigned tail = 0xFF00 >> (((right - 1) & 7) + 1);
  for (int64_t row = std::max<int64_t>(y, 0); row < bottom; ++row) {
    const uint8_t* from = source.Row(static_cast<int>(row - y));
    uint8_t* to = Row(static_cast<int>(row));
    for (int i = first; i <= last; ++i) {
      const unsigned covered = (i == first ? head : 0xFF) & (i == last ? tail : 0xFF);
      const unsigned value = Apply(combination, to[i], ByteAt(from, source.stride_, static_cast<int>(i * 8 - x)));
      to[i] = static_cast<uint8_t>((to[i] & ~covered) | (value & covered));
    }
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
