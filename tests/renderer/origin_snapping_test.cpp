#include "renderer/shapes/origin_snapping.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/renderer/vector_paths.h"

namespace veldomark::raster {
namespace {

// Each coordinate goes to the nearest quarter of a pixel, a tie upwards and the last quarter to the next pixel's
// first, within the limits of coordinates, NaN to the lower one. Runs of every length up to eleven origins fill whole
// vectors and leave each rest.
TEST(OriginSnapping, SnapsEachCoordinateToTheNearestQuarterPixel) {
  constexpr int kLimit = 1 << 29;
  const struct {
    double at;
    int pixel;
    double phase;
  } cases[] = {
      {1.9, 2, 0},
      {5.87, 5, 0.75},
      {-0.6, -1, 0.5},
      {8.125, 8, 0.25},
      {8.124, 8, 0},
      {3.99, 4, 0},
      {-0.0, 0, 0},
      {NAN, -kLimit, 0},
      {1e300, kLimit, 0},
      {-1e300, -kLimit, 0},
      {kLimit - 0.1, kLimit, 0},
      {-7.3, -8, 0.75},
  };
  constexpr size_t kCount = std::size(cases);
  ForEachVectorPath([&] {
    for (size_t count = 1; count < kCount; ++count) {
      std::vector<Point> origins(count);
      for (size_t i = 0; i < count; ++i) origins[i] = {cases[i].at, cases[i + 1].at};
      SnappedOrigins snapped{std::vector<int>(2 * count), std::vector<double>(2 * count)};
      SnapOrigins(origins, snapped);
      for (size_t i = 0; i < 2 * count; ++i) {
        const auto& expected = cases[i / 2 + i % 2];
        ASSERT_EQ(snapped.pixels[i], expected.pixel) << expected.at << " of " << count;
        ASSERT_EQ(snapped.phases[i], expected.phase) << expected.at << " of " << count;
      }
    }
  });
}

}  // namespace
}  // namespace veldomark::raster
