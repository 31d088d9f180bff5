#include "renderer/paints/column_mixing.h"

#include <gtest/gtest.h>

#include <vector>

#include "renderer/paints/row_mixing.h"

namespace veldomark::raster {
namespace {

/// The colour of each level of one channel.
const std::vector<Pixel> kRamp = [] {
  std::vector<Pixel> ramp;
  for (uint32_t level = 0; level < 256; ++level) ramp.push_back(MakePixel(level, 255 - level, level / 2, level));
  return ramp;
}();

/// A pixel as the sums of its samples make it, one channel at a time.
Pixel Expected(const std::vector<uint8_t>& row, int channels, const PixelTaps& taps) {
  uint32_t levels[4] = {0, 0, 0, kOpaque};
  for (int c = 0; c < channels; ++c) {
    uint32_t sum = kHalfWeight;
    for (size_t i = 0; i < taps.weights.size(); ++i) sum += row[(taps.first + i) * channels + c] * taps.weights[i];
    levels[c] = sum >> kWeightBits;
  }
  return channels == 1 ? kRamp[levels[0]] : MakePixel(levels[2], levels[1], levels[0], levels[3]);
}

// Pixels of two to four samples, of more than eight, of one taken whole, an odd one out, and the last samples of the
// row: each gives, in each channel, the rounded sum of its samples times their weights.
TEST(ColumnMixing, EachPixelIsItsRoundedWeightedSum) {
  if (!ColumnMixer::IsAvailable()) GTEST_SKIP() << "no wide vectors here";
  const std::vector<uint16_t> weights[] = {
      {20000, 12768},                   // 0: two
      {10000, 12000, 10768},            // 1: three
      {32768},                          // 2: one, whole
      {0, 32768, 0},                    // 3: one of three, rounded whole
      {8000, 8000, 8000, 8768},         // 4: four
      {5000, 6000, 7000, 8000, 6768},   // 5: five, in two groups
      std::vector<uint16_t>(11, 2978),  // 6: eleven, their weights short of a full one
      {32767, 1},                       // 7: the largest weight that the products take
  };
  const struct {
    std::vector<int> pixels;  // Which weights each pixel takes.
  } cases[] = {
      {{0, 2, 0, 7, 2}},        // Two samples at most, and an odd one out.
      {{1, 0, 3, 4, 1, 2, 0}},  // Up to four.
      {{5, 6, 0, 2, 4, 5}},     // More than four.
      {{4}},                    // A single pixel.
  };
  constexpr int kSamples = 40;
  for (const int channels : {1, 3, 4}) {
    std::vector<uint8_t> row(kSamples * channels + ColumnMixer::kRoomPastRow, 0xEE);
    for (size_t i = 0; i < kSamples * static_cast<size_t>(channels); ++i) {
      row[i] = i % 9 == 0 ? 255 : static_cast<uint8_t>(i * 53 + 7);
    }
    for (const auto& c : cases) {
      std::vector<PixelTaps> taps;
      for (size_t p = 0; p < c.pixels.size(); ++p) {
        const std::vector<uint16_t>& w = weights[c.pixels[p]];
        // Spread out, the last pixel ending at the row's last sample, the others overlapping it.
        const int first = p + 1 == c.pixels.size() ? kSamples - static_cast<int>(w.size()) : static_cast<int>(p * 3);
        taps.push_back({first, w});
      }
      std::vector<Pixel> mixed(taps.size() + 1, 0x12345678);  // One past the last must stay as it is.
      ColumnMixer(taps, channels).Mix(row.data(), kRamp.data(), mixed.data());
      EXPECT_EQ(mixed.back(), 0x12345678u);
      for (size_t p = 0; p < taps.size(); ++p) {
        EXPECT_EQ(mixed[p], Expected(row, channels, taps[p])) << channels << " channels, pixel " << p;
      }
    }
  }
}

}  // namespace
}  // namespace veldomark::raster
