// Where each character of an extracted text block lies, for marking part of a block.
#pragma once

namespace veldomark {

struct PDFTextCorner {
  bool operator==(const PDFTextCorner&) const = default;

  double x = 0;
  double y = 0;
};

/// A character's corners in the order of GetTextBlockBound: the bottom ones stand on the baseline, the top ones at
/// the block's height, and a character reaches to where the next one starts.
struct PDFTextCharBox {
  bool operator==(const PDFTextCharBox&) const = default;

  PDFTextCorner bottom_left;
  PDFTextCorner bottom_right;
  PDFTextCorner top_right;
  PDFTextCorner top_left;
};

}  // namespace veldomark
