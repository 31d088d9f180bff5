// The blend modes of ISO 32000, clause 11.3.5.
#pragma once

#include "platform/system/blend_mode.h"
#include "renderer/pixel.h"

namespace veldomark::raster {

/// Replaces each source colour Cs by (1 - ab) Cs + ab B(Cb, Cs) and keeps its alpha. Painting the result in the
/// normal way then completes the blend.
void BlendWithBackdrop(TPDFBlendMode mode, Pixel* source, int count, const Pixel* backdrop);

}  // namespace veldomark::raster
