// The adaptive binary arithmetic decoder of ITU-T T.88 annex E, and the integer procedures of annex A.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace veldomark::jbig2 {

/// What one context has learnt: twice the index of its probability estimate, plus its more probable bit.
using Context = uint8_t;
using Contexts = std::vector<Context>;

class ArithmeticDecoder {
 public:
  /// The data is borrowed. Reading past its end is allowed, as the format demands.
  explicit ArithmeticDecoder(std::string_view data);

  /// Inlined, so that a decoder copied into a loop's locals stays in registers.
  [[gnu::always_inline]] unsigned Decode(Context& context) {
    const Estimate& estimate = kEstimates[context >> 1];
    const unsigned probable = context & 1;
    interval_ -= estimate.probability;
    bool improbable;
    if (code_ >> 16 >= estimate.probability) {
      code_ -= static_cast<uint32_t>(estimate.probability) << 16;
      if (interval_ & kHalf) [[likely]]
        return probable;
      improbable = interval_ < estimate.probability;
    } else {
      improbable = interval_ >= estimate.probability;
      interval_ = estimate.probability;
    }
    context = static_cast<Context>(improbable ? estimate.after_improbable << 1 | (probable ^ estimate.switches)
                                              : estimate.after_probable << 1 | probable);
    Renormalise();
    return probable ^ improbable;
  }

 private:
  struct Estimate {
    uint16_t probability;
    uint8_t after_probable;
    uint8_t after_improbable;
    uint8_t switches;
  };
  static constexpr uint32_t kHalf = 0x8000;
  static const std::array<Estimate, 47> kEstimates;

  uint32_t ByteAt(size_t position) const {
    return position < data_.size() ? static_cast<uint8_t>(data_[position]) : 0xFF;
  }

  void Renormalise() {
    do {
      if (bits_left_ == 0) ReadByte();
      interval_ <<= 1;
      code_ <<= 1;
      --bits_left_;
    } while (!(interval_ & kHalf));
  }

  void ReadByte() {
    bits_left_ = 8;
    if (ByteAt(position_) != 0xFF) {
      code_ += ByteAt(++position_) << 8;
    } else if (ByteAt(position_ + 1) > 0x8F) {  // A marker: the data has ended, and ones follow.
      code_ += 0xFF00;
    } else {
      code_ += ByteAt(++position_) << 9;
      bits_left_ = 7;
    }
  }

  std::string_view data_;
  size_t position_ = 0;
  uint32_t code_ = 0;
  uint32_t interval_ = kHalf;
  int bits_left_ = 0;
};

/// The contexts of one kind of integer.
class IntegerDecoder {
 public:
  /// Nothing for the out-of-band value.
  std::optional<int64_t> Decode(ArithmeticDecoder& decoder);

 private:
  std::array<Context, 512> contexts_{};
};

class SymbolIdDecoder {
 public:
  explicit SymbolIdDecoder(int code_length) : contexts_(size_t{1} << code_length) {}
  size_t Decode(ArithmeticDecoder& decoder);

 private:
  Contexts contexts_;
};

}  // namespace veldomark::jbig2
