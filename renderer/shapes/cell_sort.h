// The order of AGG's cells along a row, found with fewer reads of the cells.
#pragma once

#include <agg_rasterizer_scanline_aa_nogamma.h>

#include <algorithm>

namespace agg {

/// Orders the cells of one row by x, in place of AGG's own sort, for every rasterizer of this library. The order of
/// cells with the same x is of no account, since the sweep adds them up. Most rows of a glyph hold a few cells, whose
/// x is read once into a small array here, where AGG reads two through their pointers at each step; the cells of a
/// large shape lie far apart in memory, and each of those reads may wait on it.
template <>
inline void qsort_cells<cell_aa>(cell_aa** start, unsigned num) {
  constexpr unsigned kFewCells = 32;
  if (num > kFewCells) {
    std::sort(start, start + num, [](const cell_aa* a, const cell_aa* b) { return a->x < b->x; });
    return;
  }
  int keys[kFewCells];
  for (unsigned i = 0; i < num; ++i) keys[i] = start[i]->x;
  for (unsigned i = 1; i < num; ++i) {
    const int key = keys[i];
    cell_aa* const cell = start[i];
    unsigned j = i;
    for (; j > 0 && keys[j - 1] > key; --j) {
      keys[j] = keys[j - 1];
      start[j] = start[j - 1];
    }
    keys[j] = key;
    start[j] = cell;
  }
}

}  // namespace agg
