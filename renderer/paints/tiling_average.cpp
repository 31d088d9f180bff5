/*
 * Sums a cell's pixels channel by channel, then scales the sums by each pixel's area over the
 * repeat area.
 */
#include "renderer/paints/tiling_average.h"

#include <array>
#include <span>

#include "renderer/paints/ink_sums.h"

namespace veldomark::raster {

Pixel AverageColor(const Tiling& tiling, const Rect& cell_box, double repeat_area) {
  const std::span pixels(tiling.cell, static_cast<size_t>(tiling.width) * tiling.height);
  const bool magnified = cell_box.Width() < 1 && cell_box.Height() < 1 && pixels.size() > 1;
  // A 0.5 by 0.5 box held as 10 by 10 pixels gives each 0.25 / 100 = 0.0025.
  const double pixel_area = magnified ? cell_box.Width() * cell_box.Height() / static_cast<double>(pixels.size()) : 1;
  std::array<double, 4> sums{};
  for (const Pixel p : pixels) {
    // Premultiplied colours add up without weighting by alpha.
    for (int i = 0; i < 4; ++i) sums[i] += p >> (8 * i) & 0xFF;
  }
  for (double& sum : sums) sum *= pixel_area / repeat_area;
  return FromSums(sums);
}

}  // namespace veldomark::raster
