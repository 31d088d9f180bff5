// The runs of a new text for a line drawn from the right: its glyphs in reading order, each left of the one before.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/editing/writers/leftward_shows.h"
#include "app/editing/writers/typed_runs.h"

namespace veldomark::app {

class ContentTree;

/// A glyph of a text drawn from the right, in reading order.
struct PlacedGlyph {
  std::size_t font = 0;
  std::string codes;
  /// How far it moves the pen, in text space.
  double advance = 0;
  /// The room to leave right of it, in text space, for a blank that no font shows.
  double space_before = 0;
  char32_t character = 0;
};

/// The runs that draw `glyphs` from the right: each glyph left of the one before, except that a stretch of
/// left-to-right text (Latin words, numbers, and what stands between them) is drawn forwards, as a whole left of
/// what comes before it. The first ends `right_end` from where the line starts, in text space, where the old line's
/// first glyph ended; where that is unknown, it starts there.
std::vector<TypedRun> LeftwardRuns(std::span<const PlacedGlyph> glyphs, const std::vector<LineFont>& fonts,
                                   const TextState& spacing, std::optional<double> right_end);

/// The widths of the glyphs that show the line's characters, old and typed, by their codes in each of its fonts.
GlyphWidth GlyphWidthsOf(const LineFonts& line, std::u32string_view characters);

/// Where the line's first glyph, which shows `character` in the first show's font, ends, from where the line starts,
/// in text space: where a line drawn from the right ends on the right. None when its width is unknown.
std::optional<double> FirstGlyphEnd(const ContentTree& tree, int show, const LineFont& font, char32_t character);

}  // namespace veldomark::app
