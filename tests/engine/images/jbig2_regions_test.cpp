#include <gtest/gtest.h>

#include "engine/images/codecs/jbig2/generic_region.h"
#include "tests/engine/images/image_fixtures.h"

namespace veldomark::jbig2 {
namespace {

/// The rows of a picture, for comparing.
std::string BitsOf(const Bilevel& picture) {
  return {reinterpret_cast<const char*>(picture.Row(0)), static_cast<size_t>(picture.Stride()) * picture.Height()};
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
TEST(Jbig2Regions, MovedAdaptivePixelsAreReadAsWhenEachIsLookedUp) {
  const std::string data = test::Noise(4000, 7) + "\xFF\xAC";
  const std::array<Offset, 4> placements[] = {
      {{{-1, 0}, {-8, 0}, {-9, 0}, {-128, 0}}},
      {{{3, -1}, {-3, -1}, {2, -2}, {-2, -2}}},  // Where they usually are, read as if moved.
      {{{127, -1}, {-128, -3}, {0, -128}, {-70, -2}}},
      {{{0, 0}, {5, 0}, {2, 1}, {-4, 0}}},
      {{{-16, 0}, {-7, 0}, {9, -9}, {-5, -2}}},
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

}  // namespace
}  // namespace veldomark::jbig2
