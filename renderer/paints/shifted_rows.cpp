#include "renderer/paints/shifted_rows.h"

#include <algorithm>
#include <numeric>

namespace veldomark::raster {
namespace {

/// The ink of `part` of the cell.
IntRect InkOf(const Tiling& tiling, const CellPart& part) {
  IntRect ink;
  for (const CellPart::Run& run : part.rows) {
    for (int y = run.start; y < run.end; ++y) {
      const Pixel* row = tiling.cell + static_cast<size_t>(y) * tiling.width;
      int x0 = part.x0;
      while (x0 < part.x1 && row[x0] == kTransparent) ++x0;
      if (x0 >= part.x1) continue;
      int x1 = part.x1;
      while (row[x1 - 1] == kTransparent) --x1;
      ink = Enclose(ink, {x0, y, x1, y + 1});
    }
  }
  return ink;
}

/// For each row of the cell, the first of the run of equal rows that it belongs to. Only the ink is compared, since
/// all else is transparent or never read; rows outside it, which no key asks for, are runs of their own, and so is the
/// first row of each run of the part, since the row before it is never read.
std::vector<int> RunStarts(const Tiling& tiling, const IntRect& ink, const CellPart& part) {
  std::vector<int> starts(tiling.height);
  std::iota(starts.begin(), starts.end(), 0);
  const auto width = static_cast<size_t>(tiling.width);
  for (const CellPart::Run& run : part.rows) {
    for (int y = std::max(run.start, ink.y0) + 1; y < std::min(run.end, ink.y1); ++y) {
      const Pixel* row = tiling.cell + y * width + ink.x0;
      if (std::equal(row, row + ink.Width(), row - width)) starts[y] = starts[y - 1];
    }
  }
  return starts;
}

}  // namespace

ShiftedRows::ShiftedRows(const Tiling& tiling, const CellPart& part)
    : tiling_(tiling), ink_(InkOf(tiling, part)), run_starts_(RunStarts(tiling, ink_, part)) {}

const Pixel* ShiftedRows::Row(int v, const CellShift& down, const CellShift& across, size_t slot) {
  const uint64_t key = DownKey(v, down) | across.Phase();
  if (const Pixel* found = shifted_.Find(key)) return found;
  Pixel* out = RoomFor(key, slot);
  // From the pixel before the ink's first column: the first shifted pixel takes what that one spills.
  across.ApplyToRow(ink_.x0, DownRow(v, down), static_cast<int>(Stride()), out);
  return out;
}

void ShiftedRows::StartRow(int v, const CellShift& down, size_t phases, bool shared) {
  in_phase_.assign(phases, nullptr);
  if (spare_.size() < phases * Stride()) spare_.resize(phases * Stride());
  v_ = v;
  down_ = down;
  down_key_ = DownKey(v, down);
  // A row that comes out of the shift down as it went in stands for every row of its run, in every row of repeats.
  const bool as_it_is = AsItIs(v, down);
  keep_ = shared || as_it_is;
  down_row_ = nullptr;
  // Such rows are asked for again in every row of repeats, and are found in a plain table where it stays small.
  run_rows_ = nullptr;
  // The runs start on the ink's rows or on the row after them, into which the last spills.
  const auto run_count = static_cast<size_t>(ink_.Height()) + 1;
  if (as_it_is && run_count * phases <= kMostRunRows) {
    if (rows_of_runs_.empty()) rows_of_runs_.assign(run_count * phases, nullptr);
    run_rows_ = rows_of_runs_.data() + static_cast<size_t>(run_starts_[v] - ink_.y0) * phases;
  }
}

const Pixel* ShiftedRows::ShiftAcross(const CellShift& across, size_t phase) {
  Pixel* out = spare_.data() + phase * Stride();
  if (run_rows_) {
    if (const Pixel* found = run_rows_[phase]) return found;
    if (Pixel* kept = shifted_.Add(down_key_ | across.Phase(), Stride(), kMostShiftedPixels / 4 * 3)) {
      out = kept;
      run_rows_[phase] = kept;
    }
  } else if (keep_) {
    const uint64_t key = down_key_ | across.Phase();
    if (const Pixel* found = shifted_.Find(key)) return found;
    out = RoomFor(key, phase);
  }
  across.ApplyToRow(ink_.x0, Down(), static_cast<int>(Stride()), out);
  return out;
}

const Pixel* ShiftedRows::Down() {
  if (!down_row_) {
    if (keep_) {
      down_row_ = DownRow(v_, down_);
    } else {
      spare_down_.resize(Stride() + 1);
      ShiftDown(v_, down_, spare_down_.data());
      down_row_ = spare_down_.data();
    }
  }
  return down_row_;
}

/// Room in the store for the row under `key`, which it lacks; once the store is full, the spare row for `slot`.
Pixel* ShiftedRows::RoomFor(uint64_t key, size_t slot) {
  // The pixels past the length come out transparent: beyond the ink and its spill, the cell is transparent.
  const size_t length = Stride();
  if (Pixel* out = shifted_.Add(key, length, kMostShiftedPixels / 4 * 3)) return out;
  if (spare_.empty()) {
    spare_.resize(std::max<size_t>(in_phase_.size(), 1) * length);
    std::ranges::fill(in_phase_, nullptr);  // What the row found before may have been a spare row.
  }
  return spare_.data() + slot * length;
}

/// Row `v` of the cell moved by `down`, from the pixel before the ink's first column over a stride more: many rows
/// shifted across start from the same row shifted down.
const Pixel* ShiftedRows::DownRow(int v, const CellShift& down) {
  const size_t length = Stride() + 1;
  const uint64_t key = DownKey(v, down);
  if (const Pixel* found = moved_down_.Find(key)) return found;
  Pixel* out = moved_down_.Add(key, length, kMostShiftedPixels / 4);
  if (!out) {
    spare_down_.resize(length);
    out = spare_down_.data();
  }
  ShiftDown(v, down, out);
  return out;
}

/// Row `v` of the cell moved by `down`, into the stride and one pixel of `out`. Beyond the ink's columns, and the
/// pixel before them, every pixel is transparent and stays so.
void ShiftedRows::ShiftDown(int v, const CellShift& down, Pixel* out) {
  const int width = ink_.Width();
  out[0] = kTransparent;
  down.ApplyAlong(v, InkOfRow(v), InkOfRow(v - 1), width, out + 1);
  std::fill(out + 1 + width, out + Stride() + 1, kTransparent);
}

/// The pixels of row `v` of the cell in the ink's columns; transparent ones for a row beyond the cell.
const Pixel* ShiftedRows::InkOfRow(int v) {
  if (v < 0 || v >= tiling_.height) {
    blank_.resize(ink_.Width());
    return blank_.data();
  }
  return tiling_.cell + static_cast<size_t>(v) * tiling_.width + ink_.x0;
}

/// Whether row `v` comes out of a shift down as it went in: rows that equal the row before them, and rows shifted by
/// nothing.
bool ShiftedRows::AsItIs(int v, const CellShift& down) const {
  return v < tiling_.height &&
         (!down.Moves() || (v > 0 && v + 1 < tiling_.height && run_starts_[v] == run_starts_[v - 1]));
}

/// Which row DownRow gives: rows that come out of a shift down as they went in share the shifted rows of the first
/// row of their run. The low 16 bits are free for the phase across.
uint64_t ShiftedRows::DownKey(int v, const CellShift& down) const {
  const bool as_it_is = AsItIs(v, down);
  const auto row = static_cast<uint32_t>(as_it_is ? run_starts_[v] : v);
  return uint64_t{row} << 32 | (as_it_is ? 0 : down.Phase()) << 16;
}

}  // namespace veldomark::raster
