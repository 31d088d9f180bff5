#include "engine/document/file/object_stream_cache.h"

#include <utility>

namespace veldomark {

ObjectStreamCache::Slot& ObjectStreamCache::UseAnother(int stream_num) {
  Slot& slot = slots_[stream_num];
  if (slot.droppable) droppable_.splice(droppable_.end(), droppable_, slot.place);
  last_used_number_ = stream_num;
  last_used_ = &slot;
  return slot;
}

void ObjectStreamCache::Keep(int stream_num, Slot& slot, bool droppable) {
  slot.state = State::kKept;
  slot.droppable = droppable;
  if (!droppable) return;
  slot.bytes = slot.contents.Bytes();
  slot.place = droppable_.insert(droppable_.end(), stream_num);
  droppable_bytes_ += slot.bytes;
}

void ObjectStreamCache::Trim() {
  while (droppable_bytes_ > budget_ && droppable_.size() > kFewestKept) {
    Drop(slots_.find(droppable_.front())->second);
  }
}

void ObjectStreamCache::Clear() {
  last_used_ = nullptr;
  slots_.clear();
  droppable_.clear();
  droppable_bytes_ = 0;
}

void ObjectStreamCache::Drop(Slot& slot) {
  droppable_.erase(slot.place);
  droppable_bytes_ -= slot.bytes;
  std::exchange(slot.contents, {});  // Assigning an empty one could leave the data's buffer in place.
  slot.state = State::kUnread;
  slot.droppable = false;
  slot.bytes = 0;
}

}  // namespace veldomark
