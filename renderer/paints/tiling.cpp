#include "renderer/paints/tiling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <unordered_map>
#include <vector>

#include "renderer/paints/cell_stamper.h"
#include "renderer/paints/tiling_average.h"

namespace veldomark::raster {
namespace {

/// More pixels than this stamped for each one shown, and the cells are too fine or too many to tell apart.
constexpr double kMostOverdraw = 64;
constexpr double kAlwaysAffordable = 1e8;
constexpr double kSmallestRepeat = 0.5;  // Square pixels.

/// The most rows, or columns, of repeats whose shifts an upright lattice makes beforehand: more are only found where
/// cells lie far closer than pixels, and each is then shifted as it is stamped.
constexpr int kMostPlacedRepeats = 1 << 16;

/// So many rows of repeats, or fewer, and a row of the area tests each whether it reaches there.
constexpr size_t kFewRows = 4;

/// Stamps the repeats on one row at a time, when the row is asked for: a large fill keeps a row of pixels, not a
/// surface of them, and rows that nothing asks for cost nothing. Within a row the stamps come in the order of the
/// repeats, row by row, as they would on a surface, so that overlapping cells come out the same.
class TilingPaint final : public Paint {
 public:
  TilingPaint(const Tiling& tiling, const Matrix& matrix, const Rect& cell_box, Point step, const IntRect& area,
              const IntRect& repeats, bool cells_overlap)
      : matrix_(matrix),
        corner_{cell_box.x0, cell_box.y0},
        step_(step),
        across_y_(matrix.ApplyLinear({step.x, 0}).y),
        area_(area),
        repeats_(repeats),
        stamper_(tiling, cell_box, cells_overlap, area, PartReached(tiling, cell_box)),
        row_(area.Width() + 2 * Stamper::kRowSlack) {
    if (IsUpright()) PlaceUprightRepeats();
  }

  const Pixel* Pixels(int x, int y, int /*count*/, Pixel* /*storage*/) override {
    if (y != row_y_) StampRow(y);
    return Row() + (x - area_.x0);
  }
  bool IsClearRow(int y) override {
    if (y != row_y_) StampRow(y);
    return !row_stamped_;
  }

 private:
  /// A row of repeats of an upright lattice, whose cells all shift alike down.
  struct RepeatRow {
    CellShift down;
    bool shared;  ///< Whether another row of repeats shifts down alike, and so asks for the same shifted rows.
  };

  /// A column of repeats of an upright lattice, whose cells all shift alike across.
  struct Column {
    CellShift across;
    Stamper::Cover cover;
    size_t phase;  ///< Which of the lattice's shifts across it has, numbered from 0.
    bool alone;    ///< Whether no other column has that shift.
  };

  /// The row of the area, within its slack.
  Pixel* Row() { return row_.data() + Stamper::kRowSlack; }

  Point Corner(int column, int row) const { return corner_ + matrix_.ApplyLinear({column * step_.x, row * step_.y}); }

  /// Where the stamp of a repeat goes. A lone cell, often a whole picture, has no neighbour to meet and stays sharp.
  Point StampCorner(int column, int row) const {
    const Point corner = Corner(column, row);
    return Area(repeats_) == 1 ? Point{std::round(corner.x), std::round(corner.y)} : corner;
  }

  bool IsUpright() const {
    return matrix_.b == 0 && matrix_.c == 0 && std::max(repeats_.Width(), repeats_.Height()) <= kMostPlacedRepeats;
  }

  /// The part of the cell that the stamps on the area read: the columns and the rows that the repeats place on it,
  /// as Stamper places them. A large area soon meets a repeat that it holds whole, and then the whole cell on that
  /// side.
  CellPart PartReached(const Tiling& tiling, const Rect& cell_box) const {
    return IsUpright() ? UprightPartReached(tiling, cell_box) : TurnedPartReached(tiling, cell_box);
  }

