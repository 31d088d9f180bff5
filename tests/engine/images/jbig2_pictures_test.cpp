#include <gtest/gtest.h>

#include "engine/images/codecs/jbig2/generic_region.h"
#include "tests/engine/images/image_fixtures.h"

namespace veldomark::jbig2 {
namespace {

/// The rows of a picture, for comparing.
std::string BitsOf(const Bilevel& picture) {
  return {reinterpret_cast<const char*>(picture.Row(0)), static_cast<size_t>(picture.Stride()) * picture.Height()};
}

/// A picture of noise.
Bilevel Noisy(int width, int height, unsigned seed) {
  Bilevel picture(width, height);
  const std::string noise = test::Noise(static_cast<size_t>(width) * height, seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (noise[static_cast<size_t>(y) * width + x] & 1) picture.SetBlack(x, y);
    }
  }
  return picture;
}

Bilevel Decoded(const GenericCoding& coding, const std::string& data, int width, int height) {
  ArithmeticDecoder decoder(data);
  Contexts contexts = coding.NewContexts();
  Bilevel region(width, height);
  DecodeGenericRegion(coding, decoder, contexts, region);
  return region;
}

// Moved adaptive pixels are read from windows over the rows; a region that may skip pixels looks each one up. With
// nothing skipped, both must decode alike, wherever the pixels lie: in the last pixels decoded, further left in the
// same row, above, beyond either end, or where nothing is decoded yet.
TEST(Jbig2Pictures, MovedAdaptivePixelsAreReadAsWhenEachIsLookedUp) {
  const std::string data = test::Noise(4000, 7) + "\xFF\xAC";
  const std::array<Offset, 4> placements[] = {
      {{{-1, 0}, {-8, 0}, {-9, 0}, {-128, 0}}},  {{{3, -1}, {-3, -1}, {2, -2}, {-2, -2}}},  // Where they usually are.
      {{{-12, 0}, {-3, -1}, {2, -2}, {-2, -2}}},  // One moved, as in pattern dictionaries.
      {{{3, -1}, {-6, -1}, {2, -2}, {-9, -2}}},  {{{127, -1}, {-128, -3}, {0, -128}, {-70, -2}}},
      {{{0, 0}, {5, 0}, {2, 1}, {-4, 0}}},       {{{-16, 0}, {-7, 0}, {9, -9}, {-5, -2}}},
  };
  for (const int width : {7, 53, 130}) {
    const Bilevel nothing_skipped(width, 40);
    for (int number = 0; number < 4; ++number) {
      for (const bool prediction : {false, true}) {
        for (const auto& adaptive : placements) {
          GenericCoding coding{.template_number = number, .typical_prediction = prediction, .adaptive = adaptive};
          const Bilevel moved = Decoded(coding, data, width, 40);
          coding.skip = &nothing_skipped;
          SCOPED_TRACE(testing::Message() << width << " " << number << " " << prediction << " " << adaptive[0].x);
          EXPECT_EQ(BitsOf(moved), BitsOf(Decoded(coding, data, width, 40)));
        }
      }
    }
  }
}

TEST(Jbig2Pictures, CombinesAsPixelByPixel) {
  const Bilevel target = Noisy(45, 6, 1);
  for (const int width : {1, 7, 8, 9, 30, 60}) {
    const Bilevel source = Noisy(width, 4, 2);
    for (int x = -70; x < 50; ++x) {
      for (int combination = 0; combination < 5; ++combination) {
        const auto how = static_cast<Combination>(combination);
        Bilevel combined = target;
        combined.Combine(source, x, 1, how);
        Bilevel expected = target;
        for (int y = 0; y < target.Height(); ++y) {
          for (int i = 0; i < target.Width(); ++i) {
            if (y < 1 || y >= 1 + source.Height() || i < x || i >= x + width) continue;
            const unsigned t = target.Pixel(i, y);
            const unsigned s = source.Pixel(i - x, y - 1);
            const unsigned results[] = {t | s, t & s, t ^ s, 1 - (t ^ s), s};
            if (results[combination] != t) expected.Row(y)[i / 8] ^= static_cast<uint8_t>(0x80 >> i % 8);
          }
        }
        ASSERT_EQ(BitsOf(combined), BitsOf(expected)) << width << " " << x << " " << combination;
      }
    }
  }
}

}  // namespace
}  // namespace veldomark::jbig2
