// Placing the rows of a tiling's cell on the rows of the area it paints.
#pragma once

#include <algorithm>
#include <optional>

#include "renderer/paints/cell_shift.h"
#include "renderer/paints/cell_stamps.h"
#include "renderer/paints/pixel_batch.h"
#include "renderer/paints/shifted_rows.h"
#include "renderer/paints/tiling.h"

namespace veldomark::raster {

/// The pixels [x0, x1) of a row of the area.
struct Reach {
  int x0 = 0;
  int x1 = 0;
  bool IsEmpty() const { return x0 >= x1; }
};

/// Places cells to a fraction of a pixel, so that every repeat looks the same and fractional steps leave no seams.
class Stamper {
 public:
  /// Stamps `part` of the cell, which holds every pixel that the stamps on `area` read.
  Stamper(const Tiling& tiling, const Rect& cell_box, bool cells_overlap, const IntRect& area, const CellPart& part)
      : tiling_(tiling), cell_box_(cell_box), cells_overlap_(cells_overlap), area_(area), rows_(tiling, part) {}

  int Height() const { return tiling_.height; }
  /// How many pixels each shifted row holds.
  size_t RowStride() const { return rows_.Stride(); }
  CellShift Down(double corner_y) const { return {corner_y, tiling_.height, cell_box_.Height()}; }
  CellShift Across(double corner_x) const { return {corner_x, tiling_.width, cell_box_.Width()}; }
  /// The cell's rows, shifted.
  ShiftedRows& Rows() { return rows_; }

  /// The row of the cell that `down` places on row `y` of the area; none when that row lies beyond the cell's ink, so
  /// that a stamp leaves every pixel as it was.
  std::optional<int> CellRow(const CellShift& down, int y) const {
    const IntRect& ink = rows_.Ink();
    if (ink.IsEmpty()) return std::nullopt;
    // Beyond the ink, and the pixel after it into which the ink spills, a stamp leaves the pixels as they are.
    if (y < std::max({area_.y0, down.Start(), down.Start() + ink.y0}) ||
        y >= std::min({area_.y1, down.End(), down.Start() + ink.y1 + 1})) {
      return std::nullopt;
    }
    return y - down.Start();
  }

  /// The pixels of a row of the area that `across` places the cell's ink on, and the pixel after it.
  Reach ReachOf(const CellShift& across) const {
    const IntRect& ink = rows_.Ink();
    return {std::max({area_.x0, across.Start(), across.Start() + ink.x0}),
            std::min({area_.x1, across.End(), across.Start() + ink.x1 + 1})};
  }

  /// What a stamp of the cell's ink covers on a row of the area, where `across` places it and its pixels `reach` lie:
  /// the whole batches of the shifted row that hold the reach. Those of its pixels beyond the reach are transparent,
  /// which leaves the row's pixels as they are, or fall on the slack of the row, where the area cuts the cell; so no
  /// stamp ends in pixels one by one.
  struct Cover {
    int first = 0;  ///< The first pixel of the shifted row that is stamped,
    int count = 0;  ///< how many are, a whole number of batches,
    int x = 0;      ///< and the pixel of the row of the area that the first falls on, from its start.
  };
  Cover CoverOf(const CellShift& across, Reach reach) const {
    // Where the reach starts in the shifted row: past its start only where the area cuts the cell.
    const int offset = reach.x0 - across.Start() - rows_.Ink().x0;
    const int first = offset / kBatch * kBatch;
    const int end = (offset + (reach.x1 - reach.x0) + kBatch - 1) / kBatch * kBatch;
    return {first, end - first, reach.x0 - area_.x0 - (offset - first)};
  }

  /// The pixels that a row of the area has to spare before its first and after its last, which a cover may reach.
  static constexpr int kRowSlack = kBatch - 1;

  /// Stamps row `y` of the cell whose corner lies at `corner` on `row`, the pixels of that row of the area and their
  /// slack. False when the row lies beyond the cell's ink, so that every pixel stays as it was.
  bool StampRow(Point corner, int y, Pixel* row) {
    const CellShift down = Down(corner.y);
    const auto v = CellRow(down, y);
    if (!v) return false;
    const CellShift across = Across(corner.x);
    const Reach reach = ReachOf(across);
    if (reach.IsEmpty()) return false;
    Put(rows_.Row(*v, down, across, 0), CoverOf(across, reach), row);
    return true;
  }

  /// Stamps `shifted_row`, a row that ShiftedRows gave, over `cover` of `row`.
  void Put(const Pixel* shifted_row, const Cover& cover, Pixel* row) const {
    // Over and Join leave a pixel as it is under a transparent one, and make a transparent one the stamped one.
    if (cells_overlap_) {
      StampOver(row + cover.x, shifted_row + cover.first, cover.count);
    } else {
      StampAbutting(row + cover.x, shifted_row + cover.first, cover.count);
    }
  }

  /// Put of the row that `across` shifts from `down_row`, a row that ShiftedRows::Down gave, shifting each pixel as
  /// it is stamped.
  void ShiftAndPut(const Pixel* down_row, const CellShift& across, const Cover& cover, Pixel* row) const {
    const int first = rows_.Ink().x0 + cover.first;
    if (cells_overlap_) {
      ShiftAndStampOver(row + cover.x, across, first, down_row + cover.first, cover.count);
    } else {
      ShiftAndStampAbutting(row + cover.x, across, first, down_row + cover.first, cover.count);
    }
  }

 private:
  const Tiling& tiling_;
  Rect cell_box_;
  bool cells_overlap_;
  IntRect area_;
  ShiftedRows rows_;
};

}  // namespace veldomark::raster