  /// Of an upright lattice, whose columns of repeats place the cell alike across, and whose rows alike down.
  CellPart UprightPartReached(const Tiling& tiling, const Rect& cell_box) const {
    CellPart part{tiling.width, 0, {}};
    for (int column = repeats_.x0; column < repeats_.x1 && (part.x0 > 0 || part.x1 < tiling.width); ++column) {
      const CellShift across(StampCorner(column, repeats_.y0).x, tiling.width, cell_box.Width());
      const CellPart::Run reached = Reached(across, area_.x0, area_.x1, tiling.width);
      if (reached.start >= reached.end) continue;
      part.x0 = std::min(part.x0, reached.start);
      part.x1 = std::max(part.x1, reached.end);
    }
    if (part.x0 >= part.x1) return {};
    for (int row = repeats_.y0; row < repeats_.y1; ++row) {
      const CellShift down(StampCorner(repeats_.x0, row).y, tiling.height, cell_box.Height());
      const CellPart::Run reached = Reached(down, area_.y0, area_.y1, tiling.height);
      if (reached.start == 0 && reached.end == tiling.height) {
        part.rows = {reached};
        return part;
      }
      if (reached.start < reached.end) part.rows.push_back(reached);
    }
    MergeRuns(part.rows);
    return part;
  }

  /// Of a turned lattice, from each repeat that StampTurnedRow may stamp on a row of the area.
  CellPart TurnedPartReached(const Tiling& tiling, const Rect& cell_box) const {
    CellPart part{tiling.width, 0, {}};
    bool all_rows = false;
    for (int row = repeats_.y0; row < repeats_.y1; ++row) {
      const ColumnRange near = ColumnsNear(row, area_.y0, area_.y1, tiling.height);
      for (int column = near.first; column <= near.last; ++column) {
        const Point corner = StampCorner(column, row);
        const CellPart::Run across =
            Reached(CellShift(corner.x, tiling.width, cell_box.Width()), area_.x0, area_.x1, tiling.width);
        const CellPart::Run down =
            Reached(CellShift(corner.y, tiling.height, cell_box.Height()), area_.y0, area_.y1, tiling.height);
        if (across.start >= across.end || down.start >= down.end) continue;
        part.x0 = std::min(part.x0, across.start);
        part.x1 = std::max(part.x1, across.end);
        all_rows = all_rows || (down.start == 0 && down.end == tiling.height);
        if (!all_rows) part.rows.push_back(down);
        if (all_rows && part.x0 == 0 && part.x1 == tiling.width) return CellPart::Whole(tiling);
      }
    }
    if (part.x0 >= part.x1) return {};
    if (all_rows) part.rows = {{0, tiling.height}};
    MergeRuns(part.rows);
    return part;
  }

  /// The pixels of a cell `size` long that `shift` places on [start, end), and the one before the first, which spills
  /// into it.
  static CellPart::Run Reached(const CellShift& shift, int start, int end, int size) {
    return {std::max(start - shift.Start() - 1, 0), std::min(end - shift.Start(), size)};
  }

  /// Sorts the runs, and makes one of those that overlap or meet.
  static void MergeRuns(std::vector<CellPart::Run>& runs) {
    std::ranges::sort(runs, {}, &CellPart::Run::start);
    size_t kept = 0;
    for (const CellPart::Run& run : runs) {
      if (kept > 0 && run.start <= runs[kept - 1].end) {
        runs[kept - 1].end = std::max(runs[kept - 1].end, run.end);
      } else {
        runs[kept++] = run;
      }
    }
    runs.resize(kept);
  }

