#include "engine/images/decoding/opacity.h"

#include <gtest/gtest.h>

namespace veldomark {
namespace {

/// A bitmap whose every byte, padding included, differs from its neighbours.
Bitmap Patterned(int width, int height, PixelFormat format, int seed) {
  Bitmap bitmap(width, height, format);
  for (size_t i = 0; i < bitmap.ByteSize(); ++i) bitmap.ScanLine(0)[i] = static_cast<uint8_t>(i * 37 + seed);
  return bitmap;
}

TEST(ApplyOpacityTest, GivesEachPixelItsColourAndLevelAtEveryWidth) {
  // The widths run across the whole blocks of pixels that are copied together and the pixels left after them.
  for (int width = 1; width <= 21; ++width) {
    SCOPED_TRACE(width);
    const Bitmap colors = Patterned(width, 3, PixelFormat::k24Bit, 11);
    const Bitmap levels = Patterned(width, 3, PixelFormat::k8Bit, 5);
    const Bitmap result = ApplyOpacity(colors, levels);
    ASSERT_EQ(result.Format(), PixelFormat::k32Bit);
    ASSERT_TRUE(result.HasAlpha());
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < width; ++x) {
        for (int i = 0; i < 3; ++i) ASSERT_EQ(result.ScanLine(y)[4 * x + i], colors.ScanLine(y)[3 * x + i]);
        ASSERT_EQ(result.ScanLine(y)[4 * x + 3], levels.ScanLine(y)[x]);
      }
    }
  }
}

}  // namespace
}  // namespace veldomark
