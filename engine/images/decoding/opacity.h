// Masks. An opacity bitmap has one or eight bits and a grey palette: its highest value is opaque.
#pragma once

#include <string_view>

#include "platform/gdi/bitmap.h"

namespace veldomark {

/// Opaque where the picture is dark, as for a stencil; always of one bit.
Bitmap OpacityFromInk(Bitmap picture);
/// As opaque as the picture is bright, as for a soft mask.
Bitmap OpacityFromBrightness(Bitmap picture);
/// As opaque as the picture is dark, as for a stencil that has been shrunk.
Bitmap OpacityFromDarkness(Bitmap picture);
/// From one byte for each pixel.
Bitmap OpacityFromAlpha(std::string_view alpha, int width, int height);

/// A 32-bit bitmap with alpha, at the finer of the two resolutions; empty when that is too large.
Bitmap ApplyOpacity(const Bitmap& colors, const Bitmap& opacity);

/// Row `y` of an opacity bitmap as one byte for each pixel.
void ReadLevels(const Bitmap& opacity, int y, uint8_t* levels);
/// Writes each pixel's three bytes of blue, green and red, then its level: as ApplyOpacity does for colours of 24 bits
/// and an opacity of their size.
void InterleaveLevels(const uint8_t* bgr, const uint8_t* levels, int width, uint8_t* bgra);

/// A 24-bit copy of colours that were blended with `matte` beforehand, with that blending undone.
Bitmap RemoveMatte(const Bitmap& colors, const Bitmap& opacity, TColor matte);

/// A 24-bit copy of a bitmap with alpha, as it looks on white paper.
Bitmap BlendOverWhite(const Bitmap& bitmap);

}  // namespace veldomark
