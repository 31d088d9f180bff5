#include "engine/render/extract/block_grid.h"

#include "platform/system/numbers.h"

namespace veldomark {
namespace {

// In points. Text runs in lines, so cells are flat.
constexpr double kCellWidth = 64;
constexpr double kCellHeight = 12;
constexpr int kMaxCells = 512;

int Cell(double coordinate, double size) {
  constexpr int kLimit = 1 << 24;
  return ClampToInt(std::floor(coordinate / size), -kLimit, kLimit);
}

}  // namespace

IntRect BlockGrid::CellsOf(const Rect& area) {
  return {Cell(area.x0, kCellWidth), Cell(area.y0, kCellHeight), Cell(area.x1, kCellWidth) + 1,
          Cell(area.y1, kCellHeight) + 1};
}

bool BlockGrid::IsLarge(const IntRect& cells) { return int64_t{cells.Width()} * cells.Height() > kMaxCells; }

void BlockGrid::Cover(size_t block, const Rect& area) {
  const bool is_new = block == covered_.size();
  const IntRect before = is_new ? IntRect() : covered_[block];
  const IntRect after = is_new ? CellsOf(area) : before.Union(CellsOf(area));
  if (is_new) covered_.emplace_back();
  covered_[block] = after;
  if (after == before || IsLarge(before)) return;
  if (IsLarge(after)) return large_.push_back(static_cast<uint32_t>(block));
  ForEachCell(after, [&](int x, int y) {
    const bool was_covered = x >= before.x0 && x < before.x1 && y >= before.y0 && y < before.y1;
    if (!was_covered) cells_[Key(x, y)].push_back(static_cast<uint32_t>(block));
  });
}

}  // namespace veldomark
