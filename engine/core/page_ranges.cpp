#include "engine/core/page_ranges.h"

#include <algorithm>
#include <unordered_set>

#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

struct Range {
  int low;
  int high;
  bool descending;
};

std::optional<Range> ParseRange(std::string_view item) {
  const size_t dash = item.find('-');
  const int from = ParseInt(item.substr(0, dash)).value_or(-1);
  const int to = dash == std::string_view::npos ? from : ParseInt(item.substr(dash + 1)).value_or(-1);
  if (from < 0 || to < 0) return std::nullopt;
  return Range{std::min(from, to), std::max(from, to), to < from};
}

}  // namespace

std::vector<int> ParsePageRangeList(std::string_view text, int first, int last, PageRangeOptions options) {
  std::string cleaned(text);
  const size_t skipped = std::erase_if(cleaned, [](char c) { return !IsDigit(c) && c != ',' && c != '-'; });
  if (options.strict && skipped > 0) return {};

  std::vector<int> pages;
  std::unordered_set<int> seen;
  for (const std::string_view item : Split(cleaned, ',')) {
    const auto range = ParseRange(item);
    if (!range) continue;
    if (options.fail_on_out_of_range && (range->low < first || range->high > last)) return {};
    const int low = std::max(range->low, first), high = std::min(range->high, last);
    for (int64_t step = 0; low + step <= high; ++step) {
      const int page = static_cast<int>(range->descending ? high - step : low + step);
      const bool is_new = seen.insert(page).second;
      if (!is_new && options.fail_on_duplicate) return {};
      if (is_new || options.keep_duplicates) pages.push_back(page);
    }
  }
  if (options.sort) std::ranges::sort(pages);
  return pages;
}

}  // namespace veldomark
