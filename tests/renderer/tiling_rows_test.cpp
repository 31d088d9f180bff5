#include <gtest/gtest.h>

#include <vector>

#include "renderer/paints/cell_shift.h"
#include "renderer/paints/cell_stamps.h"
#include "renderer/paints/ink_sums.h"
#include "renderer/paints/pixel_batch.h"

namespace veldomark::raster {
namespace {

// Pixels of every kind a cell holds: transparent, opaque, translucent, runs of equal ones, and alphas that add up
// past opaque when two cells share a pixel.
std::vector<Pixel> SampleRow(int count, int seed) {
  std::vector<Pixel> row(count);
  for (int i = 0; i < count; ++i) {
    const int kind = (i / 3 + seed) % 5;
    const auto alpha = static_cast<uint32_t>(kind == 0 ? 0 : kind == 1 ? 255 : (i * 97 + seed * 31) % 256);
    row[i] = Scale(MakePixel((i * 53 + seed) % 256, (i * 29) % 256, (seed * 17 + i) % 256), alpha);
  }
  return row;
}

TEST(TilingRows, BatchedScaleIsScaleForEveryChannelAndFactor) {
  for (uint32_t factor = 0; factor <= 255; ++factor) {
    for (uint32_t value = 0; value <= 255; value += kBatch) {
      PixelBatch pixels, factors = PixelBatch{} + factor;
      Pixel expected[kBatch];
      for (int lane = 0; lane < kBatch; ++lane) {
        const uint32_t c = value + lane;
        pixels[lane] = MakePixel(c, 255 - c, c ^ 0x5A, c);
        expected[lane] = Scale(pixels[lane], factor);
      }
      ScaleBatch(pixels, factors);
      for (int lane = 0; lane < kBatch; ++lane)
        ASSERT_EQ(pixels[lane], expected[lane]) << value + lane << " x " << factor;
    }
  }
}

// Every spill, for the last pixel too, from every first index around the cell's last, in whole batches and tails.
TEST(TilingRows, ARowShiftedAtOnceIsEachPixelShifted) {
  constexpr int kSize = 21;
  for (const double extent : {21.0, 20.4, 20.01}) {
    for (int step = 0; step < 256; ++step) {
      const CellShift shift(3 + step / 256.0, kSize, extent);
      for (int first = 0; first <= kSize; first += 5) {
        const int count = kSize + 1 - first;
        const std::vector<Pixel> pixels = SampleRow(count + 1, step);
        std::vector<Pixel> shifted(count), expected(count);
        for (int i = 0; i < count; ++i) expected[i] = shift.Apply(first + i, pixels[i + 1], pixels[i]);
        shift.ApplyToRow(first, pixels.data(), count, shifted.data());
        ASSERT_EQ(shifted, expected) << "step " << step << " first " << first << " extent " << extent;
      }
    }
  }
}

// Every spill at every index of the cell, the last, the one past it and the one before the first among them, over
// rows in whole batches and tails.
TEST(TilingRows, RowsShiftedAlongAtOnceAreEachPixelShifted) {
  constexpr int kSize = 9;
  for (const double extent : {9.0, 8.4, 8.01}) {
    for (int step = 0; step < 256; ++step) {
      const CellShift shift(3 + step / 256.0, kSize, extent);
      for (int index = -1; index <= kSize; ++index) {
        for (const int count : {5, 8, 21}) {
          // Pixels that equal those before them too, and a whole batch of them.
          const std::vector<Pixel> own = SampleRow(count, step);
          std::vector<Pixel> before = SampleRow(count, step + index + 2);
          for (int i = 0; i < count; ++i) {
            if (i / kBatch == 1 || i % 5 == 0) before[i] = own[i];
          }
          std::vector<Pixel> shifted(count), expected(count);
          for (int i = 0; i < count; ++i) expected[i] = shift.Apply(index, own[i], before[i]);
          shift.ApplyAlong(index, own.data(), before.data(), count, shifted.data());
          ASSERT_EQ(shifted, expected) << "step " << step << " index " << index << " extent " << extent;
        }
      }
    }
  }
}

TEST(TilingRows, StampsAreEachPixelStamped) {
  for (int count = 0; count <= 3 * kBatch + 5; ++count) {
    for (int seed = 0; seed < 5; ++seed) {
      const std::vector<Pixel> stamp = SampleRow(count, seed), below = SampleRow(count, seed + 2);
      std::vector<Pixel> over = below, onto = below, expected_over(count), expected_onto(count);
      for (int i = 0; i < count; ++i) {
        expected_over[i] = Over(stamp[i], below[i]);
        expected_onto[i] = below[i] == kTransparent ? stamp[i] : Join(stamp[i], below[i]);
      }
      StampOver(over.data(), stamp.data(), count);
      StampAbutting(onto.data(), stamp.data(), count);
      EXPECT_EQ(over, expected_over) << count << " pixels, seed " << seed;
      EXPECT_EQ(onto, expected_onto) << count << " pixels, seed " << seed;
    }
  }
}

// Joined in integers, two shares beyond opaque make what their sums in doubles make: for every sum of alphas and of
// channels, among them those that lie just halfway between two bytes.
TEST(TilingRows, JoinBeyondOpaqueIsFromSums) {
  for (uint32_t second_alpha = 1; second_alpha <= kOpaque; ++second_alpha) {
    const uint32_t alpha = kOpaque + second_alpha;
    for (uint32_t sum = 0; sum <= alpha; ++sum) {
      const uint32_t first = std::min(sum, kOpaque), second = std::min(sum - first, second_alpha);
      const Pixel a = MakePixel(first, first / 2, first / 3, kOpaque);
      const Pixel b = MakePixel(second, second / 2, second / 3, second_alpha);
      const std::array<double, 4> sums = {1.0 * (Blue(a) + Blue(b)), 1.0 * (Green(a) + Green(b)),
                                          1.0 * (Red(a) + Red(b)), 1.0 * alpha};
      ASSERT_EQ(Join(a, b), FromSums(sums)) << std::hex << a << " and " << b;
    }
  }
}

// A row stamped as it is shifted comes out as the row shifted first and stamped after, over and abutting, for shifts
// that move nothing too, from first indices that leave whole batches and tails.
TEST(TilingRows, ShiftingAsStampingIsShiftingThenStamping) {
  constexpr int kSize = 21;
  for (const double position : {3.0, 3.25, 3.5, 3.9961}) {
    const CellShift shift(position, kSize, 20.4);
    for (int first = 0; first <= kSize; first += 3) {
      const int count = kSize + 1 - first;
      for (int seed = 0; seed < 5; ++seed) {
        const std::vector<Pixel> pixels = SampleRow(count + 1, seed), below = SampleRow(count, seed + 2);
        std::vector<Pixel> shifted(count);
        shift.ApplyToRow(first, pixels.data(), count, shifted.data());
        std::vector<Pixel> over = below, onto = below, expected_over = below, expected_onto = below;
        StampOver(expected_over.data(), shifted.data(), count);
        StampAbutting(expected_onto.data(), shifted.data(), count);
        ShiftAndStampOver(over.data(), shift, first, pixels.data(), count);
        ShiftAndStampAbutting(onto.data(), shift, first, pixels.data(), count);
        EXPECT_EQ(over, expected_over) << "at " << position << " from " << first << ", seed " << seed;
        EXPECT_EQ(onto, expected_onto) << "at " << position << " from " << first << ", seed " << seed;
      }
    }
  }
}

}  // namespace
}  // namespace veldomark::raster
