/*
 * Builds the table that drives the arithmetic decoder, primes the decoder with its first bytes,
 * and turns its bits into integers and symbol numbers. Each decoded bit adapts the context it
 * used, so values must be read in the order of the data, with the same context objects throughout.
 */
#include "engine/images/codecs/jbig2/arithmetic.h"

namespace veldomark::jbig2 {

namespace {

struct Estimate {
  uint16_t probability;
  uint8_t after_probable;
  uint8_t after_improbable;
  // When 1, an improbable bit also flips which bit counts as the more probable.
  uint8_t switches;
};

constexpr std::array<Estimate, 47> kEstimates = {{
    {0x5601, 1, 1, 1},   {0x3401, 2, 6, 0},   {0x1801, 3, 9, 0},   {0x0AC1, 4, 12, 0},  {0x0521, 5, 29, 0},
    {0x0221, 38, 33, 0}, {0x5601, 7, 6, 1},   {0x5401, 8, 14, 0},  {0x4801, 9, 14, 0},  {0x3801, 10, 14, 0},
    {0x3001, 11, 17, 0}, {0x2401, 12, 18, 0}, {0x1C01, 13, 20, 0}, {0x1601, 29, 21, 0}, {0x5601, 15, 14, 1},
    {0x5401, 16, 14, 0}, {0x5101, 17, 15, 0}, {0x4801, 18, 16, 0}, {0x3801, 19, 17, 0}, {0x3401, 20, 18, 0},
    {0x3001, 21, 19, 0}, {0x2801, 22, 19, 0}, {0x2401, 23, 20, 0}, {0x2201, 24, 21, 0}, {0x1C01, 25, 22, 0},
    {0x1801, 26, 23, 0}, {0x1601, 27, 24, 0}, {0x1401, 28, 25, 0}, {0x1201, 29, 26, 0}, {0x1101, 30, 27, 0},
    {0x0AC1, 31, 28, 0}, {0x09C1, 32, 29, 0}, {0x08A1, 33, 30, 0}, {0x0521, 34, 31, 0}, {0x0441, 35, 32, 0},
    {0x02A1, 36, 33, 0}, {0x0221, 37, 34, 0}, {0x0141, 38, 35, 0}, {0x0111, 39, 36, 0}, {0x0085, 40, 37, 0},
    {0x0049, 41, 38, 0}, {0x0025, 42, 39, 0}, {0x0015, 43, 40, 0}, {0x0009, 44, 41, 0}, {0x0005, 45, 42, 0},
    {0x0001, 45, 43, 0}, {0x5601, 46, 46, 0},
}};

}  // namespace

// A context is twice the index of its estimate, plus its more probable bit; its state gives both of its successors.
constinit const std::array<ArithmeticDecoder::State, 94> ArithmeticDecoder::kStates = [] {
  std::array<State, 94> states{};
  for (unsigned context = 0; context < states.size(); ++context) {
    const Estimate& estimate = kEstimates[context >> 1];
    const unsigned probable = context & 1;
    // Context 0 uses the first estimate: a probable bit leads to 1 << 1 | 0 = 2, an improbable one
    // to 1 << 1 | (0 ^ 1) = 3.
    states[context] = {uint32_t{estimate.probability} << 16,
                       static_cast<Context>(estimate.after_probable << 1 | probable),
                       static_cast<Context>(estimate.after_improbable << 1 | (probable ^ estimate.switches))};
  }
  return states;
}();

ArithmeticDecoder::ArithmeticDecoder(std::string_view data)
    : next_(reinterpret_cast<const uint8_t*>(data.data())), end_(next_ + data.size()), code_(ByteAt(0) << 16) {
  ReadByte();
  code_ <<= 7;
  bits_left_ -= 7;
}

std::optional<int64_t> IntegerDecoder::Decode(ArithmeticDecoder& decoder) {
  struct Range {
    int bits;
    int lowest;
  };
  // Each range starts where the one before it ends. The bits 0, 10, 0101 mean positive, second
  // range, 5 + 4 = 9.
  static constexpr std::array<Range, 6> kRanges = {{{2, 0}, {4, 4}, {6, 20}, {8, 84}, {12, 340}, {32, 4436}}};

  unsigned history = 1;
  const auto next_bit = [&] {
    const unsigned bit = decoder.Decode(contexts_[history]);
    // The leading 1 tells histories of different lengths apart. From 256 on, it stays in bit 8
    // above the latest eight bits, so the index remains below 512.
    history = history < 256 ? history << 1 | bit : ((history << 1 | bit) & 511) | 256;
    return bit;
  };
  const bool negative = next_bit();
  size_t range = 0;
  while (range + 1 < kRanges.size() && next_bit()) ++range;
  // 32 bits plus 4436 would overflow a 32-bit integer.
  int64_t value = 0;
  for (int i = 0; i < kRanges[range].bits; ++i) value = value << 1 | next_bit();
  value += kRanges[range].lowest;
  if (negative && value == 0) return std::nullopt;
  return negative ? -value : value;
}

size_t SymbolIdDecoder::Decode(ArithmeticDecoder& decoder) {
  // The bits gather behind a leading 1, which the subtraction removes. With 8 contexts, the bits
  // 1, 0, 1 lead through 3 and 6 to 13, giving 5. A single context gives 0 without reading a bit.
  size_t history = 1;
  while (history < contexts_.size()) history = history << 1 | decoder.Decode(contexts_[history]);
  return history - contexts_.size();
}

}  // namespace veldomark::jbig2
