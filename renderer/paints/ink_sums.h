// Pixels made of shares of ink: where a cell spills into its neighbour, and a cell's colour spread over its repeat.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "renderer/pixel.h"

namespace veldomark::raster {

/// Makes one pixel of four sums, in the order of a pixel's bytes. What exceeds opaque keeps its hue.
inline Pixel FromSums(const std::array<double, 4>& sums) {
  const double scale = 1 / std::max(255.0, sums[3]);
  const uint32_t alpha = ToByte(sums[3] * scale);
  const auto channel = [&](int i) { return std::min<uint32_t>(ToByte(sums[i] * scale), alpha); };
  return MakePixel(channel(2), channel(1), channel(0), alpha);
}

namespace join_detail {

/// For each sum of two alphas beyond opaque, s, ceil(2^32 / 2s): a quotient n / 2s is then n times it, shifted right
/// by 32, for every n below 2^18, which holds every 510c + s.
inline constexpr auto kHalfReciprocals = [] {
  std::array<uint64_t, kOpaque + 1> reciprocals{};
  for (uint64_t s = kOpaque + 1; s <= 2 * kOpaque; ++s)
    reciprocals[s - kOpaque - 1] = ((uint64_t{1} << 32) + 2 * s - 1) / (2 * s);
  return reciprocals;
}();

/// FromSums of two pixels whose alphas, summed to s, exceed opaque: alpha opaque, and each summed channel c made
/// 255c / s rounded, which in integers is (510c + s) / 2s, found by a multiply. Where 255c / s lies just halfway
/// between two bytes, the rounding of doubles decides, and FromSums itself is asked.
inline Pixel JoinBeyondOpaque(Pixel a, Pixel b) {
  const uint32_t alpha = Alpha(a) + Alpha(b);
  const uint64_t reciprocal = kHalfReciprocals[alpha - kOpaque - 1];
  const uint32_t sums[3] = {Blue(a) + Blue(b), Green(a) + Green(b), Red(a) + Red(b)};
  uint32_t bytes[3];
  for (int i = 0; i < 3; ++i) {
    const uint32_t n = 2 * kOpaque * sums[i] + alpha;
    const auto quotient = static_cast<uint32_t>(n * reciprocal >> 32);
    if (quotient * 2 * alpha == n) return FromSums({1.0 * sums[0], 1.0 * sums[1], 1.0 * sums[2], 1.0 * alpha});
    bytes[i] = std::min(quotient, kOpaque);
  }
  return MakePixel(bytes[2], bytes[1], bytes[0]);
}

}  // namespace join_detail

/// Joins the two parts of a pixel that neighbouring cells share.
inline Pixel Join(Pixel a, Pixel b) {
  if (Alpha(a) + Alpha(b) <= kOpaque) return a + b;
  return join_detail::JoinBeyondOpaque(a, b);
}

}  // namespace veldomark::raster
