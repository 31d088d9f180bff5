#include "renderer/paints/function_field.h"

#include <algorithm>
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

/// Along one axis of the domain, the line of the grid under each pixel of a run: four pixels at a time, with the
/// arithmetic of a test of each point in turn.
VECTORISED void FindLines(double start, double step, double low, double size, int lines, int count, int* found) {
  const auto to_ints = [](const auto& v) { return __builtin_convertvector(v, Ints); };
  const auto to_int = [](const auto& v) { return static_cast<int>(v); };
  int i = 0;
  for (constexpr Doubles kLanes{0, 1, 2, 3}; i + 4 <= count; i += 4) {
    const Doubles shares = (start + step * (kLanes + i) - low) / size;
    const Ints lines_found = LineOf<Ints>(shares, lines, to_ints);
    std::memcpy(found + i, &lines_found, sizeof lines_found);
  }
  for (; i < count; ++i) found[i] = LineOf<int>((start + step * i - low) / size, lines, to_int);
}

}  // namespace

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
}

void FunctionField::Row(Point start, Point step, int count, Pixel* storage) {
  const auto& domain = shading_.domain;
  ColumnRun& run = Columns(start.x, step.x, count);
  const int* columns = run.columns.data();
  if (step.y == 0) {  // Upright: one row of the grid, and the same columns as the run above.
    int row = -1;
    FindLines(start.y, step.y, domain[2], domain[3] - domain[2], rows_, 1, &row);
    if (row < 0) return FillPixels(storage, count, kTransparent);
    if (row == run.row) {  // Each row of the grid lies under several runs of pixels, that start alike.
      std::ranges::copy(run.pixels, storage);
      return;
    }
    MakeRoomToWant(count);
    for (int i = 0; i < count; ++i) {
      if (columns[i] >= 0) Want(row, columns[i]);
    }
    SampleWanted();
    const Pixel* colors = colors_.data() + static_cast<size_t>(row) * columns_;
    for (int i = 0; i < count; ++i) storage[i] = columns[i] < 0 ? kTransparent : colors[columns[i]];
    run.row = row;
    run.pixels.assign(storage, storage + count);
    return;
  }
  rows_found_.resize(std::max<size_t>(rows_found_.size(), count));
  FindLines(start.y, step.y, domain[2], domain[3] - domain[2], rows_, count, rows_found_.data());
  const int* rows = rows_found_.data();
  // A pixel over a cell that has its colour takes it at once; the others wait for the cells to be sampled.
  pending_.resize(std::max<size_t>(pending_.size(), count));
  size_t pending = 0;
  MakeRoomToWant(count);
  for (int i = 0; i < count; ++i) {
    if (columns[i] < 0 || rows[i] < 0) {
      storage[i] = kTransparent;
      continue;
    }
    const size_t cell = static_cast<size_t>(rows[i]) * columns_ + columns[i];
    if (const Pixel color = colors_[cell]; color != kTransparent && color != kWanted) {
      storage[i] = color;
      continue;
    }
    Want(rows[i], columns[i]);
    pending_[pending++] = {i, cell};
  }
  SampleWanted();
  for (size_t k = 0; k < pending; ++k) storage[pending_[k].pixel] = colors_[pending_[k].cell];
}

FunctionField::ColumnRun& FunctionField::Columns(double start, double step, int count) {
  const auto same = [&](const ColumnRun& run) {
    return run.start == start && run.step == step && static_cast<int>(run.columns.size()) == count;
  };
  if (const auto found = std::ranges::find_if(column_runs_, same); found != column_runs_.end()) return *found;
  ColumnRun& run = column_runs_[next_column_run_++ % column_runs_.size()];
  run.row = -1;
  run.columns.resize(count);
  FindLines(start, step, shading_.domain[0], shading_.domain[1] - shading_.domain[0], columns_, count,
            run.columns.data());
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
