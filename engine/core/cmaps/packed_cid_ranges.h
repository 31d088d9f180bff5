// Ranges of CIDs kept in the fixed records that scripts/pack_font_data.py writes, searched where they lie.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace veldomark {

struct PackedCIDRange {
  uint32_t first_code = 0;
  uint32_t last_code = 0;
  uint16_t first_cid = 0;
  uint8_t code_length = 2;
};

/// Eight bytes for each range: its first code (32 bits), its first CID (16 bits), its last code less its first and its
/// code length (8 bits each), little-endian. The ranges are sorted by their first code and do not overlap, so that
/// one search finds the only range that may hold a code. The bytes are borrowed and never change.
class PackedCIDRanges {
 public:
  static constexpr size_t kRecordSize = 8;

  PackedCIDRanges() = default;
  /// `records` holds whole records only.
  explicit PackedCIDRanges(std::string_view records) : records_(records) {}

  size_t Size() const { return records_.size() / kRecordSize; }
  bool Empty() const { return records_.empty(); }

  PackedCIDRange operator[](size_t index) const {
    const uint32_t first = FirstCode(index);
    return {first, first + LastOffset(index), FirstCID(index), CodeLength(index)};
  }

  /// The CID of the code; like those of ranges that are read, CIDs past 0xFFFF wrap around.
  std::optional<uint16_t> Find(uint32_t code) const {
    // The number of ranges that begin at or before the code; the last of them is the only one that may hold it.
    size_t begun = 0;
    for (size_t count = Size(); count > 0;) {
      const size_t half = count / 2;
      if (FirstCode(begun + half) <= code) {
        begun += half + 1;
        count -= half + 1;
      } else {
        count = half;
      }
    }
    if (begun == 0) return std::nullopt;
    const size_t index = begun - 1;
    const uint32_t offset = code - FirstCode(index);
    if (offset > LastOffset(index)) return std::nullopt;
    return static_cast<uint16_t>(FirstCID(index) + offset);
  }

 private:
  // Unchecked, since the index is that of a whole record. Written out byte by byte so that the compiler makes one
  // load of each field.
  const uint8_t* Record(size_t index) const {
    return reinterpret_cast<const uint8_t*>(records_.data()) + index * kRecordSize;
  }
  uint32_t FirstCode(size_t index) const {
    const uint8_t* record = Record(index);
    return uint32_t{record[0]} | uint32_t{record[1]} << 8 | uint32_t{record[2]} << 16 | uint32_t{record[3]} << 24;
  }
  uint16_t FirstCID(size_t index) const {
    const uint8_t* record = Record(index);
    return static_cast<uint16_t>(record[4] | record[5] << 8);
  }
  uint8_t LastOffset(size_t index) const { return Record(index)[6]; }
  uint8_t CodeLength(size_t index) const { return Record(index)[7]; }

  std::string_view records_;
};

}  // namespace veldomark
