/*
 * Counts the white pixels left after dithering an even grey, which should be in proportion to its
 * level.
 */
#include "engine/render/export/dither.h"

#include <gtest/gtest.h>

namespace veldomark {
namespace {

int WhitePixels(int side, uint8_t level) {
  Bitmap grey(side, side, PixelFormat::k24Bit);
  grey.Fill(MakeGray(level));
  const Bitmap dithered = DitherToMonochrome(grey);
  int count = 0;
  for (int i = 0; i < side * side; ++i) count += dithered.Pixel(i % side, i / side) == kWhiteColor;
  return count;
}

TEST(DitherTest, KeepsTheBrightness) {
  EXPECT_EQ(WhitePixels(1, 127), 0);
  EXPECT_EQ(WhitePixels(1, 128), 1);
  EXPECT_EQ(WhitePixels(100, 0), 0);
  EXPECT_EQ(WhitePixels(100, 255), 10000);
  // 128 of 255 is about 5,020 white pixels in 10,000, well inside the tolerance.
  EXPECT_NEAR(WhitePixels(100, 128), 5000, 100);
}

}  // namespace
}  // namespace veldomark
