#include "renderer/paints/function_field.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace veldomark::raster {
namespace {

using Doubles = double __attribute__((vector_size(4 * sizeof(double))));
using Ints = int32_t __attribute__((vector_size(4 * sizeof(int32_t))));

/// The line of the grid under a share of the domain's side, or -1 outside it: of one pixel, or of a vector of them.
template <typename Lines, typename Shares, typename Convert>
Lines LineOf(const Shares& share, int lines, Convert convert) {
  const auto inside = (share >= 0) & (share <= 1);
  const Lines line = convert(inside ? share * lines : Shares{});
  const Lines last = lines - 1 + Lines{};
  return convert(inside) ? (line < last ? line : last) : -1 + Lines{};
}

/// The share of an axis's side at each of four points, or at one.
template <typename Shares>
[[gnu::always_inline]] inline void ShareOf(const GridAxis& axis, const Shares& at, Shares& share) {
  share = axis.inverse != 0 ? (at - axis.low) * axis.inverse : (at - axis.low) / axis.size;
}

/// Along one axis of the domain, the line of the grid under each pixel of a run: four pixels at a time, with the
/// arithmetic of a test of each point in turn.
VECTORISED void FindLines(double start, double step, const GridAxis& axis, int count, int* found) {
  const auto to_ints = [](const auto& v) { return __builtin_convertvector(v, Ints); };
  const auto to_int = [](const auto& v) { return static_cast<int>(v); };
  const GridAxis along = axis;
  int i = 0;
  for (constexpr Doubles kLanes{0, 1, 2, 3}; i + 4 <= count; i += 4) {
    Doubles shares;
    ShareOf(along, start + step * (kLanes + i), shares);
    const Ints lines_found = LineOf<Ints>(shares, along.lines, to_ints);
    std::memcpy(found + i, &lines_found, sizeof lines_found);
  }
  for (; i < count; ++i) {
    double share;
    ShareOf(along, start + step * i, share);
    found[i] = LineOf<int>(share, along.lines, to_int);
  }
}

/// LineOf for four pixels, as doubles: the line, or -1 outside the domain's side. The share is tested and limited
/// before it is converted, which gives the same integers in fewer steps: below the last line's end, the share and
/// the line are limited alike.
[[gnu::always_inline]] inline void LinesOf(const Doubles& share, const GridAxis& axis, Doubles& lines) {
  const auto inside = (share >= 0) & (share <= 1);
  const Doubles position = share * axis.lines;
  const Doubles last = Doubles{} + (axis.lines - 1);
  lines = inside ? (position < last ? position : last) : Doubles{} - 1;
}

/// The cell under each pixel of a run, row by row, or -1 outside the grid, and the cell's row: FindLines along both
/// axes, four pixels at a time, with the same arithmetic.
VECTORISED void FindCells(const GridAxis& across, const GridAxis& up, Point start, Point step, int count, int* cells,
                          int* rows) {
  const auto to_int = [](const auto& v) { return static_cast<int>(v); };
  const GridAxis x_axis = across, y_axis = up;
  int i = 0;
  for (constexpr Doubles kLanes{0, 1, 2, 3}; i + 4 <= count; i += 4) {
    const Doubles lanes = kLanes + i;
    Doubles x_shares, y_shares, column_lines, row_lines;
    ShareOf(x_axis, start.x + step.x * lanes, x_shares);
    ShareOf(y_axis, start.y + step.y * lanes, y_shares);
    LinesOf(x_shares, x_axis, column_lines);
    LinesOf(y_shares, y_axis, row_lines);
    const Ints column = __builtin_convertvector(column_lines, Ints);
    const Ints row = __builtin_convertvector(row_lines, Ints);
    const Ints found = (column | row) < 0 ? -1 + Ints{} : row * x_axis.lines + column;
    std::memcpy(cells + i, &found, sizeof found);
    std::memcpy(rows + i, &row, sizeof row);
  }
  for (; i < count; ++i) {
    double x_share, y_share;
    ShareOf(x_axis, start.x + step.x * i, x_share);
    ShareOf(y_axis, start.y + step.y * i, y_share);
    const int column = LineOf<int>(x_share, x_axis.lines, to_int);
    const int row = LineOf<int>(y_share, y_axis.lines, to_int);
    cells[i] = column < 0 || row < 0 ? -1 : row * x_axis.lines + column;
    rows[i] = row;
  }
}

/// The colour of each pixel's column of one row of the grid, or transparent outside it, four at a time.
VECTORISED void GatherColors(const Pixel* row_colors, const int* columns, int count, Pixel* storage) {
  using Pixels = uint32_t __attribute__((vector_size(4 * sizeof(uint32_t))));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    Ints column;
    std::memcpy(&column, columns + i, sizeof column);
    const Ints inside = column >= 0;
    const Ints at = inside ? column : Ints{};
    const Pixels found = {row_colors[at[0]], row_colors[at[1]], row_colors[at[2]], row_colors[at[3]]};
    const Pixels taken = inside ? found : Pixels{};
    std::memcpy(storage + i, &taken, sizeof taken);
  }
  for (; i < count; ++i) storage[i] = columns[i] < 0 ? kTransparent : row_colors[columns[i]];
}

