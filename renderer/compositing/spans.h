// The inner loops: runs of pixels, and of coverage bytes. A null `cover` means full coverage.
#pragma once

#include "renderer/pixel.h"

namespace veldomark::raster {

void FillPixels(Pixel* target, int count, Pixel color);
void ColorOver(Pixel* target, int count, Pixel color, const uint8_t* cover);
/// What ColorOver gives over transparent pixels, which it does not read: they need not have been written.
void ColorOverNothing(Pixel* target, int count, Pixel color, const uint8_t* cover);
void PixelsOver(Pixel* target, int count, const Pixel* source, const uint8_t* cover);
/// Puts `backdrop` under the pixels of `target`.
void PixelsUnder(Pixel* target, int count, const Pixel* backdrop);
/// Replaces the share `shape` of each target pixel by the source pixel at `opacity`.
void KnockOut(Pixel* target, int count, const Pixel* source, const uint8_t* shape, const uint8_t* opacity);

/// target = a x b; `target` may be `a`.
void MultiplyCover(uint8_t* target, int count, const uint8_t* a, const uint8_t* b);
void ScaleCover(uint8_t* target, int count, const uint8_t* cover, uint8_t factor);

/// Writes the pixels as seen over white: BGR for 3 bytes a pixel, opaque BGRA for 4.
void FlattenOverWhite(uint8_t* target, int bytes_per_pixel, int count, const Pixel* source);

// The same for pixels that are black, at any alpha, held as their alphas alone: what the loops above give such pixels
// (`black` is black at some alpha).
void AlphaOverNothing(uint8_t* target, int count, Pixel black, const uint8_t* cover);
void AlphaOver(uint8_t* target, int count, Pixel black, const uint8_t* cover);
void FlattenAlphaOverWhite(uint8_t* target, int bytes_per_pixel, int count, const uint8_t* alphas);

}  // namespace veldomark::raster
