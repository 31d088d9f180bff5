// The blanks that a text line shows before and after its visible text. The extraction leaves them out of the line's
// text, but they keep its text where it was and apart from what follows it.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace veldomark::app {

class ContentTree;
class PageFonts;

struct LineBlanks {
  int leading = 0;
  int trailing = 0;
  /// The codes that draw the blanks before the visible text, where the font draws them by codes other than its own
  /// blank's (a glyph named for a blank, under another code and of another width), which `leading` then leaves out.
  std::string leading_codes;
};

/// The blank codes at the start of the first string of the `shows` and at the end of the last, in the fonts in
/// force there. Where the extraction reads more blanks before the visible text (`blanks_read`) than those codes,
/// the first string's first codes draw them.
LineBlanks BlanksAround(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts,
                        std::size_t blanks_read = 0);

}  // namespace veldomark::app
