// The blend modes of ISO 32000, clause 11.3.5. The facade and the renderer library pass them by these numbers.
#pragma once

#include <string_view>

namespace veldomark {

enum class TPDFBlendMode {
  kNormal,
  kMultiply,
  kScreen,
  kOverlay,
  kDarken,
  kLighten,
  kColorDodge,
  kColorBurn,
  kHardLight,
  kSoftLight,
  kDifference,
  kExclusion,
  kHue,
  kSaturation,
  kColor,
  kLuminosity,
};

/// In the order of the modes.
inline constexpr std::string_view kBlendModeNames[] = {
    "Normal",    "Multiply",  "Screen",     "Overlay",   "Darken", "Lighten",    "ColorDodge", "ColorBurn",
    "HardLight", "SoftLight", "Difference", "Exclusion", "Hue",    "Saturation", "Color",      "Luminosity"};

}  // namespace veldomark
