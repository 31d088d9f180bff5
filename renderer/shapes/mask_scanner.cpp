#include "renderer/shapes/mask_scanner.h"

#include <agg_rasterizer_scanline_aa.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "renderer/pixel.h"

#if defined(HAS_AVX2_VERSIONS)
#include <immintrin.h>
#endif

namespace veldomark::raster {
namespace {

constexpr int kShift = agg::poly_subpixel_shift;
constexpr int kScale = agg::poly_subpixel_scale;
constexpr int kMask = agg::poly_subpixel_mask;

/// What the edges crossing a pixel add to it, in AGG's terms: the height that they cross it by, and twice the area
/// that they leave to their left, both in subpixels.
struct Cell {
  int cover;
  int area;
};

struct FixedPoint {
  int x;
  int y;
};

using Rasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;
constexpr int kAreaShift = 2 * kShift + 1 - Rasterizer::aa_shift;
constexpr int kFullCoverage = Rasterizer::aa_mask;

/// The coverage of a pixel by the non-zero rule, as AGG's rasterizer gives it with its gamma left as it is: from twice
/// the area covered, in subpixels.
uint8_t CoverageOf(int area) { return static_cast<uint8_t>(std::min(std::abs(area >> kAreaShift), kFullCoverage)); }

/// A quotient rounded down, and what remains of the dividend: never negative.
struct Division {
  int quotient;
  int remainder;
};

/// `dividend` over a positive `divisor`, rounded down, as AGG's rasterizer divides the steps of a line.
Division DivideDown(long long dividend, long long divisor) {
  Division result{static_cast<int>(dividend / divisor), static_cast<int>(dividend % divisor)};
  if (result.remainder < 0) {
    --result.quotient;
    result.remainder += static_cast<int>(divisor);
  }
  return result;
}

/// The steps of a line from one row or column to the next, as AGG's rasterizer takes them: each the quotient of a
/// whole row or column's step, or one more as the remainders add up.
class Steps {
 public:
  /// `step` is that of a whole row or column over `divisor`, and `mod` what remained of the first, partial one.
  Steps(Division step, int mod, int divisor)
      : lift_(step.quotient), rem_(step.remainder), mod_(mod - divisor), divisor_(divisor) {}

  int Next() {
    mod_ += rem_;
    if (mod_ < 0) return lift_;
    mod_ -= divisor_;
    return lift_ + 1;
  }

 private:
  int lift_;
  int rem_;
  int mod_;
  int divisor_;
};

/// Adds the cells that AGG's rasterizer gives lines, to the same sums, into a plane of `stride` cells a row. It holds
/// where the plane lies in values of its own, which the compiler keeps in registers: read from the scanner, they might
/// have been changed by any store to a cell.
class CellAdder {
 public:
  CellAdder(Cell* cells, int stride) : cells_(cells), stride_(stride) {}

  /// The line from (x1, y1) to (x2, y2), in AGG's fixed point. AGG's split of lines wider than 16384 pixels is never
  /// needed within a glyph's limit.
  void Line(int x1, int y1, int x2, int y2) {
    const int ey2 = y2 >> kShift;
    const int fy2 = y2 & kMask;
    int ey1 = y1 >> kShift;
    const int fy1 = y1 & kMask;
    if (ey1 == ey2) return Row(ey1, x1, fy1, x2, fy2);
    long long dx = static_cast<long long>(x2) - x1;
    long long dy = static_cast<long long>(y2) - y1;
    const int incr = dy < 0 ? -1 : 1;
    const int first = dy < 0 ? 0 : kScale;  // Where the line leaves each row it crosses.
    if (dx == 0) return Vertical(x1, ey1, fy1, ey2, fy2, incr, first);

    long long p = dy < 0 ? fy1 * dx : (kScale - fy1) * dx;
    dy = dy < 0 ? -dy : dy;
    const auto [delta, mod] = DivideDown(p, dy);
    int x_from = x1 + delta;
    Row(ey1, x1, fy1, x_from, first);
    ey1 += incr;
    if (ey1 != ey2) {
      Steps steps(DivideDown(kScale * dx, dy), mod, static_cast<int>(dy));
      for (; ey1 != ey2; ey1 += incr) {
        const int x_to = x_from + steps.Next();
        Row(ey1, x_from, kScale - first, x_to, first);
        x_from = x_to;
      }
    }
    Row(ey1, x_from, kScale - first, x2, fy2);
  }

