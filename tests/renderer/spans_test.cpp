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

// Every length, in whole batches or not, gives each pixel over white, and writes nothing past its last pixel.
TEST(Spans, FlattenOverWhiteWritesEachPixelAndNoMore) {
  constexpr uint8_t kGuard = 0x5A;
  for (const int bytes_per_pixel : {3, 4}) {
    for (int count = 0; count <= 8 * 4 + 7; ++count) {
      std::vector<Pixel> source(count);
      for (int i = 0; i < count; ++i) source[i] = Scale(MakePixel(i * 7 % 256, 255 - i, i * 31 % 256), i * 53 % 256);
      std::vector<uint8_t> expected(count * bytes_per_pixel + 64, kGuard);
      for (int i = 0; i < count; ++i) {
        const Pixel seen = Over(source[i], kWhite);
        uint8_t* pixel = &expected[i * bytes_per_pixel];
        pixel[0] = Blue(seen);
        pixel[1] = Green(seen);
        pixel[2] = Red(seen);
        if (bytes_per_pixel == 4) pixel[3] = kOpaque;
      }
      std::vector<uint8_t> written(expected.size(), kGuard);
      FlattenOverWhite(written.data(), bytes_per_pixel, count, source.data());
      EXPECT_EQ(written, expected) << count << " pixels of " << bytes_per_pixel << " bytes";
    }
  }
}

}  // namespace
}  // namespace veldomark::raster
