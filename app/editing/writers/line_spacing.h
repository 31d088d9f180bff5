// The character and word spacing that a retyped line is written under.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace veldomark::app {

class ContentTree;
class PageFonts;

struct LineSpacing {
  double char_spacing = 0;
  double word_spacing = 0;
  /// How many blanks the line draws under that word spacing. A line may space some words by blanks that it widens
  /// and others by gaps (a page's running head, whose parts are set apart by wide blanks): a new text widens as many.
  std::size_t widened_blanks = 0;
};

/// The spacing under which most of the line's `shows` draw: the character spacing of most of their codes (their mean
/// where no spacing has more than half of them), the word spacing of most of their blanks (that of the first show
/// where they show none), the first show's on a tie. A
/// converter of PostScript gives each kerned piece of a line a "Tc" and "Tw" of its own; the first piece's, put on
/// the whole new text, squeezes or spreads it.
LineSpacing SpacingOfLine(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts);

/// The operators that set the spacing from `from` to `to`, each followed by a blank; empty when it stays.
std::string SpacingChange(const LineSpacing& from, const LineSpacing& to);

}  // namespace veldomark::app
