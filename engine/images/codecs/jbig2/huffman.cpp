/*
 * Builds prefix code tables and decodes numbers with them, without ever storing the codes
 * themselves. Tables come from built-in layouts, from a table segment or from bare code lengths;
 * each way produces a list of lines that the constructor sorts and counts by prefix length.
 * Decoding needs only that order and those counts, because the codes of one length are
 * consecutive. A selector then hands out standard tables by number and custom ones in turn.
 */
#include "engine/images/codecs/jbig2/huffman.h"

#include <algorithm>

#include "engine/images/codecs/jbig2/bilevel.h"

namespace veldomark::jbig2 {
namespace {

using Line = HuffmanTable::Line;

constexpr int kOpenRangeLength = 32;

/// A table in the form that table segments use: adjoining ranges from `lowest` up, then the three special lines.
struct TableLayout {
  // The first value of a range is not stored, as it follows from the sizes of the ranges before
  // it.
  struct Range {
    uint8_t prefix_length;
    uint8_t offset_length;
  };

  int lowest;
  // For this and the next two, a prefix length of 0 means that the table has no such line.
  int below_prefix;
  int above_prefix;
  int out_of_band_prefix;
  // A layout with 19 ranges fills the array and has no end mark; the loop in `Standard` then stops
  // at the end of the array.
  std::array<Range, 19> ranges;  // Ended by a prefix length of 0.
};

// clang-format off
constexpr TableLayout kStandardTables[] = {
    {0, 0, 3, 0, {{{1, 4}, {2, 8}, {3, 16}}}},
    {0, 0, 6, 6, {{{1, 0}, {2, 0}, {3, 0}, {4, 3}, {5, 6}}}},
    {-256, 8, 7, 6, {{{8, 8}, {1, 0}, {2, 0}, {3, 0}, {4, 3}, {5, 6}}}},
    {1, 0, 5, 0, {{{1, 0}, {2, 0}, {3, 0}, {4, 3}, {5, 6}}}},
    {-255, 7, 6, 0, {{{7, 8}, {1, 0}, {2, 0}, {3, 0}, {4, 3}, {5, 6}}}},
    {-2048, 6, 6, 0, {{{5, 10}, {4, 9}, {4, 8}, {4, 7}, {5, 6}, {5, 5}, {4, 5}, {2, 7}, {3, 7}, {3, 8}, {4, 9},
                       {4, 10}}}},
    {-1024, 5, 5, 0, {{{4, 9}, {3, 8}, {4, 7}, {5, 6}, {5, 5}, {4, 5}, {4, 5}, {5, 5}, {5, 6}, {4, 7}, {3, 8}, {3, 9},
                       {3, 10}}}},
    {-15, 9, 9, 2, {{{9, 3}, {8, 1}, {8, 1}, {9, 0}, {7, 0}, {4, 0}, {2, 1}, {5, 0}, {6, 0}, {3, 4}, {6, 1}, {4, 4},
                     {4, 5}, {5, 6}, {5, 7}, {6, 7}, {7, 8}, {6, 10}}}},
    {-31, 9, 9, 2, {{{8, 4}, {9, 2}, {8, 2}, {9, 1}, {7, 1}, {4, 1}, {3, 1}, {3, 1}, {5, 1}, {6, 1}, {3, 5}, {6, 2},
                     {4, 5}, {4, 6}, {5, 7}, {5, 8}, {6, 8}, {7, 9}, {6, 11}}}},
    {-21, 8, 8, 2, {{{7, 4}, {8, 0}, {7, 0}, {5, 0}, {2, 2}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {2, 6}, {5, 5}, {6, 5},
                     {6, 6}, {6, 7}, {6, 8}, {6, 9}, {6, 10}, {7, 11}}}},
    {1, 0, 7, 0, {{{1, 0}, {2, 1}, {4, 0}, {4, 1}, {5, 1}, {5, 2}, {6, 2}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}}}},
    {1, 0, 8, 0, {{{1, 0}, {2, 0}, {3, 1}, {5, 0}, {5, 1}, {6, 1}, {7, 0}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {8, 5}}}},
    {1, 0, 7, 0, {{{1, 0}, {3, 0}, {4, 0}, {5, 0}, {4, 1}, {3, 3}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {7, 6}}}},
    {-2, 0, 0, 0, {{{3, 0}, {3, 0}, {1, 0}, {3, 0}, {3, 0}}}},
    {-24, 7, 7, 0, {{{7, 4}, {6, 2}, {5, 1}, {4, 0}, {3, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 2}, {7, 4}}}},
};
// clang-format on

}  // namespace

