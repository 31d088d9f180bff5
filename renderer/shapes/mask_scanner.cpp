#include "renderer/shapes/mask_scanner.h"

#include <agg_rasterizer_scanline_aa.h>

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

/// Works relative to the corner of the limit, as PolygonShape does, through the same pieces of AGG.
struct MaskScanner::Cells {
  agg::rasterizer_sl_clip_dbl clipper;  ///< Which clips nothing: it turns coordinates into AGG's fixed point.
  agg::rasterizer_cells_aa<UnorderedCell> cells{kMostCellBlocks};
  agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> coverage;  ///< Its coverage of an area, non-zero.
  /// The sums of the cells of the row at hand, by column from the leftmost cell: zeros between rows.
  std::vector<int> covers;
  std::vector<int> areas;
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
  auto& [clipper, cells, coverage, covers, areas] = *cells_;
  const Point start{points[0].x - limit_.x0, points[0].y - limit_.y0};
  clipper.move_to(start.x, start.y);
  for (const Point p : points.subspan(1)) clipper.line_to(cells, p.x - limit_.x0, p.y - limit_.y0);
  clipper.line_to(cells, start.x, start.y);
}

IntRect MaskScanner::Bounds() const {
  const auto& cells = cells_->cells;
  if (cells.max_x() < cells.min_x()) return {};
  const IntRect touched{cells.min_x(), cells.min_y(), cells.max_x() + 1, cells.max_y() + 1};
  return Common(Moved(touched, limit_.x0, limit_.y0), limit_);
}

void MaskScanner::Render(const IntRect& box, uint8_t* cover, int stride) {
  auto& [clipper, cells, coverage, covers, areas] = *cells_;
  const int width = box.Width();
  cells.sort_cells();  // Only into rows.
  if (cells.total_cells() == 0) {
    for (int y = box.y0; y < box.y1; ++y, cover += stride) std::memset(cover, 0, stride);
    return;
  }
  // Columns relative to the leftmost cell; the box lies within the cells' bounds.
  const int columns = cells.max_x() - cells.min_x() + 1;
  const int first = box.x0 - limit_.x0 - cells.min_x();
  const int last = first + width;
  if (covers.size() < static_cast<size_t>(columns)) {
    covers.resize(columns);
    areas.resize(columns);
  }
  int* const cover_sums = covers.data();
  int* const area_sums = areas.data();
  for (int y = box.y0; y < box.y1; ++y, cover += stride) {
    const unsigned row = y - limit_.y0;
    const UnorderedCell* const* cell = cells.scanline_cells(row);
    for (unsigned count = cells.scanline_num_cells(row); count > 0; --count, ++cell) {
      const int column = (*cell)->x - cells.min_x();
      cover_sums[column] += (*cell)->cover;
      area_sums[column] += (*cell)->area;
    }
    // As AGG's sweep: each pixel is covered by the area of its own cells, under the cover of all those up to it.
    int sum = 0;
    const auto take = [&](int column) {
      sum += std::exchange(cover_sums[column], 0);
      return (sum << (agg::poly_subpixel_shift + 1)) - std::exchange(area_sums[column], 0);
    };
    int column = 0;
    for (; column < first; ++column) take(column);
    for (; column < last; ++column)
      cover[column - first] = static_cast<uint8_t>(coverage.calculate_alpha(take(column)));
    for (; column < columns; ++column) take(column);
    std::memset(cover + width, 0, stride - width);
  }
}

}  // namespace veldomark::raster