/// The colour of each pixel's cell, four at a time, transparent outside the grid; the pixels over a cell that has
/// no colour yet are listed in `waiting`, and their number returned.
VECTORISED int TakeColors(const Pixel* colors, const int* cells, int count, Pixel* storage, int* waiting) {
  using Pixels = uint32_t __attribute__((vector_size(4 * sizeof(uint32_t))));
  constexpr Pixel kLastUnsampled = 1;  // No colour is transparent, nor the mark of a cell wanted.
  int waiting_count = 0;
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    Ints cell;
    std::memcpy(&cell, cells + i, sizeof cell);
    const Ints inside = cell >= 0;
    if (!(inside[0] | inside[1] | inside[2] | inside[3])) {  // Beside the grid, as a turned run's ends are.
      std::memset(storage + i, 0, sizeof(Pixels));           // kTransparent in each.
      continue;
    }
    const Ints at = inside ? cell : Ints{};
    const Pixels found = {colors[at[0]], colors[at[1]], colors[at[2]], colors[at[3]]};
    const Pixels taken = inside ? found : Pixels{};
    std::memcpy(storage + i, &taken, sizeof taken);
    const Ints unsampled = inside & (found <= kLastUnsampled);
    if (unsampled[0] | unsampled[1] | unsampled[2] | unsampled[3]) {
      for (int lane = 0; lane < 4; ++lane) {  // Listed without a branch: at low resolutions most pixels wait.
        waiting[waiting_count] = i + lane;
        waiting_count -= unsampled[lane];  // -1 where the lane waits.
      }
    }
  }
  for (; i < count; ++i) {
    storage[i] = cells[i] < 0 ? kTransparent : colors[cells[i]];
    if (cells[i] >= 0 && storage[i] <= kLastUnsampled) waiting[waiting_count++] = i;
  }
  return waiting_count;
}

}  // namespace

GridAxis::GridAxis(double low, double high, int lines) : low(low), size(high - low), lines(lines) {
  constexpr int kLargestExponent = 1000;
  int exponent = 0;
  if (std::isfinite(size) && std::abs(std::frexp(size, &exponent)) == 0.5 && std::abs(exponent) < kLargestExponent)
    inverse = 1 / size;
}

FunctionField::FunctionField(const Shading& shading, const Matrix& to_device) : shading_(shading) {
  constexpr double kMostSamples = 512;
  const auto& domain = shading.domain;
  columns_ = Ceil(Limit(Length(to_device.ApplyLinear({domain[1] - domain[0], 0})), 1, kMostSamples));
  rows_ = Ceil(Limit(Length(to_device.ApplyLinear({0, domain[3] - domain[2]})), 1, kMostSamples));
  colors_.resize(static_cast<size_t>(columns_) * rows_);
  for (int column = 0; column < columns_; ++column) {
    column_inputs_.push_back(domain[0] + (column + 0.5) / columns_ * (domain[1] - domain[0]));
  }
  for (int row = 0; row < rows_; ++row)
    row_inputs_.push_back(domain[2] + (row + 0.5) / rows_ * (domain[3] - domain[2]));
  across_ = {domain[0], domain[1], columns_};
  up_ = {domain[2], domain[3], rows_};
}

