// The operators that show a retyped line's runs, written in the place of its first show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/editing/writers/line_fonts.h"
#include "app/editing/writers/line_spacing.h"
#include "app/editing/writers/typed_runs.h"

namespace veldomark::app {

class ContentTree;
class ShowPlaces;

/// Where the string or array operand of a text-showing node begins, in the tree's bytes; the node's end when it has
/// none.
std::size_t OperandStart(const ContentTree& tree, int show);

/// What a quote operator does before it shows, said in full; empty for the other operators. Empty too, with `ok`
/// false, when the double quote's operands are not two numbers and a string.
std::string LineFeedOf(const ContentTree& tree, int show, bool& ok);

/// How the line's first show draws, which its new operators keep.
struct ShowForm {
  /// The operator's name: "TJ" keeps its arrays.
  std::string_view op;
  /// What a quote operator did before it showed, in full; empty for a "Tj" or "TJ".
  std::string line_feed;
  /// The spacing in force at the line's first show, and the one that the new text is written under.
  LineSpacing first_spacing;
  LineSpacing line_spacing;
  /// The font of the line (an index of its fonts) in force where the runs start.
  std::size_t starts_in = 0;
  /// The font of the line whose state the runs leave in force: the first show's, unless the operators that set the
  /// last show's are written over too.
  std::size_t ends_in = 0;
};

struct LineShows {
  std::string text;
  /// A run started with a matrix of its own.
  bool wrote_matrix = false;
  /// Runs of another slant or turn need where the engine draws the line's first show.
  bool needs_places = false;
};

/// The operators that show `runs` in the fonts of the line, the state after them as it was before; `places` gives
/// where the line's first show `first` starts, for runs of another slant or turn.
LineShows LineShowsOf(std::vector<TypedRun>& runs, const std::vector<LineFont>& fonts, const ShowForm& form,
                      const ShowPlaces* places, int first);

}  // namespace veldomark::app
