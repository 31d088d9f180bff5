// The adaptive binary arithmetic decoder of ITU-T T.88 annex E, and the integer procedures of annex A.
#pragma once

#include <array>
#include <bit>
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
    const State& state = kStates[context];
    const unsigned probable = context & 1;
    interval_ -= state.probability;
    bool improbable;
    if (code_ >= state.probability) {
      code_ -= state.probability;
      if (interval_ & kHalf) [[likely]]
        return probable;
      improbable = interval_ < state.probability;
    } else {
      improbable = interval_ >= state.probability;
      interval_ = state.probability;
    }
    context = improbable ? state.after_improbable : state.after_probable;
    Renormalise();
    return probable ^ improbable;
  }

 private:
  /// What decoding with a context teaches it, for each value of a context.
  struct State {
    uint32_t probability;  ///< In the high half, where the interval and the part of the code compared with it lie.
    Context after_probable;
    Context after_improbable;
  };
  /// The interval and the code keep their sixteen bits in the high half of a word, as the probabilities do, which
  /// spares a shift in each step.
  static constexpr uint32_t kHalf = 0x8000'0000;
  static const std::array<State, 94> kStates;

  /// The byte `ahead` of the next one; the data may be empty, with no address.
  uint32_t ByteAt(size_t ahead) const { return static_cast<size_t>(end_ - next_) > ahead ? next_[ahead] : 0xFF; }

  /// Doubles the interval until it reaches half again, reading a byte whenever the code has shifted out the last.
  void Renormalise() {
    int shifts = std::countl_zero(interval_);
    interval_ <<= shifts;
    while (shifts > bits_left_) {
      code_ <<= bits_left_;
      shifts -= bits_left_;
      ReadByte();
    }
    code_ <<= shifts;
    bits_left_ -= shifts;
  }

  void ReadByte() {
    bits_left_ = 8;
    if (ByteAt(0) != 0xFF) {
      code_ += ByteAt(1) << 8;
      ++next_;
    } else if (ByteAt(1) > 0x8F) {  // A marker: the data has ended, and ones follow.
      code_ += 0xFF00;
    } else {
      code_ += ByteAt(1) << 9;
      ++next_;
      bits_left_ = 7;
    }
  }

  const uint8_t* next_;
  const uint8_t* end_;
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
