#include "engine/render/surface/cell_bands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/system/numbers.h"

namespace veldomark {
namespace {

/// A picture of cells drawn in place, which may be as large as the page, is kept whole up to this many bytes. A larger
/// one is drawn and painted a band of rows at a time, each band within that many bytes but in no more bands than
/// this, since each band draws the cells again.
constexpr size_t kMostCellBandBytes = size_t{640} << 10;
constexpr int kMostCellBands = 3;

}  // namespace

int CellBandRows(const TileImage& cell) {
  const size_t row_bytes = static_cast<size_t>(cell.width) * sizeof(uint32_t);
  const auto bounded = static_cast<int>(std::min<size_t>(kMostCellBandBytes / row_bytes, INT_MAX));
  return std::max({bounded, (cell.height + kMostCellBands - 1) / kMostCellBands, 1});
}

RowRange RowsReached(const CanvasPath& path, bool stroke, const DrawingStyle& style) {
  class Extent final : public PathSink {
   public:
    void MoveTo(Point p) override { Add(p); }
    void LineTo(Point p) override { Add(p); }
    void CurveTo(Point a, Point b, Point end) override {  // A curve keeps within its control points.
      Add(a);
      Add(b);
      Add(end);
    }
    void Close() override {}

    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    bool finite = true;

   private:
    void Add(Point p) {
      finite = finite && std::isfinite(p.y);
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
  } extent;
  path.Replay(style.xform, extent);
  // A stroke reaches half its width from the path, a miter join up to its limit times that, a square cap the
  // diagonal of that square; the matrix stretches no length by more than the root of its elements' squares. Soft
  // edges, the thinnest lines and rules of no thickness stay within the pixels to spare.
  constexpr double kSpare = 3;
  const Matrix& m = style.xform;
  const double reach = stroke ? std::abs(style.line.width) / 2 * std::max(style.line.miter_limit, std::numbers::sqrt2) *
                                    std::sqrt(m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d)
                              : 0;
  const double top = std::floor(extent.low - reach - kSpare), bottom = std::ceil(extent.high + reach + kSpare);
  if (!extent.finite || !(top >= INT_MIN && top <= bottom && bottom <= INT_MAX)) return {};
  return {static_cast<int>(top), static_cast<int>(bottom)};
}

RowRange RowsPainted(const TileImage& cells, int top, int bottom) {
  const int first_row = ClampToInt(cells.bbox.y0);
  return {top == 0 ? INT_MIN : first_row + top, bottom == cells.height ? INT_MAX : first_row + bottom};
}

std::vector<int> BandsMet(const TileImage& cells, int rows, RowRange reached) {
  std::vector<int> tops;
  for (int top = 0; top < cells.height; top += rows) {
    if (reached.Meets(RowsPainted(cells, top, std::min(top + rows, cells.height)))) tops.push_back(top);
  }
  return tops;
}

}  // namespace veldomark
