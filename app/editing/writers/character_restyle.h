// Some of a text's characters given another font, size, colour or render mode. The text is written again as typing
// its own characters writes it, those characters in fonts of the line of the new style, so that its show is parted
// where the selection starts and ends, and what follows gets back the state in force before.
#pragma once

#include <QString>
#include <cstddef>
#include <string_view>
#include <vector>

#include "app/editing/writers/line_fonts.h"
#include "app/editing/writers/state_keys.h"

namespace veldomark::app {

class ContentTree;
class PageFonts;

struct CharacterRestyle {
  /// The characters, as places in the text's own (its title), from the first to past the last.
  qsizetype from = 0;
  qsizetype to = 0;
  /// A text state: the font (by its resource name in the resources that the text's content reads), its size as seen
  /// on the page, the fill or stroke colour, or the render mode.
  StateKey key = StateKey::kFillColor;
  StateValue value;

  /// Whether it takes every character of `text`.
  bool Whole(std::u16string_view text) const { return from <= 0 && to >= static_cast<qsizetype>(text.size()); }
};

/// Why a text that a field's or an annotation's appearance draws takes no style of its own.
QString OwnedTextStyleRefusal();

/// The characters that `restyle` takes of `text`, counted in code points: [first, second).
std::pair<std::size_t, std::size_t> RestyledCodePoints(std::u16string_view text, const CharacterRestyle& restyle);

/// Gives the characters [from, to) of a line's new text, whose fonts `own_fonts` holds, fonts of `line` of the new
/// style: each the font it had, changed by `restyle`, the state where the line's first show `first_show` stands
/// giving what the new value is written against. Such a font shows what it can; the rest goes into a face like it.
/// Gives why not when it cannot be: a font that the content's resources lack, a value that no operator takes.
QString RestyleCharacters(const ContentTree& tree, int first_show, const CharacterRestyle& restyle, std::size_t from,
                          std::size_t to, std::vector<std::size_t>& own_fonts, LineFonts& line, PageFonts& fonts);

}  // namespace veldomark::app
