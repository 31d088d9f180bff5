#include "renderer/shapes/mask_scanner.h"

#include <agg_rasterizer_scanline_aa.h>

#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "renderer/shapes/polygon_shape.h"

namespace veldomark::raster {
namespace {

/// One of AGG's cells, of a kind that its rasterizer leaves in any order along a row.
struct UnorderedCell : agg::cell_aa {};

}  // namespace
}  // namespace veldomark::raster

namespace agg {

/// The cells of a row are summed up by column, for which their order is of no account.
template <>
inline void qsort_cells<veldomark::raster::UnorderedCell>(veldomark::raster::UnorderedCell** /*start*/,
                                                          unsigned /*num*/) {}

}  // namespace agg

namespace veldomark::raster {

/// Works relative to the corner of the limit, as PolygonShape does, with the same pieces of AGG.
struct MaskScanner::Cells {
  agg::rasterizer_cells_aa<UnorderedCell> cells{kMostCellBlocks};
  agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> coverage;  ///< Its coverage of an area, non-zero.
  /// The sums of the cells of the row at hand, by column from the leftmost cell: zeros between rows.
  std::vector<int> covers;
  std::vector<int> areas;

  /// The first and the last column that hold a cell of a row.
  struct Columns {
    int first;
    int last;
  };

  /// Adds up the `count` cells of the row by column.
  [[gnu::always_inline]] Columns SumRow(unsigned row, unsigned count) {
    Columns columns{INT_MAX, INT_MIN};
    const UnorderedCell* const* cell = cells.scanline_cells(row);
    for (const UnorderedCell* const* end = cell + count; cell != end; ++cell) {
      const int column = (*cell)->x - cells.min_x();
      covers[column] += (*cell)->cover;
      areas[column] += (*cell)->area;
      columns.first = std::min(columns.first, column);
      columns.last = std::max(columns.last, column);
    }
    return columns;
  }

  /// Writes the coverage of the columns [start, end) of the row summed up, the first of them to `cover`, and leaves
  /// every sum at zero for the next row.
  [[gnu::always_inline]] void SweepRow(Columns summed, int start, int end, uint8_t* cover) {
    // As AGG's sweep: a pixel is covered by the area of its own cells under the cover of all those before it, and
    // nothing shows after the last cell but that cell's own area.
    int* const cover_sums = covers.data();  // Held apart, since a byte written might be any of theirs.
    int* const area_sums = areas.data();
    int sum = 0;
    const auto take = [&](int column) {
      sum += std::exchange(cover_sums[column], 0);
      return (sum << (agg::poly_subpixel_shift + 1)) - std::exchange(area_sums[column], 0);
    };
    const auto put = [&](int column, int area) {
      cover[column - start] = static_cast<uint8_t>(coverage.calculate_alpha(area));
    };
    const int last = summed.last;
    int column = summed.first;
    for (; column < std::min(last, start); ++column) take(column);
    for (; column < std::min(last, end); ++column) put(column, take(column));
    for (; column < last; ++column) take(column);
    const bool has_area = area_sums[last] != 0;
    const int area = take(last);
    if (has_area && last >= start && last < end) put(last, area);
  }
};

std::unique_ptr<MaskScanner::Cells>& MaskScanner::SpareCells() {
  thread_local std::unique_ptr<Cells> spare;
  return spare;
}

MaskScanner::MaskScanner(const IntRect& limit) : limit_(limit), cells_(std::move(SpareCells())) {
  if (!cells_) cells_ = std::make_unique<Cells>();
  cells_->cells.reset();
}

MaskScanner::~MaskScanner() { SpareCells() = std::move(cells_); }

void MaskScanner::Polyline(std::span<const Point> points, bool /*closed*/) {
  // Each point in AGG's fixed point, as its unclipped scanner takes it, once.
  using Fixed = agg::rasterizer_sl_clip_dbl::conv_type;
  const auto x_of = [&](Point p) { return Fixed::xi(p.x - limit_.x0); };
  const auto y_of = [&](Point p) { return Fixed::yi(p.y - limit_.y0); };
  auto& cells = cells_->cells;
  const int start_x = x_of(points[0]);
  const int start_y = y_of(points[0]);
  int x = start_x;
  int y = start_y;
  for (const Point p : points.subspan(1)) {
    const int next_x = x_of(p);
    const int next_y = y_of(p);
    cells.line(x, y, next_x, next_y);
    x = next_x;
    y = next_y;
  }
  cells.line(x, y, start_x, start_y);
}

IntRect MaskScanner::Bounds() const { return BoundsOfCells(cells_->cells, limit_); }

void MaskScanner::Render(const IntRect& box, uint8_t* cover, int stride) {
  auto& cells = cells_->cells;
  cells.sort_cells();  // Only into rows.
  if (cells.total_cells() == 0) {
    for (int y = box.y0; y < box.y1; ++y, cover += stride) std::memset(cover, 0, stride);
    return;
  }
  // Columns from the leftmost cell; the box lies within the cells' bounds.
  const size_t columns = cells.max_x() - cells.min_x() + 1;
  if (cells_->covers.size() < columns) {
    cells_->covers.resize(columns);
    cells_->areas.resize(columns);
  }
  const int box_start = box.x0 - limit_.x0 - cells.min_x();
  const int box_end = box_start + box.Width();
  for (int y = box.y0; y < box.y1; ++y, cover += stride) {
    std::memset(cover, 0, stride);
    const unsigned row = y - limit_.y0;
    if (const unsigned count = cells.scanline_num_cells(row); count > 0) {
      cells_->SweepRow(cells_->SumRow(row, count), box_start, box_end, cover);
    }
  }
}

}  // namespace veldomark::raster
