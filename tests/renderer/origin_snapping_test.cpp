#include "renderer/shapes/origin_snapping.h"

#include <gtest/gtest.h>

#include <cmath>

#include "renderer/shapes/glyph_cache.h"
#include "tests/renderer/vector_paths.h"

namespace veldomark::raster {
namespace {

struct Snap {
  double at;
  int pixel;
  double phase;
};

/// Snaps runs of every length up to one less than the cases, which fill whole vectors and leave each rest: origin i
/// is (cases[i], cases[i + 1]), x snapped as `across` says and y as `down` says.
void ExpectSnaps(std::span<const Snap> across, std::span<const Snap> down, GlyphPhases phases) {
  ForEachVectorPath([&] {
    for (size_t count = 1; count < across.size(); ++count) {
      std::vector<Point> origins(count);
      for (size_t i = 0; i < count; ++i) origins[i] = {across[i].at, down[i + 1].at};
      SnappedOrigins snapped{std::vector<int>(2 * count), std::vector<double>(2 * count)};
      SnapOrigins(origins, phases, snapped);
      for (size_t i = 0; i < 2 * count; ++i) {
        const Snap& expected = i % 2 ? down[i / 2 + 1] : across[i / 2];
        ASSERT_EQ(snapped.pixels[i], expected.pixel) << expected.at << " of " << count << (i % 2 ? " down" : "");
        ASSERT_EQ(snapped.phases[i], expected.phase) << expected.at << " of " << count << (i % 2 ? " down" : "");
      }
    }
  });
}

constexpr int kLimit = 1 << 29;

// Each coordinate goes to the nearest quarter of a pixel, a tie upwards and the last quarter to the next pixel's
// first, within the limits of coordinates, NaN to the lower one.
constexpr Snap kQuarters[] = {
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
// With one phase, each goes to the nearest pixel, a tie upwards.
constexpr Snap kWholes[] = {
    {1.9, 2, 0},
    {5.87, 6, 0},
    {-0.6, -1, 0},
    {8.5, 9, 0},
    {8.49, 8, 0},
    {3.2, 3, 0},
    {-0.0, 0, 0},
    {NAN, -kLimit, 0},
    {1e300, kLimit, 0},
    {-1e300, -kLimit, 0},
    {kLimit - 0.1, kLimit, 0},
    {-7.5, -7, 0},
};

TEST(OriginSnapping, SnapsEachCoordinateToTheNearestOfItsPhases) {
  {
    SCOPED_TRACE("quarters both ways");
    ExpectSnaps(kQuarters, kQuarters, {kGlyphPhases, kGlyphPhases});
  }
  {
    SCOPED_TRACE("whole pixels down");
    ExpectSnaps(kQuarters, kWholes, {kGlyphPhases, 1});
  }
  {
    SCOPED_TRACE("whole pixels across");
    ExpectSnaps(kWholes, kQuarters, {1, kGlyphPhases});
  }
}

// Only the axis along which a run's origins all agree goes without phases; a run that moves both ways keeps them.
TEST(OriginSnapping, ARunOnOneRowOrColumnNeedsNoPhasesAcrossIt) {
  const struct {
    const char* name;
    std::vector<Point> origins;
    GlyphPhases phases;
  } cases[] = {
      {"a line", {{1.3, 7.4}, {9.8, 7.4}, {15.1, 7.4}}, {kGlyphPhases, 1}},
      {"one glyph", {{1.3, 7.4}}, {kGlyphPhases, 1}},
      {"a column", {{1.3, 7.4}, {1.3, 17.4}}, {1, kGlyphPhases}},
      {"a slope", {{1.3, 7.4}, {9.8, 7.45}}, {kGlyphPhases, kGlyphPhases}},
      {"not a number", {{NAN, NAN}, {NAN, NAN}}, {kGlyphPhases, kGlyphPhases}},
      {"none", {}, {kGlyphPhases, kGlyphPhases}},
  };
  for (const auto& c : cases) EXPECT_EQ(PhasesOf(c.origins), c.phases) << c.name;
}

}  // namespace
}  // namespace veldomark::raster
