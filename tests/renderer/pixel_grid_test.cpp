#include "renderer/paints/pixel_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace veldomark::raster {
namespace {

// Points taken four at a time give what each taken alone gives: between pixels, on their centres, at and past the
// grid's edges, and at points that are no number.
TEST(PixelGrid, PointsAlongALineAreThosePointsAlone) {
  constexpr int kWidth = 5, kHeight = 4;
  std::vector<Pixel> pixels;
  for (uint32_t i = 0; i < kWidth * kHeight; ++i)
    pixels.push_back(MakePixel(i * 53 % 256, 255 - i * 11, i * 97 % 256, 200 + i));
  const PixelGrid grid{pixels.data(), kWidth, kHeight};
  const struct {
    Point start, step;
  } lines[] = {
      {{-1.3, 0.2}, {0.37, 0.11}},   // Across the grid and out of its far side.
      {{4.9, 3.6}, {-0.29, -0.23}},  // Back the other way, from past the last pixel.
      {{0, 0}, {1, 1}},              // Centres only, where the neighbours weigh nothing.
      {{3.5, 2.25}, {0.5, 0.125}},   // Halves and eighths, onto the last column and row.
      {{2, -7}, {0.003, 3.1}},       // Steeply down through the grid.
      {{NAN, 1.5}, {0.2, 0.1}},      // No number at all.
      {{1e9, -1e9}, {-3e8, 4e8}},    // Far outside.
  };
  constexpr int kCount = 4 * 6 + 3;  // Whole fours and a few over.
  for (const auto& [start, step] : lines) {
    std::vector<Pixel> along(kCount + 1, 0xDEADBEEF);  // One past the last must stay as it is.
    SampleAlong(grid, start, step, kCount, along.data());
    EXPECT_EQ(along.back(), 0xDEADBEEF);
    Point p = start;
    for (int i = 0; i < kCount; ++i, p = p + step) {
      EXPECT_EQ(along[i], Sample(grid, p)) << start.x << ", " << start.y << " point " << i;
    }
  }
}

}  // namespace
}  // namespace veldomark::raster
