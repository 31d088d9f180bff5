// A list of code ranges that answers quickly which of them holds a code.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <queue>
#include <vector>

namespace veldomark {

/// Which of the ranges that hold a code answers for it, by the order in which they were added.
enum class RangeOverlap { kFirstWins, kLastWins };

/// Ranges in the order they were added. `Range` has the inclusive bounds `start_code` and `end_code`. The search index
/// is built by the first lookup after a change, or by `BuildIndexNow`, after which lookups change nothing and may come
/// from several threads.
template <typename Range>
class CodeRangeMap {
 public:
  explicit CodeRangeMap(RangeOverlap overlap = RangeOverlap::kFirstWins) : overlap_(overlap) {}

  void Add(const Range& range) {
    if (range.start_code > range.end_code) return;
    ranges_.push_back(range);
    spans_.clear();
  }

  const std::vector<Range>& Ranges() const { return ranges_; }
  bool Empty() const { return ranges_.empty(); }

  void BuildIndexNow() const {
    if (spans_.empty()) BuildIndex();
  }

  const Range* Find(uint32_t code) const {
    if (spans_.empty()) BuildIndex();
    const auto span = std::ranges::lower_bound(spans_, code, {}, &Span::last);
    return span != spans_.end() && span->first <= code ? &ranges_[span->range] : nullptr;
  }

 private:
  /// Codes that all belong to one range. The spans are disjoint and ascending.
  struct Span {
    uint32_t first;
    uint32_t last;
    uint32_t range;
  };

  /// Sweeps over the codes, with the ranges that have begun in a queue whose head is the one that wins.
  void BuildIndex() const {
    std::vector<uint32_t> by_start(ranges_.size());
    std::iota(by_start.begin(), by_start.end(), 0);
    std::ranges::stable_sort(by_start, {}, [this](uint32_t range) { return ranges_[range].start_code; });

    const bool last_wins = overlap_ == RangeOverlap::kLastWins;
    const auto yields_to = [last_wins](uint32_t range, uint32_t other) {
      return last_wins ? range < other : range > other;
    };
    std::priority_queue<uint32_t, std::vector<uint32_t>, decltype(yields_to)> begun(yields_to);
    auto next = by_start.begin();
    for (uint64_t code = 0; next != by_start.end() || !begun.empty();) {
      if (begun.empty()) code = ranges_[*next].start_code;
      while (next != by_start.end() && ranges_[*next].start_code <= code) begun.push(*next++);
      uint32_t last = ranges_[begun.top()].end_code;
      if (next != by_start.end()) last = std::min(last, ranges_[*next].start_code - 1);
      spans_.push_back({static_cast<uint32_t>(code), last, begun.top()});
      code = uint64_t{last} + 1;
      while (!begun.empty() && ranges_[begun.top()].end_code < code) begun.pop();
    }
  }

  RangeOverlap overlap_;
  std::vector<Range> ranges_;
  mutable std::vector<Span> spans_;
};

}  // namespace veldomark
