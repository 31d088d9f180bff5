#include "renderer/compositing/spans.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/renderer/vector_paths.h"

namespace veldomark::raster {
namespace {

// The batched loops must give, pixel for pixel, what one pixel at a time gives.
TEST(Spans, ColorOverMatchesOverOnePixelAtATime) {
  ForEachVectorPath([] {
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
        // Over nothing, the old pixels are not read, and those past the last are not written.
        constexpr Pixel kGuard = 0xDEADBEEF;
        std::vector<Pixel> unwritten(kCount + 16, kGuard);
        ColorOverNothing(unwritten.data(), kCount, color, cover.data());
        expected.resize(unwritten.size(), kGuard);
        EXPECT_EQ(unwritten, expected) << std::hex << color << " over nothing";
      }
    }
  });
}

// Opaque batches are copied, not composited: the result must still be Over, whatever the target and the cover.
TEST(Spans, PixelsOverMatchesOverOnePixelAtATime) {
  constexpr int kCount = 8 * 12 + 3;
  std::vector<Pixel> source(kCount);
  for (int i = 0; i < kCount; ++i) {
    // Batches that are opaque, transparent, translucent, and opaque but for one pixel, in turn.
    const int batch = i / 8;
    const uint32_t alpha = batch % 4 == 0   ? kOpaque
                           : batch % 4 == 1 ? 0
                           : batch % 4 == 2 ? i * 29 % 256
                                            : 255 - (i == 29);
    source[i] = Premultiply(MakePixel(i * 7 % 256, 255 - i, i * 31 % 256, alpha));
  }
  std::vector<uint8_t> cover(kCount);
  for (int i = 0; i < kCount; ++i) cover[i] = static_cast<uint8_t>(255 - i * 13 % 256);
  const uint8_t* const coverages[] = {nullptr, cover.data()};
  for (const Pixel target : {kTransparent, kWhite, Scale(MakePixel(40, 80, 160), 77)}) {
    for (const uint8_t* coverage : coverages) {
      std::vector<Pixel> pixels(kCount, target);
      std::vector<Pixel> expected = pixels;
      for (int i = 0; i < kCount; ++i) expected[i] = Over(coverage ? Scale(source[i], cover[i]) : source[i], target);
      PixelsOver(pixels.data(), kCount, source.data(), coverage);
      EXPECT_EQ(pixels, expected) << std::hex << target << (coverage ? " through cover" : "");
    }
  }
}

// Every length, in whole batches or not, gives each pixel over white, and writes nothing past its last pixel.
TEST(Spans, FlattenOverWhiteWritesEachPixelAndNoMore) {
  ForEachVectorPath([] {
    constexpr uint8_t kGuard = 0x5A;
    for (const int bytes_per_pixel : {3, 4}) {
      for (int count = 0; count <= 16 * 4 + 15; ++count) {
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
  });
}

// A surface of alpha alone must come out as the same black pixels held whole would: each loop against its loop of
// pixels, at every alpha of the colour that takes a way of its own, over nothing and over earlier paint, and every
// length, with nothing written past the last.
TEST(Spans, TheLoopsOfAlphaGiveTheAlphasOfBlackPixels) {
  ForEachVectorPath([] {
    constexpr uint8_t kGuard = 0x5A;
    constexpr int kLongest = 16 * 4 + 15;
    std::vector<uint8_t> cover(kLongest);
    for (int i = 0; i < kLongest; ++i)
      cover[i] = i % 9 == 0 ? 0 : i % 9 == 4 ? 255 : static_cast<uint8_t>(i * 37 % 256);
    const uint8_t* const coverages[] = {nullptr, cover.data()};
    for (int count = 0; count <= kLongest; ++count) {
      std::vector<uint8_t> before(count);
      for (int i = 0; i < count; ++i)
        before[i] = i % 7 == 0 ? 0 : i % 7 == 3 ? 255 : static_cast<uint8_t>(i * 91 % 256);
      for (const uint32_t alpha : {255U, 140U, 1U, 0U}) {
        const Pixel black = Scale(kBlack, alpha);
        for (const uint8_t* coverage : coverages) {
          std::vector<Pixel> pixels(count), nothing(count);
          for (int i = 0; i < count; ++i) pixels[i] = Pixel{before[i]} << 24;
          ColorOver(pixels.data(), count, black, coverage);
          ColorOverNothing(nothing.data(), count, black, coverage);
          std::vector<uint8_t> expected(count + 16, kGuard), expected_nothing(count + 16, kGuard);
          for (int i = 0; i < count; ++i) {
            expected[i] = static_cast<uint8_t>(Alpha(pixels[i]));
            expected_nothing[i] = static_cast<uint8_t>(Alpha(nothing[i]));
          }
          std::vector<uint8_t> alphas(count + 16, kGuard), alphas_nothing(count + 16, kGuard);
          std::copy(before.begin(), before.end(), alphas.begin());
          AlphaOver(alphas.data(), count, black, coverage);
          AlphaOverNothing(alphas_nothing.data(), count, black, coverage);
          const auto what = [&] {
            return testing::Message() << count << " at " << alpha << (coverage ? " covered" : "");
          };
          EXPECT_EQ(alphas, expected) << what();
          EXPECT_EQ(alphas_nothing, expected_nothing) << what() << ", over nothing";
        }
      }
      for (const int bytes_per_pixel : {3, 4}) {
        std::vector<Pixel> pixels(count);
        for (int i = 0; i < count; ++i) pixels[i] = Pixel{before[i]} << 24;
        std::vector<uint8_t> expected(count * bytes_per_pixel + 64, kGuard), written(expected.size(), kGuard);
        FlattenOverWhite(expected.data(), bytes_per_pixel, count, pixels.data());
        FlattenAlphaOverWhite(written.data(), bytes_per_pixel, count, before.data());
        EXPECT_EQ(written, expected) << count << " pixels of " << bytes_per_pixel << " bytes";
      }
    }
  });
}

}  // namespace
}  // namespace veldomark::raster