  /// Where the matrix keeps the lattice upright, every repeat of a column shifts alike across and every one of a row
  /// alike down: each shift is made once, and each column's only if its ink reaches into the area.
  void PlaceUprightRepeats() {
    upright_ = true;
    std::unordered_map<uint32_t, int> rows_in_phase;
    for (int row = repeats_.y0; row < repeats_.y1; ++row) {
      const CellShift down = stamper_.Down(StampCorner(repeats_.x0, row).y);
      ++rows_in_phase[down.Phase()];
      rows_.push_back({down, false});
    }
    for (RepeatRow& row : rows_) row.shared = rows_in_phase[row.down.Phase()] > 1;
    rows_descend_ = rows_.front().down.Start() > rows_.back().down.Start();
    std::vector<uint32_t> phases;
    for (int column = repeats_.x0; column < repeats_.x1; ++column) {
      const CellShift across = stamper_.Across(StampCorner(column, repeats_.y0).x);
      const Reach reach = stamper_.ReachOf(across);
      if (reach.IsEmpty()) continue;
      const auto phase = static_cast<size_t>(std::ranges::find(phases, across.Phase()) - phases.begin());
      if (phase == phases.size()) phases.push_back(across.Phase());
      columns_.push_back({across, stamper_.CoverOf(across, reach), phase, false});
    }
    std::vector<int> columns_in_phase(phases.size());
    for (const Column& column : columns_) ++columns_in_phase[column.phase];
    for (Column& column : columns_) column.alone = columns_in_phase[column.phase] == 1;
    phase_count_ = phases.size();
    // A spare row for each phase must stay within the bound of the shifted rows that are kept.
    if (phase_count_ * stamper_.RowStride() > kMostShiftedPixels) {
      upright_ = false;
      rows_ = {};
      columns_ = {};
    }
  }

  void StampRow(int y) {
    row_y_ = y;
    row_stamped_ = false;
    std::fill_n(Row(), area_.Width(), kTransparent);  // What stamps leave on the slack is never read.
    if (upright_) {
      StampUprightRow(y);
    } else {
      StampTurnedRow(y);
    }
  }

  // Nearly all of a tiling's time is spent in these two, and the loop ran a sixth slower when code elsewhere in the
  // library moved it by a few bytes: a start on a cache line keeps its speed from depending on what is linked before.
  [[gnu::aligned(64)]] void StampUprightRow(int y) {
    if (columns_.empty()) return;
    ShiftedRows& shifted = stamper_.Rows();
    for (const RepeatRow& row : RowsNear(y)) {
      const auto v = stamper_.CellRow(row.down, y);
      if (!v) continue;
      row_stamped_ = true;
      shifted.StartRow(*v, row.down, phase_count_, row.shared);
      if (shifted.Keeps()) {
        for (const Column& column : columns_) {
          stamper_.Put(shifted.InPhase(column.across, column.phase), column.cover, Row());
        }
        continue;
      }
      const Pixel* down = shifted.Down();
      for (const Column& column : columns_) {
        if (column.alone) {
          stamper_.ShiftAndPut(down, column.across, column.cover, Row());
        } else {
          stamper_.Put(shifted.InPhase(column.across, column.phase), column.cover, Row());
        }
      }
    }
  }

  /// The rows of repeats that may reach row `y` of the area, in their order: those whose cell starts at most a
  /// cell's height above it, and not below it. The starts of the rows move one way, so these lie side by side. Of a
  /// few rows, all: testing each costs less than finding them.
  std::span<const RepeatRow> RowsNear(int y) const {
    if (rows_.size() <= kFewRows) return rows_;
    const int top = y - stamper_.Height();
    const auto start = [](const RepeatRow& row) { return row.down.Start(); };
    const auto first = rows_descend_ ? std::ranges::partition_point(
                                           rows_, [&](int s) { return s > y; }, start)
                                     : std::ranges::partition_point(
                                           rows_, [&](int s) { return s < top; }, start);
    const auto end = rows_descend_ ? std::ranges::partition_point(
                                         rows_, [&](int s) { return s >= top; }, start)
                                   : std::ranges::partition_point(
                                         rows_, [&](int s) { return s <= y; }, start);
    return {first, std::max(first, end)};
  }

  /// Columns of repeats from `first` to `last`, none when `last` lies before `first`.
  struct ColumnRange {
    int first;
    int last;
  };

