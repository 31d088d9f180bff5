#include "renderer/paints/axial_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace veldomark::raster {
namespace {

std::vector<int> Entries(const AxialRun& run, int begin, int end) {
  std::vector<int> entries(end - begin);
  FindAxialEntries(run, begin, end, entries.data());
  return entries;
}

// A run gives the entry of each pixel on its own, and the part of it that decides its entries gives the entries of the
// whole run, however the shading is placed: along
// the rows, up them, aslant or at no slope at all, upright, mirrored, turned, scaled, and with offsets past any
// number; for any reach and any part of a run. Each part that is level takes one entry, and the rows that are equal
// so are equal.
TEST(AxialRuns, WhatDecidesARunGivesItsEntries) {
  constexpr double kHuge = 1e308;
  const Matrix from_device[] = {
      {0.7, 0, 0, -0.7, 3, 500},  {-1.3, 0, 0, 1.3, 90, -4},      {0, 0.9, -0.9, 0, 40, 2},
      {0, -2, 2, 0, -7, 60},      {0.6, 0.8, -0.8, 0.6, 1, 1},    {1e-9, 0, 0, 1e-9, 0.25, 0.75},
      {kHuge, 0, 0, kHuge, 0, 0}, {0.5, 0, 0, 0.5, kHuge, kHuge}, {-0.0, 0.5, 0.5, -0.0, 0, 0},
  };
  const Point slopes[] = {{0.05, 0}, {0, -0.05}, {0.03, 0.04}, {-0.0, 0.02}, {0, 0}, {1e300, 0}};
  const std::pair<double, double> reaches[] = {{0, 1}, {-HUGE_VAL, HUGE_VAL}, {-HUGE_VAL, 1}};
  const std::pair<int, int> parts[] = {{0, 37}, {5, 6}, {3, 29}};
  int levels = 0, repeats = 0;
  for (const Matrix& m : from_device) {
    for (const Point slope : slopes) {
      for (const auto& [lowest, highest] : reaches) {
        for (const auto& [begin, end] : parts) {
          AxialRun previous{};
          std::vector<int> previous_entries;
          for (int y = 0; y < 4; ++y) {
            const AxialRun run{m.Apply({2.5, y + 0.5}), {m.a, m.b}, {1, -3}, slope, lowest, highest};
            const std::vector<int> entries = Entries(run, begin, end);
            for (int i = begin; i < end; ++i) ASSERT_EQ(entries[i - begin], AxialEntryAt(run, i)) << "at " << i;
            const AxialRun deciding = DecidingPart(run, begin, end);
            SCOPED_TRACE(testing::Message() << m.a << " " << m.b << " " << m.c << " " << m.e << ", slope " << slope.x
                                            << " " << slope.y << ", from " << begin << ", row " << y);
            EXPECT_EQ(Entries(deciding, begin, end), entries);
            if (IsLevel(deciding)) {
              ++levels;
              EXPECT_TRUE(std::ranges::all_of(entries, [&](int entry) { return entry == entries[0]; }));
            }
            if (y > 0 && deciding == previous) {
              ++repeats;
              EXPECT_EQ(entries, previous_entries);
            }
            previous = deciding;
            previous_entries = entries;
          }
        }
      }
    }
  }
  EXPECT_GT(levels, 100);
  EXPECT_GT(repeats, 100);
}

// Upright, a shading along the rows repeats from row to row, and one up them is level along each row; turned, the
// other way round; aslant, neither.
TEST(AxialRuns, UprightRowsAreLevelOrRepeat) {
  const Matrix upright{0.7, 0, 0, -0.7, 3, 500}, turned{0, 0.9, -0.9, 0, 40, 2};
  const auto deciding = [&](const Matrix& m, Point slope, int y) {
    return DecidingPart({m.Apply({0.5, y + 0.5}), {m.a, m.b}, {1, -3}, slope, 0, 1}, 0, 100);
  };
  const Point along{0.05, 0}, up{0, 0.05}, aslant{0.03, 0.04};
  EXPECT_TRUE(IsLevel(deciding(upright, up, 0)));
  EXPECT_FALSE(IsLevel(deciding(upright, along, 0)));
  EXPECT_EQ(deciding(upright, along, 0), deciding(upright, along, 1));
  EXPECT_TRUE(IsLevel(deciding(turned, along, 0)));
  EXPECT_EQ(deciding(turned, up, 0), deciding(turned, up, 1));
  EXPECT_FALSE(IsLevel(deciding(upright, aslant, 0)));
  EXPECT_NE(deciding(upright, aslant, 0), deciding(upright, aslant, 1));
}

}  // namespace
}  // namespace veldomark::raster
