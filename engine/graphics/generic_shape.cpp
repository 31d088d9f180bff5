#include "engine/graphics/generic_shape.h"

#include <atomic>

namespace veldomark {

void TPDFGenericShape::AddCommand(const TPDFGenericShapeCommand& command) {
  static std::atomic<uint64_t> last_serial = 0;
  commands_.push_back(command);
  serial_ = last_serial.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace veldomark
