// The runs that a retyped line's new text is written in: each character in a font of the line that has it, else in
// an installed one, spaced and kerned as the line was.
#pragma once

#include <QStringList>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/writers/line_fonts.h"

namespace veldomark::app {

class PageFonts;

/// Text of one font: its codes, with gaps before some of them.
struct TypedRun {
  std::size_t font = 0;
  /// (gap that moves the glyphs apart, in thousandths of the size; codes)
  std::vector<std::pair<double, std::string>> pieces;
  /// How far it moves the pen, in text space; none when a width is unknown.
  std::optional<double> advance = 0.0;
};

/// How the line spaces what it draws, which the new text keeps.
struct TypedSpacing {
  /// The spacing in force under the new text, with the character and word spacing of most of the line.
  TextState spacing;
  /// How many blanks the word spacing widens; those past them are written as gaps of their width.
  std::size_t widened_blanks = 0;
  /// The gap that stands for a typed blank, in text space, where the line sets its words apart by gaps.
  std::optional<double> word_gap;
  /// The "TJ" number between glyphs; 0 for none.
  int kerning = 0;
  /// Where the line's first glyph ends from where it starts, in text space, for a line drawn from the right.
  std::optional<double> right_end;
};

struct TypedRuns {
  std::vector<TypedRun> runs;
  /// Characters that no font shows.
  std::u32string missing;
  /// Characters written in installed fonts, and their families.
  std::u32string fallen_back;
  QStringList fallbacks;
};

/// The runs that show `characters` in the line's fonts, each first in `own_fonts` (the run it belongs to), then in
/// the order of `preference`, else in an installed font, which joins `line.fonts` and `preference`. A line drawn
/// `from_the_right` places its glyphs from its right end, each left of the one before, as long as each one's advance
/// is known.
TypedRuns TypedRunsOf(std::u32string_view characters, std::span<const std::size_t> own_fonts, LineFonts& line,
                      std::vector<std::size_t>& preference, const TypedSpacing& spacing, bool from_the_right,
                      PageFonts& fonts);

}  // namespace veldomark::app
