// The blanks that a text line shows before and after its visible text. The extraction leaves them out of the line's
// text, but they keep its text where it was and apart from what follows it.
#pragma once

#include <span>

namespace veldomark::app {

class ContentTree;
class PageFonts;

struct LineBlanks {
  int leading = 0;
  int trailing = 0;
};

/// The blank codes at the start of the first string of the `shows` and at the end of the last, in the fonts in
/// force there.
LineBlanks BlanksAround(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts);

}  // namespace veldomark::app
