// The prefix codes of ITU-T T.88 annex B: the standard tables and those that a file defines.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "platform/system/bit_reader.h"

namespace veldomark::jbig2 {

class HuffmanTable {
 public:
  struct Line {
    enum class Kind : uint8_t { kUpward, kDownward, kOutOfBand };

    int64_t base = 0;
    int prefix_length = 0;  ///< 0 for a line that is never used.
    int offset_length = 0;  ///< The number of bits that give the distance from `base`.
    Kind kind = Kind::kUpward;
  };

  explicit HuffmanTable(std::vector<Line> lines);

  /// Table B.1 to B.15.
  static HuffmanTable Standard(int number);
  /// Reads the data of a code table segment.
  static HuffmanTable Read(BitReader& bits);
  /// The code that gives each index a prefix of the stated length.
  static HuffmanTable FromLengths(std::span<const int> lengths);

  /// Nothing for the out-of-band value.
  std::optional<int64_t> Decode(BitReader& bits) const;

 private:
  static constexpr int kLongestPrefix = 32;

  std::vector<Line> lines_;  // In the order of their codes.
  std::array<uint32_t, kLongestPrefix + 1> count_by_length_{};
};

/// Resolves the table selectors of a segment's flags. They must be asked for in the order of the flags, since each
/// "custom" takes the next of the tables that the segment refers to.
class TableSelector {
 public:
  static constexpr int kCustom = 0;
  static constexpr int kInvalid = -1;

  explicit TableSelector(std::vector<const HuffmanTable*> custom) : custom_(std::move(custom)) {}

  /// `choices` gives the meaning of each selector value: the number of a standard table, `kCustom` or `kInvalid`.
  const HuffmanTable& Select(unsigned selector, std::initializer_list<int> choices);
  const HuffmanTable& Standard(int number) { return standard_.emplace_back(HuffmanTable::Standard(number)); }

 private:
  std::vector<const HuffmanTable*> custom_;
  size_t next_custom_ = 0;
  std::deque<HuffmanTable> standard_;
};

}  // namespace veldomark::jbig2
