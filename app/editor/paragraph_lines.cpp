#include "app/editor/paragraph_lines.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace veldomark::app {
namespace {

/// Fonts of one size differ by less than this share of the clicked piece's size.
constexpr double kSizeTolerance = 0.05;
/// Pieces stand on one baseline within this share of the size.
constexpr double kBaselineTolerance = 0.15;
/// Pieces of one line lie at most this many times the size apart; further, they stand in another column.
constexpr double kPieceGap = 2;
/// Lines further apart than this many times the size are not one paragraph, however evenly spaced.
constexpr double kWidestStep = 3;
/// The steps between a paragraph's lines differ by less than this share.
constexpr double kStepTolerance = 0.1;
/// A piece of another size hangs on a line whose box covers this share of its own height.
constexpr double kHangingShare = 0.4;

/// The pieces of the clicked size on one baseline, side by side.
struct Row {
  double baseline = 0;
  /// Of the highest box among them.
  double height = 0;
  double left = 0;
  double right = 0;
  std::vector<std::size_t> pieces;
};

bool Overlap(double left, double right, double other_left, double other_right) {
  return left < other_right && other_left < right;
}

/// The rows of the pieces of `size`, from the top of the page down. A page's lines all in one text object may be
/// many: the pieces are gone through in the order of their baselines, each compared with the rows of its own.
std::vector<Row> RowsOfSize(std::span<const LineBox> lines, double size) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (std::abs(lines[i].size - size) <= kSizeTolerance * size) order.push_back(i);
  }
  std::ranges::stable_sort(order, std::greater{}, [&](std::size_t i) { return lines[i].baseline; });
  const double tolerance = kBaselineTolerance * size, reach = kPieceGap * size;
  std::vector<Row> rows;
  // Rows are made from the top down: those from `band` on stand near the baseline of the piece at hand.
  std::size_t band = 0;
  for (const std::size_t i : order) {
    const LineBox& line = lines[i];
    while (band < rows.size() && rows[band].baseline - line.baseline > tolerance) ++band;
    const auto row = std::find_if(rows.begin() + static_cast<std::ptrdiff_t>(band), rows.end(), [&](const Row& r) {
      return Overlap(line.left - reach, line.right + reach, r.left, r.right);
    });
    if (row == rows.end()) {
      rows.push_back({line.baseline, line.height, line.left, line.right, {i}});
      continue;
    }
    row->height = std::max(row->height, line.height);
    row->left = std::min(row->left, line.left);
    row->right = std::max(row->right, line.right);
    row->pieces.push_back(i);
  }
  return rows;
}

/// The nearest row above (`direction` -1) or below (+1) of `from` that stands in the column from `left` to `right`.
std::optional<std::size_t> NextInColumn(const std::vector<Row>& rows, std::size_t from, int direction, double left,
                                        double right) {
  for (auto i = static_cast<std::ptrdiff_t>(from) + direction; i >= 0 && i < std::ssize(rows); i += direction) {
    const Row& row = rows[static_cast<std::size_t>(i)];
    if (Overlap(row.left, row.right, left, right)) return static_cast<std::size_t>(i);
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::size_t> ParagraphOf(std::span<const LineBox> lines, std::size_t clicked) {
  if (clicked >= lines.size()) return {};
  const double size = lines[clicked].size;
  if (!(size > 0)) return {clicked};
  const std::vector<Row> rows = RowsOfSize(lines, size);
  const auto own =
      std::ranges::find_if(rows, [&](const Row& r) { return std::ranges::find(r.pieces, clicked) != r.pieces.end(); });
  const auto first = static_cast<std::size_t>(own - rows.begin());
  // The step is the nearer of the lines next to it, above and below, in its column.
  std::optional<double> step;
  for (const int direction : {-1, 1}) {
    if (const auto next = NextInColumn(rows, first, direction, own->left, own->right)) {
      const double gap = std::abs(rows[*next].baseline - own->baseline);
      if (gap <= kWidestStep * size && (!step || gap < *step)) step = gap;
    }
  }
  std::vector<std::size_t> members{first};
  double left = own->left, right = own->right;
  for (const int direction : {-1, 1}) {
    std::size_t at = first;
    const auto gap = [&](std::size_t from, std::size_t to) {
      return std::abs(rows[to].baseline - rows[from].baseline);
    };
    while (step) {
      const auto next = NextInColumn(rows, at, direction, left, right);
      if (!next || std::abs(gap(at, *next) - *step) > kStepTolerance * *step) break;
      // A line closer to the one beyond it than to this paragraph belongs to that one's paragraph.
      const auto beyond = NextInColumn(rows, *next, direction, left, right);
      if (beyond && gap(*next, *beyond) < (1 - kStepTolerance) * *step) break;
      members.push_back(*next);
      left = std::min(left, rows[*next].left);
      right = std::max(right, rows[*next].right);
      at = *next;
    }
  }
  std::vector<bool> chosen(lines.size(), false);
  for (const std::size_t m : members) {
    for (const std::size_t piece : rows[m].pieces) chosen[piece] = true;
  }
  // A piece of a smaller size that hangs on one of the lines goes with it: the lines near its baseline are looked at.
  std::ranges::sort(members, {}, [&](std::size_t m) { return rows[m].baseline; });
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineBox& piece = lines[i];
    if (chosen[i] || !(piece.height > 0) || piece.size >= size) continue;
    const auto from = std::ranges::lower_bound(members, piece.baseline - 2 * size, {},
                                               [&](std::size_t m) { return rows[m].baseline; });
    for (auto m = from; m != members.end() && rows[*m].baseline <= piece.baseline + piece.height; ++m) {
      const Row& row = rows[*m];
      const double covered =
          std::min(piece.baseline + piece.height, row.baseline + row.height) - std::max(piece.baseline, row.baseline);
      if (covered >= kHangingShare * piece.height &&
          Overlap(piece.left, piece.right, row.left - size, row.right + size)) {
        chosen[i] = true;
        break;
      }
    }
  }
  std::vector<std::size_t> paragraph;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (chosen[i]) paragraph.push_back(i);
  }
  return paragraph;
}

}  // namespace veldomark::app
