#include <gtest/gtest.h>

#include "engine/images/codecs/jbig2/generic_region.h"
#include "engine/images/codecs/jbig2_decoder.h"
#include "tests/engine/images/image_fixtures.h"
#include "tests/support/long_pages.h"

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

/// A segment on page 1 that refers to no other.
std::string Segment(char number, char type, const std::string& data) {
  std::string bytes{0, 0, 0, number, type, 0, 1};
  for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(data.size() >> shift);
  return bytes + data;
}

std::string Words(std::initializer_list<uint32_t> values) {
  std::string bytes;
  for (const uint32_t value : values) {
    for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(value >> shift);
  }
  return bytes;
}

/// Generic region flags for template 0 without typical prediction, and its adaptive pixels where they usually are.
const std::string kNominalTemplate = std::string("\x00\x03\xFF\xFD\xFF\x02\xFE\xFE\xFE", 9);

// A region that covers the whole page may become the page; what it gives must still be what combining it gives, on a
// white or a black page, first or after another region.
TEST(Jbig2Pictures, ARegionOverTheWholePageCombinesWithIt) {
  constexpr int kWidth = 61, kHeight = 23;
  const std::string data = test::Noise(600, 3) + "\xFF\xAC";
  const Bilevel region = Decoded(GenericCoding::Nominal(0), data, kWidth, kHeight);
  const Bilevel small = Decoded(GenericCoding::Nominal(0), data, 20, 9);
  for (const bool black : {false, true}) {
    for (const bool after_another : {false, true}) {
      for (int combination = 0; combination < 5; ++combination) {
        SCOPED_TRACE(testing::Message() << black << " " << after_another << " " << combination);
        std::string file = Segment(0, 48, Words({kWidth, kHeight, 0, 0}) + char(black ? 4 : 0) + std::string(2, 0));
        Bilevel expected(kWidth, kHeight, black);
        if (after_another) {
          file += Segment(1, 38, Words({20, 9, 5, 4}) + char(0) + kNominalTemplate + data);
          expected.Combine(small, 5, 4, Combination::kOr);
        }
        file += Segment(2, 38, Words({kWidth, kHeight, 0, 0}) + char(combination) + kNominalTemplate + data);
        expected.Combine(region, 0, 0, static_cast<Combination>(combination));
        const std::optional<Bilevel> decoded = DecodeJbig2(file, {}, kWidth, kHeight);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(BitsOf(*decoded), BitsOf(expected));
      }
    }
  }
}

TEST(Jbig2Pictures, APageDeclaredHugeCostsTheMemoryOfWhatIsPaintedOnIt) {
  // Its page information, and a region of noise (any bytes are valid arithmetic-coded pixels) of 53 by 41 pixels in
  // the last rows of a page of 60000 by 60000.
  const std::string page = Segment(0, 48, Words({60000, 60000, 0, 0}) + std::string(3, '\0'));
  const std::string region =
      Segment(1, 38, Words({53, 41, 3, 59950}) + '\0' + kNominalTemplate + test::Noise(900) + "\xFF\xAC");
  const size_t peak_before = test::PeakResidentBytes();
  const std::optional<Bilevel> decoded = DecodeJbig2(page + region, {}, 60000, 60000);
  ASSERT_TRUE(decoded);
  if (test::kMeasuresMemory) {
    EXPECT_LT(test::PeakResidentBytes() - peak_before, size_t{64} << 20);
  }
  int black = 0;
  for (int y = 59950; y < 59991; ++y) {
    for (int x = 3; x < 56; ++x) black += static_cast<int>(decoded->Pixel(x, y));
  }
  EXPECT_GT(black, 100);
  EXPECT_EQ(decoded->Pixel(2, 59960) + decoded->Pixel(56, 59960) + decoded->Pixel(30000, 30000), 0u);
}

}  // namespace
}  // namespace veldomark::jbig2