  /// The columns of repeats on `row` that may reach the rows of the area from `y0` to before `y1`, of a cell `height`
  /// pixels tall. A stamp at corner height h reaches rows Floor(h) to Floor(h) + height: those columns, with a pixel
  /// to spare on either side, each of which the stamper then tests exactly.
  ColumnRange ColumnsNear(int row, int y0, int y1, int height) const {
    const double low = y0 - height - 2.0, high = y1 - 1 + 2.0;
    int first = repeats_.x0, last = repeats_.x1 - 1;
    const double start = Corner(0, row).y;
    if (across_y_ == 0) {
      if (start < low || start > high) return {first, first - 1};
    } else if (const double a = (low - start) / across_y_, b = (high - start) / across_y_;
               std::isfinite(a) && std::isfinite(b)) {
      first = static_cast<int>(Limit(std::floor(std::min(a, b)) - 1, first, last + 1.0));
      last = static_cast<int>(Limit(std::ceil(std::max(a, b)) + 1, first - 1.0, last));
    }
    return {first, last};
  }

  [[gnu::aligned(64)]] void StampTurnedRow(int y) {
    for (int row = repeats_.y0; row < repeats_.y1; ++row) {
      const ColumnRange near = ColumnsNear(row, y, y + 1, stamper_.Height());
      for (int column = near.first; column <= near.last; ++column) {
        row_stamped_ |= stamper_.StampRow(StampCorner(column, row), y, Row());
      }
    }
  }

  Matrix matrix_;
  Point corner_;
  Point step_;
  double across_y_;  ///< How far down the next column's cell lies.
  IntRect area_;
  IntRect repeats_;
  Stamper stamper_;  ///< After the lattice, which says what part of the cell it stamps.
  bool upright_ = false;
  std::vector<RepeatRow> rows_;  ///< Of an upright lattice: each row of repeats.
  bool rows_descend_ = false;    ///< Whether the cells of later rows start higher on the device.
  std::vector<Column> columns_;  ///< Of an upright lattice: the columns of repeats that reach into the area.
  size_t phase_count_ = 0;
  std::vector<Pixel> row_;  ///< The row of the area that was asked for last, and the slack on either side.
  int row_y_ = std::numeric_limits<int>::min();
  bool row_stamped_ = false;
};

double UsableStep(double step, double cell_size) {
  return std::isfinite(step) && step != 0 ? std::abs(step) : cell_size;
}

}  // namespace

std::unique_ptr<Paint> MakeTilingPaint(const Tiling& tiling, const Matrix& matrix, const IntRect& area) {
  constexpr int kLargestSide = 1 << 24;
  const auto from_device = matrix.Inverse();
  if (!tiling.cell || !tiling.bbox || !from_device) return nullptr;
  if (tiling.width <= 0 || tiling.height <= 0 || std::max(tiling.width, tiling.height) > kLargestSide) return nullptr;

  const Rect& bbox = *tiling.bbox;
  const Point step{UsableStep(tiling.step.x, bbox.Width()), UsableStep(tiling.step.y, bbox.Height())};
  const Rect cell_box = matrix.Bounds(bbox);
  // The repeats whose box reaches into the area.
  const Rect seen = from_device->Bounds(ToRect(area));
  const IntRect repeats{Floor((seen.x0 - bbox.x1) / step.x) + 1, Floor((seen.y0 - bbox.y1) / step.y) + 1,
                        Ceil((seen.x1 - bbox.x0) / step.x), Ceil((seen.y1 - bbox.y0) / step.y)};
  if (repeats.IsEmpty()) return nullptr;

  const auto pixels = static_cast<double>(Area(area));
  const double repeat_area = std::abs(matrix.Determinant()) * step.x * step.y;
  const double work = static_cast<double>(Area(repeats)) * std::min((tiling.width + 1.0) * (tiling.height + 1), pixels);
  const bool below_a_pixel = cell_box.Width() < 1 && cell_box.Height() < 1;
  if (below_a_pixel || repeat_area < kSmallestRepeat || work > std::max(kMostOverdraw * pixels, kAlwaysAffordable)) {
    return std::make_unique<ColorPaint>(AverageColor(tiling, cell_box, repeat_area));
  }

  constexpr double kAbutting = 0.999;
  return std::make_unique<TilingPaint>(tiling, matrix, cell_box, step, area, repeats,
                                       step.x < bbox.Width() * kAbutting || step.y < bbox.Height() * kAbutting);
}

}  // namespace veldomark::raster