void FunctionField::Row(Point start, Point step, int count, Pixel* storage) {
  if (step.y != 0) return TurnedRow(start, step, count, storage);
  ColumnRun& run = Columns(start.x, step.x, count);
  const int* columns = run.columns.data();
  // Upright: one row of the grid, and the same columns as the run above.
  int row = -1;
  FindLines(start.y, step.y, up_, 1, &row);
  if (row < 0) return FillPixels(storage, count, kTransparent);
  if (row == run.row) {  // Each row of the grid lies under several runs of pixels, that start alike.
    std::ranges::copy(run.pixels, storage);
    return;
  }
  MakeRoomToWant(static_cast<int>(run.distinct.size()));
  for (const int column : run.distinct) Want(row, column);
  SampleWanted();
  GatherColors(colors_.data() + static_cast<size_t>(row) * columns_, columns, count, storage);
  run.row = row;
  run.pixels.assign(storage, storage + count);
}

// A pixel over a cell that has its colour takes it at once; the others wait for the cells to be sampled.
void FunctionField::TurnedRow(Point start, Point step, int count, Pixel* storage) {
  cells_.resize(std::max<size_t>(cells_.size(), count));
  rows_found_.resize(std::max<size_t>(rows_found_.size(), count));
  waiting_.resize(std::max<size_t>(waiting_.size(), count));
  FindCells(across_, up_, start, step, count, cells_.data(), rows_found_.data());
  const int waiting = TakeColors(colors_.data(), cells_.data(), count, storage, waiting_.data());
  if (waiting == 0) return;
  MakeRoomToWant(waiting);
  WantCellsOf(waiting);
  SampleWanted();
  const Pixel* colors = colors_.data();
  const int* cells = cells_.data();
  for (int k = 0; k < waiting; ++k) storage[waiting_[k]] = colors[cells[waiting_[k]]];
}

// Want for each waiting pixel, with the arrays and the count held apart from the members, which the compiler must
// otherwise read again after each store.
void FunctionField::WantCellsOf(int waiting_pixels) {
  Pixel* colors = colors_.data();
  const int *cells = cells_.data(), *rows = rows_found_.data(), *waiting = waiting_.data();
  const double *column_inputs = column_inputs_.data(), *row_inputs = row_inputs_.data();
  size_t* wanted = wanted_.data();
  double* inputs = inputs_.data();
  const int columns = columns_;
  size_t count = wanted_count_;
  for (int k = 0; k < waiting_pixels; ++k) {
    const int pixel = waiting[k], cell = cells[pixel];
    if (colors[cell] != kTransparent) continue;  // Wanted already by a pixel before it.
    colors[cell] = kWanted;
    const int row = rows[pixel];
    wanted[count] = static_cast<size_t>(cell);
    inputs[2 * count] = column_inputs[cell - row * columns];
    inputs[2 * count + 1] = row_inputs[row];
    ++count;
  }
  wanted_count_ = count;
}

FunctionField::ColumnRun& FunctionField::Columns(double start, double step, int count) {
  const auto same = [&](const ColumnRun& run) {
    return run.start == start && run.step == step && static_cast<int>(run.columns.size()) == count;
  };
  if (const auto found = std::ranges::find_if(column_runs_, same); found != column_runs_.end()) return *found;
  ColumnRun& run = column_runs_[next_column_run_++ % column_runs_.size()];
  run.row = -1;
  run.columns.resize(count);
  FindLines(start, step, across_, count, run.columns.data());
  run.distinct.clear();
  for (const int column : run.columns) {
    if (column >= 0 && (run.distinct.empty() || run.distinct.back() != column)) run.distinct.push_back(column);
  }
  run.start = start;
  run.step = step;
  return run;
}

void FunctionField::Want(int row, int column) {
  const size_t cell = static_cast<size_t>(row) * columns_ + column;
  if (colors_[cell] != kTransparent) [[likely]]
    return;
  colors_[cell] = kWanted;
  wanted_[wanted_count_] = cell;
  inputs_[2 * wanted_count_] = column_inputs_[column];
  inputs_[2 * wanted_count_ + 1] = row_inputs_[row];
  ++wanted_count_;
}

void FunctionField::MakeRoomToWant(int count) {
  if (wanted_.size() < static_cast<size_t>(count)) {
    wanted_.resize(count);
    inputs_.resize(2 * static_cast<size_t>(count));
    sampled_.resize(count);
  }
  wanted_count_ = 0;
}

void FunctionField::SampleWanted() {
  if (wanted_count_ == 0) return;
  shading_.color({inputs_.data(), 2 * wanted_count_}, 2, {sampled_.data(), wanted_count_});
  for (size_t i = 0; i < wanted_count_; ++i) colors_[wanted_[i]] = sampled_[i];
}

}  // namespace veldomark::raster
