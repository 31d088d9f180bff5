#include "platform/system/sort_nearly_sorted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace veldomark {
namespace {

std::vector<int64_t> Ascending(int64_t count) {
  std::vector<int64_t> values(static_cast<size_t>(count));
  std::iota(values.begin(), values.end(), 0);
  return values;
}

// Orders that take a few moves, and orders that exhaust the moves and fall back to a full sort part way through.
TEST(SortNearlySortedTest, GivesWhatAFullSortGives) {
  std::vector<int64_t> end_first = Ascending(1000);
  end_first.insert(end_first.begin(), 5000);
  std::vector<int64_t> few_out_of_turn = Ascending(1000);
  std::swap(few_out_of_turn[10], few_out_of_turn[900]);
  std::swap(few_out_of_turn[500], few_out_of_turn[501]);
  std::vector<int64_t> descending = Ascending(1000);
  std::ranges::reverse(descending);
  std::vector<int64_t> sawtooth;
  for (int64_t i = 0; i < 2000; ++i) sawtooth.push_back(i % 97 * 1000 - i);

  const std::vector<std::vector<int64_t>> cases = {
      {}, {7}, {3, 3, 3}, {2, 1}, {5, 1, 4, 1, 5, 9, 2, 6}, end_first, few_out_of_turn, descending, sawtooth};
  for (std::vector<int64_t> values : cases) {
    std::vector<int64_t> expected = values;
    std::ranges::sort(expected);
    SortNearlySorted(std::span(values));
    EXPECT_EQ(values, expected);
  }
}

}  // namespace
}  // namespace veldomark
