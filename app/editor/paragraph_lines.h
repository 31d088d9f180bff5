// Which lines of one text object make a paragraph with a given line: writers draw a whole page, title, authors and
// both columns, in one text object, so the object alone says nothing of paragraphs. A paragraph is lines of one
// column, of one size, evenly spaced; the pieces that hang on its lines (a note's mark raised on a line) go with them.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace veldomark::app {

/// A listed piece of text, upright in the frame of the line that the paragraph is sought for: its left and right
/// ends, its baseline, the height of its box and the size of its font on the page, in points.
struct LineBox {
  double left = 0;
  double right = 0;
  double baseline = 0;
  double height = 0;
  double size = 0;
};

/// The places in `lines` of the paragraph that holds `lines[clicked]`, that one among them, in the order of `lines`.
std::vector<std::size_t> ParagraphOf(std::span<const LineBox> lines, std::size_t clicked);

}  // namespace veldomark::app
