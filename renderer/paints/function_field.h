// The colours of a function-based shading (type 1), as the pixels of a run ask for them.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "renderer/paints/shading.h"

namespace veldomark::raster {

/// Where the lines of a grid lie along one axis of the domain.
struct GridAxis {
  GridAxis() = default;
  GridAxis(double low, double high, int lines);

  double low = 0;
  double size = 1;  ///< Of the domain's side.
  /// 1 / size where multiplying by it gives what dividing by size gives, to the bit: where size is a power of two
  /// whose inverse is a normal number, since the exact quotient is then the same and each is rounded once. Else 0.
  /// A domain's side is most often 1.
  double inverse = 0;
  int lines = 1;
};

/// The function sampled at the centres of a grid of at most 512 by 512 cells over the domain. A cell is sampled
/// when a pixel first lies in it, so that only the part of the grid that is drawn costs anything.
class FunctionField {
 public:
  FunctionField(const Shading& shading, const Matrix& to_device);

  /// The colours of `count` points of the shading's space, from `start` by `step`.
  void Row(Point start, Point step, int count, Pixel* storage);

 private:
  /// No colour is transparent, nor this mark of a cell to be sampled.
  static constexpr Pixel kWanted = 1;

  struct ColumnRun {
    double start = std::nan("");
    double step = std::nan("");
    std::vector<int> columns;
    std::vector<int> distinct;  ///< The columns in the grid, each once: they rise or fall along the run.
    int row = -1;               ///< Of an upright shading, the row of the grid that `pixels` were last drawn from.
    std::vector<Pixel> pixels;
  };
  /// A run that crosses rows of the grid.
  void TurnedRow(Point start, Point step, int count, Pixel* storage);
  ColumnRun& Columns(double start, double step, int count);
  /// Notes a cell to sample once, unless it has its colour or is noted already.
  void Want(int row, int column);
  /// Want for the cell of each of the first `waiting_pixels` pixels of `waiting_`.
  void WantCellsOf(int waiting_pixels);
  /// A run of `count` pixels wants as many cells at most.
  void MakeRoomToWant(int count);
  /// Samples the cells wanted, all in one call: the function is far cheaper asked for many points at once.
  void SampleWanted();

  const Shading& shading_;
  int columns_;
  int rows_;
  std::vector<Pixel> colors_;
  std::vector<double> column_inputs_;  ///< The first input at the centre of each column, and the second of each row.
  std::vector<double> row_inputs_;
  GridAxis across_;
  GridAxis up_;
  std::array<ColumnRun, 4> column_runs_;
  size_t next_column_run_ = 0;
  std::vector<int> cells_;       ///< Under each pixel of a turned run.
  std::vector<int> rows_found_;  ///< And the row of each.
  std::vector<int> waiting_;     ///< The pixels of the run whose cells are sampled once the run has asked for all.
  std::vector<size_t> wanted_;   ///< The cells that the run wants, their first wanted_count_ entries.
  std::vector<double> inputs_;   ///< And the two inputs of each.
  std::vector<Pixel> sampled_;
  size_t wanted_count_ = 0;
};

}  // namespace veldomark::raster
