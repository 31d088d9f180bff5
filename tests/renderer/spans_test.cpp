#include "renderer/compositing/spans.h"

#include <gtest/gtest.h>

#include <vector>

namespace veldomark::raster {
namespace {

// The batched loops must give, pixel for pixel, what one pixel at a time gives.
TEST(Spans, ColorOverMatchesOverOnePixelAtATime) {
  const Pixel colors[] = {MakePixel(200, 30, 90), kBlack, Scale(MakePixel(10, 250, 120), 140)};
  const Pixel targets[] = {kTransparent, kWhite, Scale(MakePixel(40, 80, 160), 77)};
  constexpr int kCount = 8 * 40 + 5;  // Whole batches and a tail.
  std::vector<uint8_t> cover(kCount);
  for (int i = 0; i < kCount; ++i) {
    // Runs of none and of full coverage, which take the short ways, between every partial value.
    const int batch = i / 8;
    cover[i] = batch % 5 == 1 ? 0 : batch % 5 == 3 ? 255 : static_cast<uint8_t>(i * 37 % 256);
  }
  for (const Pixel color : colors) {
    for (const Pixel target : targets) {
      std::vector<Pixel> pixels(kCount, target);
      pixels[20] = kTransparent;  // A batch that is clear in part only.
      std::vector<Pixel> expected = pixels;
      for (int i = 0; i < kCount; ++i) expected[i] = Over(Scale(color, cover[i]), expected[i]);
      ColorOver(pixels.data(), kCount, color, cover.data());
      EXPECT_EQ(pixels, expected) << std::hex << color << " over " << target;
      if (target != kTransparent) continue;
      std::vector<Pixel> unwritten(kCount, 0xDEADBEEF);  // Over nothing, the old pixels are not read.
      ColorOverNothing(unwritten.data(), kCount, color, cover.data());
      EXPECT_EQ(unwritten, expected) << std::hex << color << " over nothing";
    }
  }
}

}  // namespace
}  // namespace veldomark::raster
