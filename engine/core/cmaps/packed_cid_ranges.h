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
    return {first, first + Field<uint8_t>(index, 6), Field<uint16_t>(index, 4), Field<uint8_t>(index, 7)};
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
    if (offset > Field<uint8_t>(index, 6)) return std::nullopt;
    return static_cast<uint16_t>(Field<uint16_t>(index, 4) + offset);
  }

 private:
  uint32_t FirstCode(size_t index) const { return Field<uint32_t>(index, 0); }

  /// Unchecked, since the index is that of a whole record.
  template <typename T>
  T Field(size_t index, size_t offset) const {
    const auto* bytes = reinterpret_cast<const uint8_t*>(records_.data()) + index * kRecordSize + offset;
    uint32_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= uint32_t{bytes[i]} << 8 * i;
    return static_cast<T>(value);
  }

  std::string_view records_;
};

}  // namespace veldomark
