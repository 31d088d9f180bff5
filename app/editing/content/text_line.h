// The operators of one text line in a page's content. A line is placed by one positioning operator, but may go on
// past others: a line drawn in runs of several fonts often places each run with a "Td" of its own.
#pragma once

#include <vector>

#include "platform/system/geometry.h"

namespace veldomark::app {

class ContentTree;

struct TextLine {
  /// The operator that places the line: a positioning operator, or a quote operator that also shows.
  int anchor = -1;
  /// The positioning operators after the anchor that only go on along the line, in reading order.
  std::vector<int> continuations;
  /// Its text-showing operators, in reading order.
  std::vector<int> shows;
};

/// The line that `anchor` places, ending before the next positioning operator or "ET", except at positioning
/// operators that start no listed object and place their text on the anchor's baseline within `extent`, the line's
/// box in page space; a text object that begins with such an operator right after the line's "ET" goes on with it.
TextLine TextLineOf(const ContentTree& tree, int anchor, const Rect& extent);

}  // namespace veldomark::app
