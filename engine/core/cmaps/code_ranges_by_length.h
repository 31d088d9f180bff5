// Code ranges that answer both for a code's value and for a code of a given length.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/cmaps/code_range_map.h"

namespace veldomark {

/// `Range` also has `code_length`, 1 to 4 bytes. The ranges are kept again by length only when ranges of different
/// lengths share codes, as <20> and <0020> do: in most CMaps one range at most holds a value. The same contract on
/// threads as `CodeRangeMap`.
template <typename Range>
class CodeRangesByLength {
 public:
  static constexpr size_t kMaxCodeLength = 4;

  explicit CodeRangesByLength(RangeOverlap overlap = RangeOverlap::kFirstWins)
      : all_(overlap),
        by_length_{CodeRangeMap<Range>(overlap), CodeRangeMap<Range>(overlap), CodeRangeMap<Range>(overlap),
                   CodeRangeMap<Range>(overlap)},
        overlap_(overlap) {}

  void Add(const Range& range) {
    lengths_ |= 1 << Index(range.code_length);
    all_.Add(range);
    by_length_ready_ = false;
  }

  const std::vector<Range>& Ranges() const { return all_.Ranges(); }
  bool Empty() const { return all_.Empty(); }

  /// The range that holds a code of any length.
  const Range* Find(uint32_t code) const { return all_.Find(code); }
  /// The range of this length that holds the code, else `Find(code)`.
  const Range* Find(uint32_t code, uint8_t length) const {
    const Range* range = all_.Find(code);
    if (!range || range->code_length == length || !NeedsLengths()) return range;
    const Range* of_length = ByLength()[Index(length)].Find(code);
    return of_length ? of_length : range;
  }

  void BuildIndexNow() const {
    all_.BuildIndexNow();
    if (!NeedsLengths()) return;
    for (const auto& ranges : ByLength()) ranges.BuildIndexNow();
  }

 private:
  static size_t Index(uint8_t length) { return std::clamp<size_t>(length, 1, kMaxCodeLength) - 1; }

  bool NeedsLengths() const { return (lengths_ & (lengths_ - 1)) != 0 && !all_.Disjoint(); }

  const std::array<CodeRangeMap<Range>, kMaxCodeLength>& ByLength() const {
    if (!by_length_ready_) {
      by_length_.fill(CodeRangeMap<Range>(overlap_));
      for (const Range& range : all_.Ranges()) by_length_[Index(range.code_length)].Add(range);
      by_length_ready_ = true;
    }
    return by_length_;
  }

  CodeRangeMap<Range> all_;
  mutable std::array<CodeRangeMap<Range>, kMaxCodeLength> by_length_;
  mutable bool by_length_ready_ = false;
  RangeOverlap overlap_;
  uint8_t lengths_ = 0;  // A bit for each length that some range has.
};

}  // namespace veldomark
