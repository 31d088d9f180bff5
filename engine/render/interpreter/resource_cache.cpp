#include "engine/render/interpreter/resource_cache.h"

#include <chrono>
#include <thread>

#include "platform/system/stop_signal.h"

namespace veldomark {

RoomHold::RoomHold(SharedRoom& room, size_t bytes) : room_(room), wanted_(std::min(bytes, room.Most())) {
  // Others give their room back when their image is drawn, a matter of a second or so.
  constexpr std::chrono::milliseconds kPatience(10);
  while (wanted_ > 0 && !room_.Take(wanted_)) {
    if (StopRequested()) return;
    std::this_thread::sleep_for(kPatience);
  }
  held_ = wanted_;
}

}  // namespace veldomark