 private:
  /// A vertical line through the rows from `ey1` to `ey2`, each but the ends crossed whole.
  void Vertical(int x, int ey1, int fy1, int ey2, int fy2, int incr, int first) {
    const int ex = x >> kShift;
    const int two_fx = (x - (ex << kShift)) << 1;
    int delta = first - fy1;
    Add(ex, ey1, delta, two_fx * delta);
    delta = first + first - kScale;
    const int area = two_fx * delta;
    for (ey1 += incr; ey1 != ey2; ey1 += incr) Add(ex, ey1, delta, area);
    delta = fy2 - kScale + first;
    Add(ex, ey2, delta, two_fx * delta);
  }

  /// The part of a line within row `ey`, from (x1, y1) to (x2, y2), its heights within the row.
  void Row(int ey, int x1, int y1, int x2, int y2) {
    if (y1 == y2) return;
    int ex1 = x1 >> kShift;
    const int ex2 = x2 >> kShift;
    const int fx1 = x1 & kMask;
    const int fx2 = x2 & kMask;
    if (ex1 == ex2) return Add(ex1, ey, y2 - y1, (fx1 + fx2) * (y2 - y1));

    long long dx = static_cast<long long>(x2) - x1;
    int p = (kScale - fx1) * (y2 - y1);
    int first = kScale;
    int incr = 1;
    if (dx < 0) {
      p = fx1 * (y2 - y1);
      first = 0;
      incr = -1;
      dx = -dx;
    }
    auto [delta, mod] = DivideDown(p, dx);
    Add(ex1, ey, delta, (fx1 + first) * delta);
    ex1 += incr;
    y1 += delta;
    if (ex1 != ex2) {
      Steps steps(DivideDown(kScale * (y2 - y1 + delta), dx), mod, static_cast<int>(dx));
      for (; ex1 != ex2; ex1 += incr) {
        delta = steps.Next();
        Add(ex1, ey, delta, kScale * delta);
        y1 += delta;
      }
    }
    delta = y2 - y1;
    Add(ex2, ey, delta, (fx2 + kScale - first) * delta);
  }

  void Add(int x, int y, int cover, int area) {
    Cell& cell = cells_[static_cast<size_t>(y) * stride_ + x];
    cell.cover += cover;
    cell.area += area;
  }