// Lines of equal prefix length must keep their order, since it decides which code each one gets.
// Lengths 2, 1, 0, 2 for the numbers 0 to 3 leave 1, 0, 3 after sorting, with the codes 0, 10 and
// 11. Lines of length 0 have no code and are dropped first.
HuffmanTable::HuffmanTable(std::vector<Line> lines) : lines_(std::move(lines)) {
  std::erase_if(lines_, [](const Line& line) { return line.prefix_length == 0; });
  std::ranges::stable_sort(lines_, {}, &Line::prefix_length);
  for (const Line& line : lines_) {
    // Checked before the length is used as an index into the counts.
    Require(line.prefix_length <= kLongestPrefix, "prefix too long");
    ++count_by_length_[line.prefix_length];
  }
}

HuffmanTable HuffmanTable::Standard(int number) {
  const TableLayout& layout = kStandardTables[number - 1];
  std::vector<Line> lines;
  // Each range starts where the one before ends: the first table has ranges from 0, 16 and 272,
  // and its open range starts at 65808.
  int64_t base = layout.lowest;
  for (const auto& [prefix_length, offset_length] : layout.ranges) {
    if (prefix_length == 0) break;
    lines.push_back({base, prefix_length, offset_length});
    base += int64_t{1} << offset_length;
  }
  // The order of these three settles their codes when lengths are equal: in table 2, the upper
  // range gets 111110 and out-of-band 111111.
  lines.push_back({layout.lowest - 1, layout.below_prefix, kOpenRangeLength, Line::Kind::kDownward});
  lines.push_back({base, layout.above_prefix, kOpenRangeLength});
  lines.push_back({0, layout.out_of_band_prefix, 0, Line::Kind::kOutOfBand});
  return HuffmanTable(std::move(lines));
}

HuffmanTable HuffmanTable::Read(BitReader& bits) {
  bits.Skip(1);
  const int offset_field = static_cast<int>(bits.Read(3)) + 1;
  const int prefix_field = static_cast<int>(bits.Read(3)) + 1;
  const bool has_out_of_band = bits.ReadBit();
  const int64_t lowest = static_cast<int32_t>(bits.Read(32));
  const int64_t highest = static_cast<int32_t>(bits.Read(32));
  const auto read_prefix = [&] { return static_cast<int>(bits.Read(prefix_field)); };

  std::vector<Line> lines;
  int64_t base = lowest;
  while (base < highest) {
    // The bounds come from the data and can lie almost 2^32 apart, so the loop must stop when the
    // data runs out.
    Require(!bits.AtEnd(), "code table cut short");
    // Braces fix the order of the reads: the prefix length comes before the offset length.
    const Line line{base, read_prefix(), static_cast<int>(bits.Read(offset_field))};
    Require(line.offset_length <= kOpenRangeLength, "range too wide");
    lines.push_back(line);
    base += int64_t{1} << line.offset_length;
  }
  lines.push_back({lowest - 1, read_prefix(), kOpenRangeLength, Line::Kind::kDownward});
  lines.push_back({highest, read_prefix(), kOpenRangeLength});
  if (has_out_of_band) lines.push_back({0, read_prefix(), 0, Line::Kind::kOutOfBand});
  return HuffmanTable(std::move(lines));
}

HuffmanTable HuffmanTable::FromLengths(std::span<const int> lengths) {
  std::vector<Line> lines;
  // Unused numbers with length 0 are added too, so that a line's position equals its number; the
  // constructor drops them afterwards.
  for (const int length : lengths) lines.push_back({std::ssize(lines), length});
  return HuffmanTable(std::move(lines));
}

// Gives nothing for the out-of-band line. At each length, a rank below the count picks a line;
// otherwise the codes of that length are subtracted and another bit is read. With the codes 0, 10
// and 11, the bits 11 give rank 1, less 1 is 0, then rank 1 of the two longer codes, which is the
// third line.
std::optional<int64_t> HuffmanTable::Decode(BitReader& bits) const {
  Require(!bits.AtEnd(), "data cut short");
  uint64_t rank = 0;  // Of the bits read, among the codes of their length.
  size_t shorter_codes = 0;
  for (int length = 1; length <= kLongestPrefix; ++length) {
    rank = rank << 1 | bits.ReadBit();
    if (rank < count_by_length_[length]) {
      const Line& line = lines_[shorter_codes + rank];
      if (line.kind == Line::Kind::kOutOfBand) return std::nullopt;
      const int64_t offset = bits.Read(line.offset_length);
      // The lower range counts down from its base: with base -257, an offset of 5 gives -262.
      return line.kind == Line::Kind::kDownward ? line.base - offset : line.base + offset;
    }
    rank -= count_by_length_[length];
    shorter_codes += count_by_length_[length];
  }
  throw DataError("unknown prefix");
}

// `selector` must be less than the number of choices. Custom tables are used up one by one, so the
// order of the calls decides which table each gets.
const HuffmanTable& TableSelector::Select(unsigned selector, std::initializer_list<int> choices) {
  const int choice = choices.begin()[selector];
  Require(choice != kInvalid, "unknown table selector");
  if (choice != kCustom) return Standard(choice);
  Require(next_custom_ < custom_.size(), "missing code table");
  return *custom_[next_custom_++];
}

}  // namespace veldomark::jbig2
