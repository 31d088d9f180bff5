// The pixel of all surfaces, and its arithmetic.
#pragma once

#include <cstdint>

#include "platform/system/vector_versions.h"
#include "renderer/geometry.h"

namespace veldomark::raster {

#if defined(HAS_AVX2_VERSIONS)
/// Whether a `[[gnu::target("avx2")]]` function may be called.
inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

/// The target of functions written for vectors of 64 bytes: with bytes and words in them, masks for the shorter
/// vectors too, and bytes gathered from anywhere in a vector.
#define WIDE_VECTORS "avx512f,avx512bw,avx512vl,avx512vbmi"

/// Whether the `[[gnu::target(WIDE_VECTORS)]]` functions are called: where the processor has them, unless turned off.
/// Each has a portable loop beside it that gives the same bytes; a test turns them off to check that loop.
inline bool& WideVectorsChosen() {
  static bool chosen = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                       __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
  return chosen;
}

inline bool HasWideVectors() { return WideVectorsChosen(); }
#endif

/// 0xAARRGGBB, the colours premultiplied by alpha.
using Pixel = uint32_t;

inline constexpr uint32_t kOpaque = 255;
inline constexpr Pixel kTransparent = 0;
inline constexpr Pixel kBlack = 0xFF000000;
inline constexpr Pixel kWhite = 0xFFFFFFFF;

inline uint32_t Alpha(Pixel p) { return p >> 24; }
inline uint32_t Red(Pixel p) { return (p >> 16) & 0xFF; }
inline uint32_t Green(Pixel p) { return (p >> 8) & 0xFF; }
inline uint32_t Blue(Pixel p) { return p & 0xFF; }
inline Pixel MakePixel(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha = kOpaque) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}

inline uint8_t ToByte(double fraction) { return static_cast<uint8_t>(Limit(fraction, 0, 1) * 255 + 0.5); }
inline Pixel OpaqueColor(double red, double green, double blue) {
  return MakePixel(ToByte(red), ToByte(green), ToByte(blue));
}

/// a x b / 255, rounded.
inline uint32_t Multiply(uint32_t a, uint32_t b) {
  const uint32_t product = a * b + 128;
  return (product + (product >> 8)) >> 8;
}

/// `Multiply` of all four channels, two at a time.
inline Pixel Scale(Pixel p, uint32_t factor) {
  constexpr uint32_t kLanes = 0x00FF00FF;
  constexpr uint32_t kHalves = 0x00800080;
  const uint32_t even = (p & kLanes) * factor + kHalves;
  const uint32_t odd = ((p >> 8) & kLanes) * factor + kHalves;
  return (((even + ((even >> 8) & kLanes)) >> 8) & kLanes) | ((odd + ((odd >> 8) & kLanes)) & ~kLanes);
}

inline Pixel Premultiply(uint32_t straight) { return Scale(straight | kBlack, Alpha(straight)); }
inline Pixel Over(Pixel source, Pixel backdrop) { return source + Scale(backdrop, kOpaque - Alpha(source)); }

/// From `a` at weight 0 to `b` at weight 256.
inline Pixel Mix(Pixel a, Pixel b, uint32_t weight) {
  constexpr uint32_t kLanes = 0x00FF00FF;
  constexpr uint32_t kHalves = 0x00800080;
  const uint32_t even = (a & kLanes) * (256 - weight) + (b & kLanes) * weight + kHalves;
  const uint32_t odd = ((a >> 8) & kLanes) * (256 - weight) + ((b >> 8) & kLanes) * weight + kHalves;
  return ((even >> 8) & kLanes) | (odd & ~kLanes);
}

}  // namespace veldomark::raster
