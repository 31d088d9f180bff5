/*
 * Checks that boxes added to PixelBoxes become whole-pixel rectangles within the device that do
 * not overlap, first on chosen boxes and then against a plain map of pixels.
 */
#include "platform/gdi/pixel_boxes.h"

#include <gtest/gtest.h>

#include <random>

namespace veldomark {
namespace {

constexpr IntRect kDevice{0, 0, 200, 200};

TEST(PixelBoxesTest, JoinsWhatFillsItsRectangleAndIgnoresWhatIsOffTheDevice) {
  PixelBoxes boxes(kDevice);
  // The first two round outwards and are clipped to 0..100 by 0..100 and 90..200, which join. The
  // third is off the device and the last has no width.
  for (const Rect& box : {Rect{-5, 0.5, 100, 100}, {0, 90, 99.5, 1e30}, {300, 0, 400, 9}, {5, 5, 5, 9}}) boxes.Add(box);
  EXPECT_EQ(boxes.Boxes(), (std::vector<IntRect>{{0, 0, 100, 200}}));
  EXPECT_TRUE(boxes.Covers({10, 10, 20, 20}));
  EXPECT_FALSE(boxes.Covers({90, 10, 101, 20}));
}

TEST(PixelBoxesTest, NeverLosesAPixelOrHoldsOneTwice) {
  std::mt19937 random(1);
  PixelBoxes boxes(kDevice);
  std::vector<bool> wanted(200 * 200);
  for (int round = 0; round < 60; ++round) {
    // At most 159 + 40 = 199, so no box is clipped.
    const int x = random() % 160, y = random() % 160, width = 1 + random() % 40, height = 1 + random() % 40;
    boxes.Add(ToRect({x, y, x + width, y + height}));
    for (int i = 0; i < width * height; ++i) wanted[(y + i / width) * 200 + x + i % width] = true;
  }
  for (int i = 0; i < std::ssize(wanted); ++i) {
    const IntRect pixel{i % 200, i / 200, i % 200 + 1, i / 200 + 1};
    const auto count = std::ranges::count_if(boxes.Boxes(), [&](IntRect box) { return box.Union(pixel) == box; });
    // A pixel nobody added may be covered, but never twice.
    ASSERT_TRUE(count == 1 || (count == 0 && !wanted[i])) << i;
  }
}

}  // namespace
}  // namespace veldomark
