// Masks. An opacity bitmap has one or eight bits and a grey palette: its highest value is opaque.
#pragma once

#include <string_view>
#include <vector>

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

/// Whether colours of this size in 24 bits can take the opacity into their pixels as they are painted, row by row,
/// to the same effect as ApplyOpacity.
bool FitsInto(const Bitmap& opacity, int width, int height);
/// One row of such colours: three bytes of blue, green and red from `bgr` for each pixel, then its level from row `y`
/// of the opacity. `levels` has room for a row of the opacity's levels.
void AddLevelsRow(const uint8_t* bgr, const Bitmap& opacity, int y, uint8_t* bgra, std::vector<uint8_t>& levels);

/// A 24-bit copy of colours that were blended with `matte` beforehand, with that blending undone.
Bitmap RemoveMatte(const Bitmap& colors, const Bitmap& opacity, TColor matte);

/// A 24-bit copy of a bitmap with alpha, as it looks on white paper.
Bitmap BlendOverWhite(const Bitmap& bitmap);

}  // namespace veldomark
