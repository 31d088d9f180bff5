#include "engine/render/extract/block_grid.h"

#include <utility>

namespace veldomark {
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
    if (!was_covered) Enter(Key(x, y), static_cast<uint32_t>(block));
  });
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
  constexpr size_t kFirstSlots = 256;
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max(kFirstSlots, 2 * slots_.size())));
  for (const Slot& slot : old) {
    if (slot.first_link != kNoLink) slots_[SlotOf(slot.key)] = slot;
  }
}

}  // namespace veldomark
