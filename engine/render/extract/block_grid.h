// Finds the text blocks near a place, so that a new run is not compared with every block of the page.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/system/geometry.h"

namespace veldomark {

/// Blocks are known by their numbers, from 0 without gaps.
class BlockGrid {
 public:
  /// Enters a new block, or adds to the area of a known one.
  void Cover(size_t block, const Rect& area);

  /// The lowest block that passes the test, of those whose area touches `area`. Others may be tested too.
  template <typename Test>
  std::optional<size_t> FindFirst(const Rect& area, Test test) const {
    size_t first = covered_.size();
    const auto consider = [&](size_t block) {
      if (block < first && test(block)) first = block;
    };
    const IntRect cells = CellsOf(area);
    if (IsLarge(cells)) {
      for (size_t block = 0; block < first; ++block) consider(block);
    } else {
      for (const uint32_t block : large_) consider(block);
      ForEachCell(cells, [&](int x, int y) {
        if (const auto cell = cells_.find(Key(x, y)); cell != cells_.end())
          std::ranges::for_each(cell->second, consider);
      });
    }
    return first < covered_.size() ? std::optional(first) : std::nullopt;
  }

 private:
  static IntRect CellsOf(const Rect& area);
  static bool IsLarge(const IntRect& cells);
  static uint64_t Key(int x, int y) { return uint64_t{static_cast<uint32_t>(x)} << 32 | static_cast<uint32_t>(y); }

  template <typename Visit>
  static void ForEachCell(const IntRect& cells, Visit visit) {
    for (int y = cells.y0; y < cells.y1; ++y) {
      for (int x = cells.x0; x < cells.x1; ++x) visit(x, y);
    }
  }

  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
  std::vector<IntRect> covered_;  // The cells of each block.
  std::vector<uint32_t> large_;   // Blocks with too many cells to be entered in each.
};

}  // namespace veldomark
