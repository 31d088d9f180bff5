/*
 * Keeps a hash table from grid cells to the blocks that cover them, with the blocks of a cell
 * chained through `links_`. Blocks spanning too many cells go to a separate list instead.
 */
#include "engine/render/extract/block_grid.h"

#include <utility>

namespace veldomark {

void BlockGrid::Cover(size_t block, const Rect& area) {
  const bool is_new = block == covered_.size();
  const IntRect before = is_new ? IntRect() : covered_[block];
  const IntRect after = is_new ? CellsOf(area) : before.Union(CellsOf(area));
  if (is_new) covered_.emplace_back();
  covered_[block] = after;
  // A block that was large before is already listed and must not be listed again.
  if (after == before || IsLarge(before)) return;
  if (IsLarge(after)) return large_.push_back(static_cast<uint32_t>(block));
  // Only the cells that `after` adds around `before`.
  const auto enter_row = [&](int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x) Enter(Key(x, y), static_cast<uint32_t>(block));
  };
  for (int y = after.y0; y < after.y1; ++y) {
    // If a row held cells 2 to 3 and now holds 1 to 5, only 1, 4 and 5 are entered.
    if (y >= before.y0 && y < before.y1) {
      enter_row(y, after.x0, before.x0);
      enter_row(y, before.x1, after.x1);
    } else {
      enter_row(y, after.x0, after.x1);
    }
  }
}

void BlockGrid::Enter(uint64_t key, uint32_t block) {
  // At most half full, so that probes stay short.
  if (2 * (used_slots_ + 1) > slots_.size()) Grow();
  Slot& slot = slots_[SlotOf(key)];
  if (slot.first_link == kNoLink) {
    slot.key = key;
    ++used_slots_;
  }
  links_.push_back({block, slot.first_link});
  slot.first_link = static_cast<uint32_t>(links_.size() - 1);
}

void BlockGrid::Grow() {
  constexpr size_t kFirstSlots = 1024;  // Enough for most pages.
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max(kFirstSlots, 2 * slots_.size())));
  for (const Slot& slot : old) {
    // The chain moves along with its head, so `links_` stays untouched.
    if (slot.first_link != kNoLink) slots_[SlotOf(slot.key)] = slot;
  }
}

}  // namespace veldomark
