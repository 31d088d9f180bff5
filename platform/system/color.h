// The 24-bit colour value that drawing surfaces and the facade exchange.
#pragma once

#include <cstdint>

namespace veldomark {

/// 0x00BBGGRR: red in the low byte.
using TColor = uint32_t;

inline constexpr TColor kBlackColor = 0x000000;
inline constexpr TColor kWhiteColor = 0xFFFFFF;

constexpr TColor MakeColor(uint8_t red, uint8_t green, uint8_t blue) { return red | green << 8 | blue << 16; }
constexpr TColor MakeGray(uint8_t level) { return MakeColor(level, level, level); }
constexpr uint8_t RedOf(TColor color) { return color & 0xFF; }
constexpr uint8_t GreenOf(TColor color) { return color >> 8 & 0xFF; }
constexpr uint8_t BlueOf(TColor color) { return color >> 16 & 0xFF; }

/// The perceived brightness, with the weights of ITU-R BT.601.
constexpr uint8_t LuminanceOf(TColor color) {
  return static_cast<uint8_t>((77 * RedOf(color) + 150 * GreenOf(color) + 29 * BlueOf(color) + 128) >> 8);
}

}  // namespace veldomark
