#include "engine/graphics/generic_shape.h"

#include <atomic>

namespace veldomark {
namespace {

std::atomic<uint64_t> serials_taken = 0;

/// The first of `count` serials that no one has taken.
uint64_t TakeSerials(uint64_t count) {
  return serials_taken.fetch_add(count, std::memory_order_relaxed) + 1;  // 0 stands for no commands.
}

/// A serial that no other command of the process has had. Each thread takes a block of them at a time from the one
/// counter, so that recording a command seldom writes to memory that all threads share.
uint64_t NextSerial() {
  constexpr uint64_t kBlock = 1 << 12;
  thread_local uint64_t next = 0;
  thread_local uint64_t end = 0;
  if (next == end) {
    next = TakeSerials(kBlock);
    end = next + kBlock;
  }
  return next++;
}

}  // namespace

// Exactly as many as asked: caches look shapes up by their serial's low bits.
uint64_t TPDFGenericShape::ReserveSerials(uint64_t count) { return TakeSerials(count); }

void TPDFGenericShape::AddCommand(const TPDFGenericShapeCommand& command) {
  commands_.push_back(command);
  serial_ = NextSerial();
}

}  // namespace veldomark