  Cell* cells_;
  int stride_;
};

/// The pixels that the ends of lines lie in, relative to the corner of the limit.
struct Reach {
  int min_x = INT_MAX, min_y = INT_MAX, max_x = INT_MIN, max_y = INT_MIN;
};

/// A point in AGG's fixed point, as its unclipped scanner takes it, relative to `origin`, and kept within `size`.
FixedPoint Fix(Point p, Point origin, FixedPoint size) {
  using Fixed = agg::rasterizer_sl_clip_dbl::conv_type;
  return {std::clamp(Fixed::xi(p.x - origin.x), 0, size.x), std::clamp(Fixed::yi(p.y - origin.y), 0, size.y)};
}

/// FixPoints one point at a time.
void FixPointsOneByOne(std::span<const Point> points, Point origin, FixedPoint size, FixedPoint* fixed, Reach& reach) {
  for (size_t i = 0; i < points.size(); ++i) {
    const auto [x, y] = fixed[i] = Fix(points[i], origin, size);
    reach.min_x = std::min(reach.min_x, x >> kShift);
    reach.max_x = std::max(reach.max_x, x >> kShift);
    reach.min_y = std::min(reach.min_y, y >> kShift);
    reach.max_y = std::max(reach.max_y, y >> kShift);
  }
}

#if defined(HAS_AVX2_VERSIONS)
/// Four points' coordinates, those of `lanes`, from `from`, relative to `corner`, in AGG's fixed point, each rounded
/// as AGG's `iround` does: half away from zero, by adding a half of the same sign and dropping the fraction.
[[gnu::target(WIDE_VECTORS), gnu::always_inline]] inline __m256i FixFour(__mmask8 lanes, const double* from,
                                                                         __m512d corner) {
  const __m512d half = _mm512_set1_pd(0.5);
  const __m512d v = _mm512_mul_pd(_mm512_sub_pd(_mm512_maskz_loadu_pd(lanes, from), corner),
                                  _mm512_set1_pd(agg::poly_subpixel_scale));
  const __mmask8 negative = _mm512_cmp_pd_mask(v, _mm512_setzero_pd(), _CMP_LT_OQ);
  return _mm512_cvttpd_epi32(_mm512_mask_sub_pd(_mm512_add_pd(v, half), negative, v, half));
}

/// FixPointsOneByOne eight points at a time.
[[gnu::target(WIDE_VECTORS)]] void FixPointsWide(std::span<const Point> points, Point origin, FixedPoint size,
                                                 FixedPoint* fixed, Reach& reach) {
  static_assert(sizeof(Point) == 2 * sizeof(double) && sizeof(FixedPoint) == 2 * sizeof(int));
  const __m512d corner = _mm512_setr_pd(origin.x, origin.y, origin.x, origin.y, origin.x, origin.y, origin.x, origin.y);
  const __m512i sizes = _mm512_set_epi32(size.y, size.x, size.y, size.x, size.y, size.x, size.y, size.x, size.y, size.x,
                                         size.y, size.x, size.y, size.x, size.y, size.x);
  __m512i least = _mm512_set1_epi32(INT_MAX);
  __m512i most = _mm512_set1_epi32(INT_MIN);
  for (size_t i = 0; i < points.size(); i += 8) {
    const size_t here = std::min<size_t>(8, points.size() - i);
    // The doubles of the first four points and of the next four; the words of all eight.
    const auto doubles = [](size_t n) { return static_cast<__mmask8>(n >= 4 ? 0xFF : (1U << (2 * n)) - 1); };
    const auto words = static_cast<__mmask16>(here == 8 ? 0xFFFF : (1U << (2 * here)) - 1);
    const double* from = &points[i].x;
    const __m512i rounded = _mm512_inserti64x4(_mm512_castsi256_si512(FixFour(doubles(here), from, corner)),
                                               FixFour(doubles(here - std::min<size_t>(here, 4)), from + 8, corner), 1);
    const __m512i kept = _mm512_min_epi32(_mm512_max_epi32(rounded, _mm512_setzero_si512()), sizes);
    _mm512_mask_storeu_epi32(&fixed[i].x, words, kept);
    const __m512i pixels = _mm512_srai_epi32(kept, kShift);
    least = _mm512_mask_min_epi32(least, words, least, pixels);
    most = _mm512_mask_max_epi32(most, words, most, pixels);
  }
  alignas(64) int lows[16];
  alignas(64) int highs[16];
  _mm512_store_si512(lows, least);
  _mm512_store_si512(highs, most);
  for (int lane = 0; lane < 16; lane += 2) {
    reach.min_x = std::min(reach.min_x, lows[lane]);
    reach.max_x = std::max(reach.max_x, highs[lane]);
    reach.min_y = std::min(reach.min_y, lows[lane + 1]);
    reach.max_y = std::max(reach.max_y, highs[lane + 1]);
  }
}

/// SweepCells sixteen cells at a time. The covers are summed along the vector in four steps, each adding the sums so
/// far of the lanes a power of two before.
[[gnu::target(WIDE_VECTORS)]] void SweepWide(Cell* cells, int count, int& sum, uint8_t* cover) {
  static_assert(sizeof(Cell) == 2 * sizeof(int));
  const __m512i zero = _mm512_setzero_si512();
  const __m512i covers_of = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
  const __m512i areas_of = _mm512_add_epi32(covers_of, _mm512_set1_epi32(1));
  const __m512i last = _mm512_set1_epi32(15);
  __m512i before = _mm512_set1_epi32(sum);
  for (int i = 0; i < count; i += 16) {
    const int cells_here = std::min(16, count - i);
    // The words of the first eight cells, and of the next eight.
    const auto words = [](int n) { return static_cast<__mmask16>(n >= 8 ? 0xFFFF : (1U << (2 * n)) - 1); };
    const __mmask16 first = words(cells_here);
    const __mmask16 second = words(std::max(cells_here - 8, 0));
    int* at = &cells[i].cover;
    const __m512i low = _mm512_maskz_loadu_epi32(first, at);
    const __m512i high = _mm512_maskz_loadu_epi32(second, at + 16);
    _mm512_mask_storeu_epi32(at, first, zero);
    _mm512_mask_storeu_epi32(at + 16, second, zero);
    __m512i sums = _mm512_permutex2var_epi32(low, covers_of, high);
    const __m512i areas = _mm512_permutex2var_epi32(low, areas_of, high);
    sums = _mm512_add_epi32(sums, _mm512_alignr_epi32(sums, zero, 15));
    sums = _mm512_add_epi32(sums, _mm512_alignr_epi32(sums, zero, 14));
    sums = _mm512_add_epi32(sums, _mm512_alignr_epi32(sums, zero, 12));
    sums = _mm512_add_epi32(sums, _mm512_alignr_epi32(sums, zero, 8));
    sums = _mm512_add_epi32(sums, before);
    before = _mm512_permutexvar_epi32(last, sums);  // Lanes past the cells hold nothing, so the last has the sum.
    // CoverageOf of each pixel's doubled area.
    const __m512i doubled = _mm512_sub_epi32(_mm512_slli_epi32(sums, kShift + 1), areas);
    const __m512i coverage =
        _mm512_min_epi32(_mm512_abs_epi32(_mm512_srai_epi32(doubled, kAreaShift)), _mm512_set1_epi32(kFullCoverage));
    const auto pixels = static_cast<__mmask16>(cells_here == 16 ? 0xFFFF : (1U << cells_here) - 1);
    _mm512_mask_cvtepi32_storeu_epi8(cover + i, pixels, coverage);
  }
  sum = _mm512_cvtsi512_si32(before);
}
#endif

/// Fix of each point, into `fixed`, and the pixels that they reach added to `reach`.
void FixPoints(std::span<const Point> points, Point origin, FixedPoint size, FixedPoint* fixed, Reach& reach) {
#if defined(HAS_AVX2_VERSIONS)
  if (HasWideVectors()) return FixPointsWide(points, origin, size, fixed, reach);
#endif
  FixPointsOneByOne(points, origin, size, fixed, reach);
}

/// Leaves the cell at zero, and gives twice the area that it covers: `sum` is the cover of the cells before it, and
/// becomes that of all up to it.
[[gnu::always_inline]] inline int Take(Cell& cell, int& sum) {
  const Cell taken = std::exchange(cell, {});
  sum += taken.cover;
  return (sum << (kShift + 1)) - taken.area;
}

/// The coverage of `count` cells from `cells` to `cover`, each cell left at zero. `sum` is the cover of the cells
/// before them, and becomes that of all up to their end.
void SweepCells(Cell* cells, int count, int& sum, uint8_t* cover) {
#if defined(HAS_AVX2_VERSIONS)
  if (HasWideVectors()) return SweepWide(cells, count, sum, cover);
#endif
  for (int i = 0; i < count; ++i) cover[i] = CoverageOf(Take(cells[i], sum));
}

}  // namespace

/// A cell for each pixel of the limit, and one more column and row for the edges that lie on its right and bottom
/// sides. Every cell is zero but between adding the first line and rendering.
struct MaskScanner::Cells {
  std::vector<Cell> cells;
  int stride = 0;                 ///< Cells a row.
  std::vector<FixedPoint> fixed;  ///< The points of the polygon at hand.
  Reach reach;

