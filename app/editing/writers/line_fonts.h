// The fonts of a text line that is retyped: which fonts, at which sizes and in which styles, its shows draw in, and
// which of them drew each of its old characters.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/editing/writers/run_style.h"

namespace veldomark::app {

class ContentTree;
class PageFonts;
class TextEncoding;
struct TextState;

/// The gap written for a blank that no font of the line shows, in thousandths of the font size.
constexpr int kBlankGap = 250;

/// A font that the line uses, with the size and the style it has there.
struct LineFont {
  std::string name;
  std::string size;
  TextEncoding* encoding = nullptr;
  /// How much of the line it shows: the bytes of its codes.
  std::size_t shown = 0;
  RunStyle style;
  double size_value = 1;
  /// A style given to some of the line's characters: what it cannot show is drawn in a face like it, never in the
  /// line's other fonts.
  bool restyled = false;
};

struct LineFonts {
  /// In the order in which the line uses them; the first is the one in force where the new text goes.
  std::vector<LineFont> fonts;
  /// The font of each of the line's shows, an index of `fonts`.
  std::vector<std::size_t> of_show;
};

/// The fonts of the line that `shows` draw.
LineFonts LineFontsOf(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts);

/// The fonts in the order in which a character tries them: the font that shows most of the line first, as a symbol
/// font may also give codes to letters, which it draws as symbols.
std::vector<std::size_t> FontPreference(const std::vector<LineFont>& fonts);

/// How far a character's codes move the pen in `font`, under the spacing in force, in text space; none when its
/// width is unknown.
std::optional<double> AdvanceOf(const LineFont& font, const TextState& spacing, char32_t character,
                                std::string_view codes);

/// The font (an index of `line.fonts`) of each character of the line's old text, in drawing order: each show takes
/// as many of its visible characters as it shows codes other than blanks, and a blank goes with the character
/// before it. What the counts leave over, as a ligature's second letter does, goes with the last show.
std::vector<std::size_t> OldRuns(const ContentTree& tree, std::span<const int> shows, const LineFonts& line,
                                 std::u32string_view old_text);

}  // namespace veldomark::app
