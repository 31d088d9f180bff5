// Shaped text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veldomark {

/// Lengths are in thousandths of the font size.
struct TZovGlyphItem {
  int32_t glyph_id = 0;
  int32_t advance = 0;
  int32_t x_offset = 0;
  int32_t y_offset = 0;
  std::u16string text;  ///< What the glyph stands for; empty for the further glyphs of one cluster.
};

using TZovGlyphList = std::vector<TZovGlyphItem>;

}  // namespace veldomark
