// Values kept by object number.
#pragma once

#include <array>
#include <memory>
#include <vector>

namespace veldomark {

/// Objects with higher numbers are ignored when a file is read. The PDF standard's own limit is 8,388,607.
inline constexpr int kHighestObjectNumber = 99'999'999;

/// As quick as an array, but a lone huge number costs little memory. Values never move.
template <class Value>
class NumberMap {
 public:
  /// The value for a number, or a default one that was never stored.
  const Value& Get(int number) const {
    static const Value kAbsent{};
    const size_t page = static_cast<size_t>(number) / kPageSize;
    return number >= 0 && page < pages_.size() && pages_[page] ? (*pages_[page])[number % kPageSize] : kAbsent;
  }

  /// Calls `visit(number, value)` in the order of the numbers, for every number whose value may have been stored: the
  /// others of its page of numbers too, as defaults, but no page of numbers that was never touched.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (size_t page = 0; page < pages_.size(); ++page) {
      if (!pages_[page]) continue;
      for (size_t slot = 0; slot < kPageSize; ++slot)
        visit(static_cast<int>(page * kPageSize + slot), (*pages_[page])[slot]);
    }
  }

  /// `number` must not be negative.
  Value& operator[](int number) {
    const size_t page = static_cast<size_t>(number) / kPageSize;
    if (page >= pages_.size()) pages_.resize(page + 1);
    if (!pages_[page]) pages_[page] = std::make_unique<Page>();
    return (*pages_[page])[number % kPageSize];
  }

 private:
  static constexpr size_t kPageSize = 128;
  using Page = std::array<Value, kPageSize>;

  std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace veldomark
