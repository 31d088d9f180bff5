// Finds the text blocks near a place, so that a new run is not compared with every block of the page.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/system/geometry.h"

namespace veldomark {

/// Blocks are known by their numbers, from 0 without gaps.
class BlockGrid {
 public:
  /// Enters a new block, or adds to the area of a known one.
  void Cover(size_t block, const Rect& area);

  /// Calls `visit` with every block whose area touches `area`, and with others too, some of them more than once.
  template <typename Visit>
  void ForEachNear(const Rect& area, Visit visit) const {
    const IntRect cells = CellsOf(area);
    if (IsLarge(cells)) {
      for (size_t block = 0; block < covered_.size(); ++block) visit(block);
      return;
    }
    for (const uint32_t block : large_) visit(block);
    ForEachCell(cells, [&](int x, int y) {
      for (uint32_t link = FirstLink(Key(x, y)); link != kNoLink; link = links_[link].next) visit(links_[link].block);
    });
  }

  /// The lowest block that passes the test, of those whose area touches `area`. Others may be tested too.
  template <typename Test>
  std::optional<size_t> FindFirst(const Rect& area, Test test) const {
    size_t first = covered_.size();
    ForEachNear(area, [&](size_t block) {
      if (block < first && test(block)) first = block;
    });
    return first < covered_.size() ? std::optional(first) : std::nullopt;
  }

 private:
  static constexpr uint32_t kNoLink = UINT32_MAX;

  /// One block entered in one cell; the links of a cell run from its latest block to its earliest.
  struct Link {
    uint32_t block;
    uint32_t next;
  };
  struct Slot {
    uint64_t key = 0;
    uint32_t first_link = kNoLink;  // kNoLink for a slot that no cell holds.
  };

  /// Any numbering that keeps the order of coordinates finds the same blocks: products with the inverse sizes do.
  static int Cell(double coordinate, double inverse_size) {
    constexpr int kLimit = 1 << 24;
    const double cells = coordinate * inverse_size;
    if (cells >= kLimit) return kLimit;
    if (!(cells > -kLimit)) return -kLimit;     // NaN too.
    const int whole = static_cast<int>(cells);  // Rounded towards zero, where the floor is wanted.
    return whole > cells ? whole - 1 : whole;
  }
  static IntRect CellsOf(const Rect& area) {
    // In points. Text runs in lines, so cells are flat.
    constexpr double kInverseWidth = 1.0 / 64;
    constexpr double kInverseHeight = 1.0 / 12;
    return {Cell(area.x0, kInverseWidth), Cell(area.y0, kInverseHeight), Cell(area.x1, kInverseWidth) + 1,
            Cell(area.y1, kInverseHeight) + 1};
  }
  static bool IsLarge(const IntRect& cells) {
    constexpr int kMaxCells = 512;
    return int64_t{cells.Width()} * cells.Height() > kMaxCells;
  }
  static uint64_t Key(int x, int y) { return uint64_t{static_cast<uint32_t>(x)} << 32 | static_cast<uint32_t>(y); }

  template <typename Visit>
  static void ForEachCell(const IntRect& cells, Visit visit) {
    for (int y = cells.y0; y < cells.y1; ++y) {
      for (int x = cells.x0; x < cells.x1; ++x) visit(x, y);
    }
  }

  /// The slot of the cell, or else the empty slot where it would go; the table is never full.
  size_t SlotOf(uint64_t key) const {
    const size_t mask = slots_.size() - 1;
    size_t index = (key * 0x9E3779B97F4A7C15u) >> 32 & mask;
    while (slots_[index].first_link != kNoLink && slots_[index].key != key) index = (index + 1) & mask;
    return index;
  }
  uint32_t FirstLink(uint64_t key) const { return slots_.empty() ? kNoLink : slots_[SlotOf(key)].first_link; }
  void Enter(uint64_t key, uint32_t block);
  void Grow();

  // The cells in use, by open addressing: a page enters hundreds of cells, and a table of lists would allocate for
  // each of them.
  std::vector<Slot> slots_;
  size_t used_slots_ = 0;
  std::vector<Link> links_;
  std::vector<IntRect> covered_;  // The cells of each block.
  std::vector<uint32_t> large_;   // Blocks with too many cells to be entered in each.
};

}  // namespace veldomark
