// Writes arithmetic-coded JBIG2 data with chosen content: numbers, symbol numbers and refined pictures. Noise serves
// for plain pixels; symbols built out of others need content that means something.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veldomark::test {

/// A small bilevel picture as rows of '#' (black) and '.' (white).
using Glyph = std::vector<std::string>;

/// Draws `glyph` over `base` with its top left corner at (x, y); what falls outside is lost.
Glyph Overlay(Glyph base, const Glyph& glyph, int x, int y);

class Jbig2ArithmeticWriter {
 public:
  /// The kinds of number, each with contexts of its own.
  enum Kind {
    kHeightDelta,
    kWidthDelta,
    kExport,
    kInstances,
    kStripDelta,
    kFirstS,
    kNextS,
    kRefines,
    kRefinedWidth,
    kRefinedHeight,
    kRefinedX,
    kRefinedY,
    kSymbol,
    kPixels
  };

  struct Refinement {
    bool template1 = true;
    int own_x = -1, own_y = -1, reference_x = -1, reference_y = -1;  ///< The adaptive pixels of the other template.
  };

  /// Nothing is the out-of-band value.
  void Integer(Kind kind, std::optional<int> value);
  void Symbol(int number, int length);
  /// `target` refined from `reference`, whose top left corner lies at (dx, dy) in the target.
  void Refine(const Glyph& target, const Glyph& reference, int dx, int dy, const Refinement& coding);

  /// Ends the code with its marker and starts a new one; the states of the contexts live on.
  std::string Finish();

 private:
  void Encode(Kind kind, unsigned context, bool bit);
  void Renormalise();
  void PutByte();

  std::map<std::pair<Kind, unsigned>, std::pair<int, bool>> states_;  // Index into the probability table, MPS.
  uint32_t a_ = 0x8000;
  uint32_t c_ = 0;
  int count_ = 12;
  std::vector<uint8_t> bytes_ = {0};  // The first byte only takes a carry that never comes.
};

}  // namespace veldomark::test
