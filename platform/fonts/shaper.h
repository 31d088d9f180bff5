// Complex-script shaping: from characters to positioned glyphs.
#pragma once

#include <string_view>

#include "platform/fonts/glyph_list.h"

namespace veldomark {

class FontFace;

/// The glyphs of one line in a TrueType or OpenType font, from left to right. The line itself runs from left to right;
/// words of right-to-left scripts in it, with the blanks and numbers between them, are turned round.
TZovGlyphList UniscribeShapeText(FontFace& face, std::u16string_view text);

/// The font's kerning of two characters in thousandths of the size; a negative amount moves them closer.
double PairKerning(FontFace& face, char16_t first, char16_t second);

}  // namespace veldomark
