#include "engine/render/extract/block_grid.h"

#include <gtest/gtest.h>

#include <random>

namespace veldomark {
namespace {

bool Touches(const Rect& a, const Rect& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

// The grid answers as a search through every block would, wherever the blocks lie: on either side of zero, on the
// edges of cells, spread over enough cells to be held apart, and grown after they were entered.
TEST(BlockGrid, FindsTheLowestBlockThatASearchOfAllFinds) {
  std::mt19937 random(7);
  const auto coordinate = [&](double range) {
    const double value = std::uniform_real_distribution<double>(-range, range)(random);
    return random() % 4 == 0 ? std::round(value / 12) * 12 : value;  // Cells are 64 by 12 points.
  };
  BlockGrid grid;
  std::vector<Rect> areas;
  for (int round = 0; round < 3000; ++round) {
    const bool grows = !areas.empty() && random() % 3 == 0;
    const size_t block = grows ? random() % areas.size() : areas.size();
    const double size = random() % 50 == 0 ? 5000 : 40;
    const double x = coordinate(1000), y = coordinate(1000);
    const Rect area{x, y, x + std::abs(coordinate(size)), y + std::abs(coordinate(size / 4))};
    if (grows) {
      areas[block] = areas[block].Including({area.x0, area.y0}).Including({area.x1, area.y1});
    } else {
      areas.push_back(area);
    }
    grid.Cover(block, area);

    const double qx = coordinate(1000), qy = coordinate(1000);
    const Rect query{qx, qy, qx + std::abs(coordinate(30)), qy + std::abs(coordinate(5))};
    const auto passes = [&](size_t index) { return index % 3 != 0 && Touches(areas[index], query); };
    std::optional<size_t> expected;
    for (size_t index = 0; index < areas.size() && !expected; ++index) {
      if (passes(index)) expected = index;
    }
    ASSERT_EQ(grid.FindFirst(query, passes), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace veldomark
