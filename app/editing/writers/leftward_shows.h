// Lines drawn from the right. Some producers show right-to-left text in the order in which it is read: each glyph,
// then a "TJ" number that takes the pen back over it and over the next glyph, so that every glyph stands left of the
// one before. A new text for such a line is drawn the same way, so that it reads as typed and keeps the line's right
// end where it was.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark::app {

class ContentTree;
class TextEncoding;

/// How far a glyph of a show moves the pen, in thousandths of the size: for the show's index in the line and a code
/// of it; none when unknown.
using GlyphWidth = std::function<std::optional<double>(std::size_t show, std::string_view code)>;

/// Whether the shows of a line step back between most of their glyphs: at least two of their "TJ" numbers take the
/// pen back over the whole glyph before them, or positioning operators between them start a show left of the one
/// before, and such steps outnumber the glyphs that follow each other forwards.
/// `encodings` gives each show's font, which splits its strings into codes (a byte each where it is null).
bool DrawsLeftward(const ContentTree& tree, std::span<const int> shows, std::span<TextEncoding* const> encodings,
                   const GlyphWidth& width);

/// The gap, in thousandths of the size of the font that shows the next glyph, that moves the pen by `displacement`
/// in text space (negative: to the left) before it; `size` and `horizontal_scaling` are that font's size and the
/// scaling in force (100 for none).
int LeftwardGap(double displacement, double size, double horizontal_scaling);

/// For each character of a text in reading order, whether it belongs to a stretch drawn left to right within a
/// right-to-left line: from a letter or digit that is not right-to-left to the last such before the next
/// right-to-left letter, with the blanks and signs between.
std::vector<bool> LeftToRightStretches(std::u32string_view text);

/// A letter or digit that is written left to right.
bool IsLeftToRightStrong(char32_t character);

/// The text without the marks that embed, override or pop a direction (U+200E, U+200F, U+202A to U+202E,
/// U+2066 to U+2069): a line drawn from the right shows its characters in reading order, which needs none.
std::u16string WithoutDirectionMarks(std::u16string_view text);

}  // namespace veldomark::app