  Cell& At(int x, int y) { return cells[static_cast<size_t>(y) * stride + x]; }

  /// As before the first line: no pixel is reached.
  void ResetBounds() { reach = {}; }

  /// Writes the coverage of the columns [start, end) of row `y`, the first of them to `cover`, and leaves every cell of
  /// the row that a line reached at zero.
  void SweepRow(int y, int start, int end, uint8_t* cover) {
    // As AGG's sweep: a pixel is covered by the area of its own cells under the cover of all those before it. Past the
    // last cell of a row the covers of its closed polygons add up to nothing.
    Cell* row = &At(0, y);
    int sum = 0;
    for (int column = std::min(reach.min_x, start); column < start; ++column) Take(row[column], sum);
    SweepCells(row + start, end - start, sum, cover);
    for (int column = end; column <= reach.max_x; ++column) Take(row[column], sum);
  }

  /// Leaves the cells of row `y` that a line reached at zero.
  void ClearRow(int y) { std::fill(&At(reach.min_x, y), &At(reach.max_x, y) + 1, Cell{}); }
};

std::unique_ptr<MaskScanner::Cells>& MaskScanner::SpareCells() {
  thread_local std::unique_ptr<Cells> spare;
  return spare;
}

MaskScanner::MaskScanner(const IntRect& limit) : limit_(limit), cells_(std::move(SpareCells())) {
  if (!cells_) cells_ = std::make_unique<Cells>();
  Cells& cells = *cells_;
  cells.stride = std::max(limit.Width(), 0) + 1;
  const size_t size = static_cast<size_t>(cells.stride) * (std::max(limit.Height(), 0) + 1);
  if (cells.cells.size() < size) cells.cells.resize(size);
  cells.ResetBounds();
}

MaskScanner::~MaskScanner() {
  Clear();
  SpareCells() = std::move(cells_);
}

void MaskScanner::Clear() {
  Cells& cells = *cells_;
  for (int y = cells.reach.min_y; y <= cells.reach.max_y; ++y) cells.ClearRow(y);
  cells.ResetBounds();
}

void MaskScanner::Polyline(std::span<const Point> points, bool /*closed*/) {
  if (points.empty()) return;
  Cells& cells = *cells_;
  // Each point in AGG's fixed point, once, and the bounds of them all, in a pass of their own, apart from the lines'
  // many values. The points lie within the limit; one that did not would be kept to its edge rather than reach outside
  // the cells.
  const Point origin{1.0 * limit_.x0, 1.0 * limit_.y0};
  const FixedPoint size{limit_.Width() << kShift, limit_.Height() << kShift};
  std::vector<FixedPoint>& fixed = cells.fixed;
  fixed.resize(points.size());
  Reach reach = cells.reach;  // A local, which the stores of the points cannot alias.
  FixPoints(points, origin, size, fixed.data(), reach);
  cells.reach = reach;

  CellAdder adder(cells.cells.data(), cells.stride);
  for (size_t i = 1; i < fixed.size(); ++i) adder.Line(fixed[i - 1].x, fixed[i - 1].y, fixed[i].x, fixed[i].y);
  adder.Line(fixed.back().x, fixed.back().y, fixed.front().x, fixed.front().y);
}

IntRect MaskScanner::Bounds() const {
  const Cells& cells = *cells_;
  const Reach& reach = cells.reach;
  if (reach.max_x < reach.min_x) return {};
  const IntRect touched{reach.min_x, reach.min_y, reach.max_x + 1, reach.max_y + 1};
  return Common(Moved(touched, limit_.x0, limit_.y0), limit_);
}

void MaskScanner::Render(const IntRect& box, uint8_t* cover, int stride) {
  Cells& cells = *cells_;
  const int start = box.x0 - limit_.x0;
  const int end = start + box.Width();
  for (int y = box.y0; y < box.y1; ++y, cover += stride) {
    std::memset(cover + box.Width(), 0, stride - box.Width());
    const int row = y - limit_.y0;
    if (row < cells.reach.min_y || row > cells.reach.max_y) {
      std::memset(cover, 0, box.Width());
    } else {
      cells.SweepRow(row, start, end, cover);
    }
  }
  // The rows that the box leaves out: those beyond the limit, and any that the caller did not ask for.
  for (int row = cells.reach.min_y; row <= cells.reach.max_y; ++row) {
    if (row < box.y0 - limit_.y0 || row >= box.y1 - limit_.y0) cells.ClearRow(row);
  }
  cells.ResetBounds();
}

}  // namespace veldomark::raster
