// A grid of pixels, sampled bilinearly between its pixels' centres.
#pragma once

#include "renderer/pixel.h"

namespace veldomark::raster {

struct PixelGrid {
  const Pixel* pixels = nullptr;  ///< Row by row.
  int width = 0;
  int height = 0;
};

/// The grid at `p`, in its pixels from the centre of the first, held within the grid; to 1/256 of a pixel.
Pixel Sample(const PixelGrid& grid, Point p);

/// `Sample` at `count` points from `p` on, each one `step` after the one before.
void SampleAlong(const PixelGrid& grid, Point p, Point step, int count, Pixel* out);

}  // namespace veldomark::raster
