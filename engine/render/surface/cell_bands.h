// The bands of rows that a large picture of cells drawn in place is drawn and painted in.
#pragma once

#include <climits>

#include "engine/render/surface/canvas_path.h"
#include "engine/render/surface/drawing_style.h"

namespace veldomark {

/// Rows of the surface, from `top` to before `bottom`.
struct RowRange {
  int top = INT_MIN;
  int bottom = INT_MAX;

  bool Meets(const RowRange& other) const { return top < other.bottom && other.top < bottom; }
};

/// The rows of each band of a picture of cells drawn in place; all of them when it is kept whole.
int CellBandRows(const TileImage& cell);

/// The rows of the surface that filling or stroking the path may paint, with pixels to spare; all of them when a
/// coordinate is out of reach.
RowRange RowsReached(const CanvasPath& path, bool stroke, const DrawingStyle& style);

/// The rows of the surface that the band of rows `top` to before `bottom` of cells `height` rows high, whose first row
/// lies on `first_row`, is painted on: the first band takes the rows above the cells as well, and the last those
/// below, which the paint leaves transparent.
inline RowRange RowsPainted(int first_row, int top, int bottom, int height) {
  return {top == 0 ? INT_MIN : first_row + top, bottom == height ? INT_MAX : first_row + bottom};
}

/// The pixels of a side that paints with a cell drawn again for each band; null for any other.
inline const TileImage* CellInBands(const Ink& ink) { return ink.tile && ink.tile->redraw ? ink.tile.get() : nullptr; }

}  // namespace veldomark
