/*
 * Encodes numbers, symbol numbers and refined glyphs with the adaptive arithmetic coder of JBIG2.
 * Integer, Symbol and Refine turn their input into single bits, each with a context, and pass them
 * to Encode. Encode narrows the interval held in c_ (its base) and a_ (its size), and Renormalise
 * and PutByte move finished bits into bytes_. A decoder must ask for the same values in the same
 * order, since each bit changes the state of its context.
 */
#include "tests/engine/images/jbig2_writer.h"

#include <array>
#include <cstdlib>

namespace veldomark::test {
namespace {

// One state of the adaptive estimate: qe is the share of the interval given to the less probable
// bit, and the two indices name the state that follows either outcome.
struct Probability {
  uint16_t qe;
  uint8_t next_if_mps;
  uint8_t next_if_lps;
  bool switches;
};

constexpr std::array<Probability, 47> kProbabilities = {{
    {0x5601, 1, 1, true},    {0x3401, 2, 6, false},   {0x1801, 3, 9, false},   {0x0AC1, 4, 12, false},
    {0x0521, 5, 29, false},  {0x0221, 38, 33, false}, {0x5601, 7, 6, true},    {0x5401, 8, 14, false},
    {0x4801, 9, 14, false},  {0x3801, 10, 14, false}, {0x3001, 11, 17, false}, {0x2401, 12, 18, false},
    {0x1C01, 13, 20, false}, {0x1601, 29, 21, false}, {0x5601, 15, 14, true},  {0x5401, 16, 14, false},
    {0x5101, 17, 15, false}, {0x4801, 18, 16, false}, {0x3801, 19, 17, false}, {0x3401, 20, 18, false},
    {0x3001, 21, 19, false}, {0x2801, 22, 19, false}, {0x2401, 23, 20, false}, {0x2201, 24, 21, false},
    {0x1C01, 25, 22, false}, {0x1801, 26, 23, false}, {0x1601, 27, 24, false}, {0x1401, 28, 25, false},
    {0x1201, 29, 26, false}, {0x1101, 30, 27, false}, {0x0AC1, 31, 28, false}, {0x09C1, 32, 29, false},
    {0x08A1, 33, 30, false}, {0x0521, 34, 31, false}, {0x0441, 35, 32, false}, {0x02A1, 36, 33, false},
    {0x0221, 37, 34, false}, {0x0141, 38, 35, false}, {0x0111, 39, 36, false}, {0x0085, 40, 37, false},
    {0x0049, 41, 38, false}, {0x0025, 42, 39, false}, {0x0015, 43, 40, false}, {0x0009, 44, 41, false},
    {0x0005, 45, 42, false}, {0x0001, 45, 43, false}, {0x5601, 46, 46, false},
}};

// Pixels outside the glyph count as white, so the templates in Refine may reach over any edge.
bool Black(const Glyph& glyph, int x, int y) {
  return y >= 0 && y < std::ssize(glyph) && x >= 0 && x < std::ssize(glyph[y]) && glyph[y][x] == '#';
}

}  // namespace

Glyph Overlay(Glyph base, const Glyph& glyph, int x, int y) {
  for (int row = 0; row < std::ssize(base); ++row) {
    for (int column = 0; column < std::ssize(base[row]); ++column) {
      if (Black(glyph, column - x, row - y)) base[row][column] = '#';
    }
  }
  return base;
}

void Jbig2ArithmeticWriter::Integer(Kind kind, std::optional<int> value) {
  unsigned previous = 1;
  const auto put = [&](bool bit) {
    Encode(kind, previous, bit);
    // The leading one marks how many bits came before. From 256 on, only the last eight bits are
    // kept below it, so the context stays under 512.
    previous = previous < 256 ? previous << 1 | bit : ((previous << 1 | bit) & 511) | 256;
  };
  const int magnitude = value ? std::abs(*value) : 0;
  // Nothing is coded as a negative zero, so a real zero must carry a positive sign.
  put(!value || *value < 0);
  // The number's range, in unary, then its offset within the range.
  constexpr struct {
    int prefix_length;
    int bits;
    int low;
  } kRanges[] = {{0, 2, 0}, {1, 4, 4}, {2, 6, 20}, {3, 8, 84}, {4, 12, 340}, {5, 32, 4436}};
  for (const auto& [prefix_length, bits, low] : kRanges) {
    // For 25 the third range fits (20 to 83): after the sign come 1, 1, 0 and then 5 in six bits.
    // The last range takes whatever is left, and testing its 32 bits first avoids an invalid
    // shift.
    if (bits < 32 && magnitude >= low + (1 << bits)) continue;
    for (int i = 0; i < prefix_length; ++i) put(true);
    if (bits < 32) put(false);
    for (int bit = bits - 1; bit >= 0; --bit) put((magnitude - low) >> bit & 1);
    return;
  }
}

void Jbig2ArithmeticWriter::Symbol(int number, int length) {
  unsigned previous = 1;
  for (int bit = length - 1; bit >= 0; --bit) {
    const bool value = number >> bit & 1;
    Encode(kSymbol, previous, value);
    // The bits so far, behind a leading one, are the next context: number 2 in three bits uses
    // contexts 1, 2 and 5.
    previous = previous << 1 | value;
  }
}

void Jbig2ArithmeticWriter::Refine(const Glyph& target, const Glyph& reference, int dx, int dy,
                                   const Refinement& coding) {
  for (int y = 0; y < std::ssize(target); ++y) {
    for (int x = 0; x < std::ssize(target[y]); ++x) {
      // A decoder knows only pixels above or to the left in the same row, so own_x and own_y must
      // point there.
      const auto own = [&](int i, int j) -> unsigned { return Black(target, x + i, y + j); };
      const auto referred = [&](int i, int j) -> unsigned { return Black(reference, x - dx + i, y - dy + j); };
      unsigned context = own(0, -1) << 2 | own(1, -1) << 1 | own(-1, 0);
      context = context << 6 | referred(0, -1) << 5 | referred(-1, 0) << 4 | referred(0, 0) << 3 | referred(1, 0) << 2 |
                referred(0, 1) << 1 | referred(1, 1);
      // Template 1 makes 10-bit contexts, the other 13-bit ones. Both count from zero under
      // kPixels, so using both with one writer would mix their statistics.
      if (coding.template1) {
        context |= own(-1, -1) << 9;
      } else {
        context = context << 4 | referred(1, -1) << 3 | referred(-1, 1) << 2 | own(coding.own_x, coding.own_y) << 1 |
                  referred(coding.reference_x, coding.reference_y);
      }
      Encode(kPixels, context, target[y][x] == '#');
    }
  }
}

std::string Jbig2ArithmeticWriter::Finish() {
  const uint32_t top = c_ + a_;
  // Picks a value inside the interval that ends in many one bits. With c_ 0 and a_ 0x8000, 0xFFFF
  // is too high and becomes 0x7FFF.
  c_ |= 0xFFFF;
  if (c_ >= top) c_ -= 0x8000;
  c_ <<= count_;
  PutByte();
  c_ <<= count_;
  PutByte();
  std::string code(bytes_.begin() + 1, bytes_.end());
  // A final 0xFF already serves as the first byte of the marker.
  if (code.empty() || code.back() != '\xFF') code += '\xFF';
  code += '\xAC';
  a_ = 0x8000;
  c_ = 0;
  count_ = 12;
  bytes_ = {0};
  return code;
}

void Jbig2ArithmeticWriter::Encode(Kind kind, unsigned context, bool bit) {
  // A context seen for the first time starts at state 0, expecting a white or zero bit.
  auto& [index, mps] = states_[{kind, context}];
  const Probability& probability = kProbabilities[index];
  a_ -= probability.qe;
  if (bit == mps) {
    if (a_ & 0x8000) {
      c_ += probability.qe;
      return;
    }
    // The larger part must go to the likelier bit. In state 0 with a_ at 0x8000, 0x29FF remains
    // beside a qe of 0x5601, so the two parts change places.
    if (a_ < probability.qe) {
      a_ = probability.qe;
    } else {
      c_ += probability.qe;
    }
    index = probability.next_if_mps;
  } else {
    if (a_ < probability.qe) {
      c_ += probability.qe;
    } else {
      a_ = probability.qe;
    }
    if (probability.switches) mps = !mps;
    index = probability.next_if_lps;
  }
  Renormalise();
}

// Doubles the interval until its top bit is set again: 0x29FF takes two steps to 0xA7FC.
void Jbig2ArithmeticWriter::Renormalise() {
  do {
    a_ = a_ << 1 & 0xFFFF;
    c_ <<= 1;
    if (--count_ == 0) PutByte();
  } while (!(a_ & 0x8000));
}

void Jbig2ArithmeticWriter::PutByte() {
  if (bytes_.back() != 0xFF && c_ >= 0x8000000) {  // A carry into the byte already written.
    c_ &= 0x7FFFFFF;
    ++bytes_.back();
  }
  // After 0xFF the next byte takes only seven new bits, leaving its top bit free for a carry,
  // which could not be added to 0xFF. This is tested after the carry above, which may itself have
  // produced 0xFF.
  if (bytes_.back() == 0xFF) {
    bytes_.push_back(static_cast<uint8_t>(c_ >> 20));
    c_ &= 0xFFFFF;
    count_ = 7;
  } else {
    bytes_.push_back(static_cast<uint8_t>(c_ >> 19));
    c_ &= 0x7FFFF;
    count_ = 8;
  }
}

}  // namespace veldomark::test
