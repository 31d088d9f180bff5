// A list of code ranges that answers quickly which of them holds a code.
#pragma once

#include <algorithm>
#include <cstdint>
#include <queue>
#include <utility>
#include <vector>

namespace veldomark {

/// Which of the ranges that hold a code answers for it: by the order in which they were added, or the one that starts
/// nearest below the code (of those that start at one code, the last added), as the most particular.
enum class RangeOverlap { kFirstWins, kLastWins, kLatestStartWins };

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

  /// Whether no two ranges share a code.
  bool Disjoint() const {
    BuildIndexNow();
    return disjoint_;
  }

  const Range* Find(uint32_t code) const {
    if (ranges_.empty()) return nullptr;  // Most CMaps have no ranges of one of the two kinds.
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
    const std::vector<uint32_t> by_start = SortedByStart();
    disjoint_ = BuildDisjointIndex(by_start);
    if (disjoint_) return;

    const auto yields_to = [this](uint32_t range, uint32_t other) {
      switch (overlap_) {
        case RangeOverlap::kFirstWins:
          return range > other;
        case RangeOverlap::kLastWins:
          return range < other;
        case RangeOverlap::kLatestStartWins:
          break;
      }
      const auto start = [this](uint32_t index) { return ranges_[index].start_code; };
      return start(range) != start(other) ? start(range) < start(other) : range < other;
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

  /// The ranges' indexes by their start; ranges that start at the same code keep the order in which they were added.
  /// Each range is sorted as one number, its start above its index. The ranges of real CMaps come in a few ascending
  /// runs (a block of single codes, then one of ranges), which are merged; others are sorted.
  std::vector<uint32_t> SortedByStart() const {
    constexpr size_t kMaxRuns = 16;
    std::vector<uint64_t> keys(ranges_.size());
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = uint64_t{ranges_[i].start_code} << 32 | i;
    std::vector<size_t> run_ends;
    for (size_t i = 1; i < keys.size() && run_ends.size() <= kMaxRuns; ++i) {
      if (keys[i] < keys[i - 1]) run_ends.push_back(i);
    }
    if (run_ends.size() > kMaxRuns) {
      std::ranges::sort(keys);
    } else {
      run_ends.push_back(keys.size());
      for (size_t run = 1; run < run_ends.size(); ++run) {
        std::inplace_merge(keys.begin(), keys.begin() + run_ends[run - 1], keys.begin() + run_ends[run]);
      }
    }
    std::vector<uint32_t> by_start(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) by_start[i] = static_cast<uint32_t>(keys[i]);
    return by_start;
  }

  /// Ranges that do not overlap, as those of the predefined CMaps, are their own spans.
  bool BuildDisjointIndex(const std::vector<uint32_t>& by_start) const {
    for (size_t i = 1; i < by_start.size(); ++i) {
      if (ranges_[by_start[i]].start_code <= ranges_[by_start[i - 1]].end_code) return false;
    }
    spans_.reserve(by_start.size());
    for (const uint32_t range : by_start) spans_.push_back({ranges_[range].start_code, ranges_[range].end_code, range});
    return true;
  }

  RangeOverlap overlap_;
  std::vector<Range> ranges_;
  mutable std::vector<Span> spans_;
  mutable bool disjoint_ = true;
};

}  // namespace veldomark
