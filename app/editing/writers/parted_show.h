// A text some of whose characters take another style: its show is parted where they start and end, the characters
// before and after them drawn by the codes and the "TJ" numbers that drew them.
#pragma once

#include <QString>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/editing/writers/typed_runs.h"

namespace veldomark::app {

class ContentTree;
class PageFonts;
class ShowPlaces;
struct CharacterRestyle;
struct InheritedColors;

/// Runs that are written in the place of some of a line's shows.
struct PartedRuns {
  /// The shows, from the first to the last, that no other text's show stands between.
  std::span<const int> shows;
  TypedRuns runs;
  /// The fonts of the line (indices of its fonts) in force at the first of them and at the last.
  std::size_t starts_in = 0;
  std::size_t ends_in = 0;
  /// Another text's show follows them on the line (a mark that a rise lifts), which goes on from where the runs
  /// leave the pen, and the line's other shows after it.
  bool followed = false;
};

/// The runs that draw again the text `old_text` of the horizontal shows `shows`, which follow one another along the
/// line under one spacing, each placed where the one before left the pen or, by a positioning operator between
/// them, further along its baseline (the distance a "TJ" gap then, which `places` gives; `needs_places` when it
/// does not): the characters that `restyle` takes in fonts of its style (`RestyleCharacters`), the gaps between
/// them kept, and the others as the shows drew them, each in its own font, so that they look as before. Where
/// another text's show stands between two of the shows, each side is written in its own place, that text left
/// between them; only the groups that hold selected characters are given. None when the shows' codes do not read
/// as the text's characters, blanks that the extraction read in their gaps aside, and the text is then written
/// anew; none too with why in `refusal` when the style cannot be given.
std::optional<std::vector<PartedRuns>> PartedShowRuns(const ContentTree& tree, std::span<const int> shows,
                                                      std::u32string_view old_text, const CharacterRestyle& restyle,
                                                      LineFonts& line, PageFonts& fonts, const ShowPlaces* places,
                                                      bool& needs_places, QString& refusal);

/// What parted runs written in the place of `shows`, the first of which shows in font `first_font` of the line and
/// the last in `last_font`, also write over, where the operators between the shows set only what the runs write anew
/// for each (a font, a colour, a render mode), as an earlier parting leaves them.
struct StyleWrittenOver {
  /// The line's font (an index of its fonts) whose style the runs start from.
  std::size_t starts_in = 0;
  /// Where what they write over starts: the start of the first show, or of the operators of that kind right before
  /// it, the style in force before them then entering the line's fonts.
  std::size_t start = 0;
  /// The line's font whose style the runs leave in force.
  std::size_t ends_in = 0;
  /// Where what they write over ends: the end of the last show, or of the operators of that kind right after it,
  /// whose style then enters the line's fonts.
  std::size_t end = 0;
};

/// None where other operators stand between the shows. A colour that the content leaves unset before the shows is
/// the one that `inherited` gives, where it gives one.
std::optional<StyleWrittenOver> StyleAroundShows(const ContentTree& tree, std::span<const int> shows,
                                                 std::size_t first_font, std::size_t last_font, LineFonts& line,
                                                 PageFonts& fonts, const InheritedColors* inherited);

}  // namespace veldomark::app
