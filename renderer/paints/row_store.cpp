/*
 * Rehashes the row keys into a larger table; the pixels stay put.
 */
#include "renderer/paints/row_store.h"

#include <utility>

namespace veldomark::raster {

void RowStore::Grow() {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<size_t>(64, 2 * slots_.size())));
  for (const Slot& slot : old) {
    if (slot.start == kFree) continue;
    // `SlotOf` masks by the new size, so old positions no longer hold.
    size_t i = SlotOf(slot.key);
    while (slots_[i].start != kFree) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = slot;
  }
}

}  // namespace veldomark::raster
