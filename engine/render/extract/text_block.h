// A piece of a page's text, with its place and look.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/system/geometry.h"

namespace veldomark {

struct TPDFTextColor {
  std::array<double, 4> components{};  ///< From 0 to 1.
  int count = 3;                       ///< 3 for RGB, 4 for CMYK.

  /// "#RRGGBB", or "CCMMYYKK".
  std::string HexColor() const;
  bool operator==(const TPDFTextColor&) const = default;
};

/// In points, in the page's own user space: neither turned with the page nor moved by its box.
struct TPDFTextFunnelBlock {
  Point bottom_left;
  Point bottom_right;
  Point top_right;
  Point top_left;
  std::u16string text;
  /// The x at which each character starts; the y, for text turned by a quarter. They fall from one character to
  /// the next where the block is drawn from the right.
  std::vector<double> offsets;
  std::string font_name;
  int obj_number = 0;  ///< Of the font.
  TPDFTextColor color;
  double text_size = 0;
  /// In points, how far its glyphs reach below its bottom edge where that edge is the baseline.
  double descent = 0;
  std::array<double, 4> direction{};  ///< The linear part of the glyph matrix, rounded, to tell styles apart.
  bool is_quarter_turn = false;
  /// Drawn glyph by glyph from the right, each left of the one before: its text is then in reading order already,
  /// and its first character stands at its right end.
  bool drawn_leftward = false;
  /// The interpreter's number of the show that drew its first glyph, as the page's listing numbers its texts; -1 for
  /// text of content that is not listed (an annotation's appearance, a glyph procedure), and for a block that begins
  /// after glyphs of that show that other blocks hold.
  int first_show = -1;
  /// The numbers of the shows that drew its first glyph and its last, whether or not other blocks hold glyphs of
  /// them too; -1 as for `first_show`.
  int first_glyph_show = -1;
  int last_show = -1;

  std::array<Point, 4> Corners() const { return {bottom_left, bottom_right, top_right, top_left}; }
  /// The distance from each character to the next, and from the last to the block's end; in a block drawn from the
  /// right, from each character to the nearest that starts right of it, or to the block's end.
  std::vector<double> CharWidths(double scale) const;
};

/// A block's box in whole points, with y counted down from the top of the page.
IntRect BoxFromTop(const TPDFTextFunnelBlock& block, double page_height);

}  // namespace veldomark
