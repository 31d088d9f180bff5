// The blend modes of ISO 32000, clause 11.3.5.
#pragma once

#include "renderer/pixel.h"

namespace veldomark::raster {

enum class BlendMode {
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

/// Replaces each source colour Cs by (1 - ab) Cs + ab B(Cb, Cs) and keeps its alpha. Painting the result in the
/// normal way then completes the blend.
void BlendWithBackdrop(BlendMode mode, Pixel* source, int count, const Pixel* backdrop);

}  // namespace veldomark::raster
