#include "renderer/paints/row_mixing.h"

#include <gtest/gtest.h>

#include <vector>

namespace veldomark::raster {
namespace {

// Rows mixed in batches, wide blocks and a tail give each column the rounded sum of its samples times their weights.
TEST(RowMixing, EachColumnIsItsRoundedWeightedSum) {
  const struct {
    size_t bytes;
    std::vector<uint16_t> weights;
    size_t batch;  // Rows for each call.
  } cases[] = {
      {100, {20000, 12768}, 16},                  // Two rows: blocks of 32 and 16 and a few single columns.
      {31, {10000, 12000, 10768}, 16},            // An odd row out, and no whole block of 32.
      {64, {32767, 1}, 16},                       // The largest weight that the products take.
      {77, std::vector<uint16_t>(13, 2520), 16},  // Many rows of one call, their weights short of a full one.
      {61, std::vector<uint16_t>(37, 885), 16},   // Sums carried from call to call, the last call's rows odd.
      {33, {8192, 8192, 8192, 8192}, 1},          // One row for each call.
  };
  for (const auto& c : cases) {
    std::vector<std::vector<uint8_t>> samples(c.weights.size(), std::vector<uint8_t>(c.bytes));
    std::vector<const uint8_t*> rows;
    for (size_t r = 0; r < samples.size(); ++r) {
      // Extremes as well as a spread of levels.
      for (size_t x = 0; x < c.bytes; ++x) samples[r][x] = x % 7 == 0 ? 255 : static_cast<uint8_t>(x * 41 + r * 97);
      rows.push_back(samples[r].data());
    }
    std::vector<uint8_t> expected(c.bytes);
    for (size_t x = 0; x < c.bytes; ++x) {
      uint32_t sum = kHalfWeight;
      for (size_t r = 0; r < rows.size(); ++r) sum += rows[r][x] * uint32_t{c.weights[r]};
      expected[x] = static_cast<uint8_t>(sum >> kWeightBits);
    }
    std::vector<uint32_t> sums(c.bytes);
    std::vector<uint8_t> mixed(c.bytes + 1, 0xA5);  // One past the last must stay as it is.
    for (size_t done = 0; done < rows.size(); done += c.batch) {
      const size_t count = std::min(c.batch, rows.size() - done);
      MixRowBatch({rows.data() + done, count}, c.weights.data() + done, c.bytes,
                  {.first = done == 0, .last = done + count == rows.size()}, sums.data(), mixed.data());
    }
    EXPECT_EQ(mixed.back(), 0xA5) << c.bytes;
    mixed.pop_back();
    EXPECT_EQ(mixed, expected) << c.bytes << " bytes, " << c.weights.size() << " rows";
  }
}

}  // namespace
}  // namespace veldomark::raster
