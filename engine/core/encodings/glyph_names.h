// Glyph names to Unicode and back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veldomark {

/// The character of a name of the Adobe Glyph List, or of "C" followed by its decimal number; 0 for any other name.
char16_t GlyphNameToUnicode(std::string_view name);

/// The text that a glyph name stands for under all of Adobe's naming rules: listed names, "uni0041", "u1D400",
/// ligatures ("f_f_i") and variants ("a.sc"). Empty when the name says nothing.
std::u16string GlyphNameToText(std::string_view name);

/// The name of a character in the Latin set, else in the Symbol set; empty when it is in neither.
std::string_view UnicodeToGlyphName(char16_t unicode);

/// The code of a character in WinAnsiEncoding, 0 when it has none.
uint8_t UnicodeToWinAnsiCode(char16_t unicode);

/// The position, from 1, of a name in the Latin glyph set; 0 when it is not in the set.
int StandardGlyphIndex(std::string_view name);

}  // namespace veldomark
