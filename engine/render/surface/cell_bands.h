// The bands of rows that a large picture of cells drawn in place is drawn and painted in.
#pragma once

#include <climits>
#include <vector>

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

/// The rows of the surface that the band of rows `top` to before `bottom` of the cells is painted on: the first band
/// takes the rows above the cells as well, and the last those below, which the paint leaves transparent.
RowRange RowsPainted(const TileImage& cells, int top, int bottom);

/// The first rows of the bands of `rows` rows of the cells that are painted on rows of the surface that `reached`
/// meets, from the top.
std::vector<int> BandsMet(const TileImage& cells, int rows, RowRange reached);

/// The pixels of a side that paints with a cell drawn again for each band; null for any other.
inline const TileImage* CellInBands(const Ink& ink) { return ink.tile && ink.tile->redraw ? ink.tile.get() : nullptr; }

}  // namespace veldomark
