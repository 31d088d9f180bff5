// Reads a byte string as a sequence of bits, most significant first.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/system/byte_order.h"

namespace veldomark {

/// Borrows its bytes. Bits beyond the end read as 0.
class BitReader {
 public:
  explicit BitReader(std::string_view bytes) : bytes_(bytes) {}

  /// The next `count` bits, 0 to 32 of them, without moving on.
  uint32_t Peek(int count) const {
    const size_t offset = position_ >> 3;
    uint64_t window;
    if (offset + sizeof window <= bytes_.size()) [[likely]] {
      const uint8_t* b = AsUnsigned(bytes_) + offset;
      // Compilers make one load of this.
      window = uint64_t{b[0]} << 56 | uint64_t{b[1]} << 48 | uint64_t{b[2]} << 40 | uint64_t{b[3]} << 32 |
               uint64_t{b[4]} << 24 | uint64_t{b[5]} << 16 | uint64_t{b[6]} << 8 | uint64_t{b[7]};
    } else {
      window = ReadBigEndian<uint64_t>(bytes_, offset);
    }
    return static_cast<uint32_t>(window << (position_ & 7) >> 32 >> (32 - count));
  }

  uint32_t Read(int count) {
    const uint32_t value = Peek(count);
    position_ += count;
    return value;
  }
  bool ReadBit() { return Read(1) != 0; }

  void Skip(uint64_t bits) { position_ += bits; }
  void AlignToByte() { position_ = (position_ + 7) & ~uint64_t{7}; }

  bool AtEnd() const { return position_ >> 3 >= bytes_.size(); }
  /// The offset of the byte that holds the next bit; at most the size.
  size_t BytePosition() const { return std::min<uint64_t>(position_ >> 3, bytes_.size()); }
  std::string_view RemainingBytes() const { return bytes_.substr(BytePosition()); }

 private:
  std::string_view bytes_;
  uint64_t position_ = 0;
};

}  // namespace veldomark
