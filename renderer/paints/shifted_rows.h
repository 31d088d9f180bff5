// The rows of a tiling's cell moved by fractions of a pixel, each made once and kept while the tiling paints.
#pragma once

#include <cstdint>
#include <vector>

#include "renderer/paints/cell_shift.h"
#include "renderer/paints/pixel_batch.h"
#include "renderer/paints/row_store.h"
#include "renderer/paints/tiling.h"

namespace veldomark::raster {

/// The most memory, as pixels, that a tiling keeps its shifted cell rows in for reuse.
inline constexpr size_t kMostShiftedPixels = size_t{1} << 18;
/// The most rows of runs, as rows of the cell and phases across, found in a plain table rather than by their keys.
inline constexpr size_t kMostRunRows = size_t{1} << 16;

/// The pixels of a cell that a paint may read: a span of its columns over runs of its rows. A shifted pixel takes of
/// its own and of the one before it, across and down, so a part holds the column and the row before each that the
/// paint places on its area. Pixels beyond the part are never read, as if they were transparent: a small object
/// painted with a large cell costs what it shows of it.
struct CellPart {
  /// Rows, or columns, from `start` to before `end`.
  struct Run {
    int start = 0;
    int end = 0;
  };
  int x0 = 0;
  int x1 = 0;
  std::vector<Run> rows;  ///< In order, apart.

  static CellPart Whole(const Tiling& tiling) { return {0, tiling.width, {{0, tiling.height}}}; }
};

/// Rows of one cell, each moved down and across by the fractions of a repeat's corner. Steps that are constant on the
/// device give only a few phases, so the rows are kept and each is shifted once. Every row of repeats comes back to
/// the same phases, so that once the store is full the rows in it serve as well as any: the others are shifted afresh
/// each time, into a spare row. So are the rows that only one row of repeats asks for.
class ShiftedRows {
 public:
  /// Shifts the rows of `part` of the cell.
  ShiftedRows(const Tiling& tiling, const CellPart& part);

  /// The pixels of the cell's part that are not transparent; many cells draw a small mark in a large box.
  const IntRect& Ink() const { return ink_; }
  /// How many pixels of each shifted row are the cell's: the ink's columns and the pixel after them, into which they
  /// spill.
  size_t Length() const { return ink_.Width() + 1; }
  /// How many pixels each shifted row holds: after its length, transparent ones up to a whole batch, since rows are
  /// shifted a batch at a time.
  size_t Stride() const { return (Length() + kBatch - 1) / kBatch * kBatch; }

  /// Row `v` of the cell, moved by the fractions of `down` and `across`, from the ink's first column to the pixel
  /// after its last, and transparent pixels after those up to its stride. A row shifted afresh goes into the spare row
  /// for `slot`, valid until the next call for that slot.
  const Pixel* Row(int v, const CellShift& down, const CellShift& across, size_t slot);

  /// Starts the repeats on one row of the area that lie on one row of repeats, which places row `v` of the cell there,
  /// moved by `down`, and has `phases` shifts across. `shared` says whether another row of repeats shifts down alike:
  /// rows that no other asks for are shifted into the spare rows and not kept.
  void StartRow(int v, const CellShift& down, size_t phases, bool shared);

  /// Whether the rows shifted for the row StartRow began are kept. Those that are not, and that only one repeat asks
  /// for, are best shifted across from Down as they are stamped.
  bool Keeps() const { return keep_; }
  /// The row StartRow began, moved down: from the pixel before the ink's first column, over a stride more.
  const Pixel* Down();

  /// Row for the repeats of the row StartRow began that share their shift across, which is the row's `phase`-th: the
  /// row is found once for all of them.
  const Pixel* InPhase(const CellShift& across, size_t phase) {
    if (run_rows_ && run_rows_[phase]) return run_rows_[phase];  // Most rows, once every phase has been asked for.
    if (!in_phase_[phase]) in_phase_[phase] = ShiftAcross(across, phase);
    return in_phase_[phase];
  }

 private:
  const Pixel* ShiftAcross(const CellShift& across, size_t phase);
  Pixel* RoomFor(uint64_t key, size_t slot);
  const Pixel* DownRow(int v, const CellShift& down);
  void ShiftDown(int v, const CellShift& down, Pixel* out);
  bool AsItIs(int v, const CellShift& down) const;
  uint64_t DownKey(int v, const CellShift& down) const;
  const Pixel* InkOfRow(int v);

  const Tiling& tiling_;
  IntRect ink_;
  /// For each row of the cell, the first of the run of equal rows it is in; rows beyond the part are runs of their own.
  std::vector<int> run_starts_;
  std::vector<Pixel> blank_;       ///< A transparent row as wide as the ink, once a row beyond the cell is asked for.
  RowStore moved_down_;            ///< Rows of the cell shifted down.
  RowStore shifted_;               ///< Rows of the cell shifted down and across.
  std::vector<Pixel> spare_down_;  ///< A row shifted down that is not kept.
  std::vector<Pixel> spare_;       ///< Rows shifted that are not kept, one for each phase.
  std::vector<const Pixel*> in_phase_;  ///< The shifted rows of the row StartRow began, by phase.
  int v_ = 0;                           ///< Of the row StartRow began: the cell's row,
  CellShift down_{0, 1, 1};             ///< its shift down,
  uint64_t down_key_ = 0;               ///< the key of that row shifted down,
  bool keep_ = false;                   ///< whether the rows shifted for it are kept,
  const Pixel* down_row_ = nullptr;     ///< and that row shifted down, once a row shifted across needs it.
  /// The kept rows of the runs of equal rows, which come out of a shift down as they went in: for each first row of a
  /// run, one for each phase across. Null until kept.
  std::vector<const Pixel*> rows_of_runs_;
  const Pixel** run_rows_ = nullptr;  ///< Those of the row StartRow began, when it is in a run and the table small.
};

}  // namespace veldomark::raster
